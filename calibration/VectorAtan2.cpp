#include "calibration/VectorAtan2.h"

#include <immintrin.h>

#include <cstring>

// glibc's vector variants of atan2 (x86-64 vector function ABI: 'b' SSE, two lanes; 'd' AVX2,
// four), exported by libmvec since glibc 2.35. Each picks its best code for the processor.
extern "C" __m128d _ZGVbN2vv_atan2(__m128d y, __m128d x);
extern "C" __m256d _ZGVdN4vv_atan2(__m256d y, __m256d x);

namespace
{
// The lanes left over at the end go through the same call as the rest, padded with (0, 1): a
// value's result must not depend on whether it fell in the tail.
template <size_t Lanes>
struct Tail
{
    Tail(const double* y, const double* x, size_t count)
    {
        for (size_t lane = 0; lane < Lanes; ++lane)
        {
            this->y[lane] = lane < count ? y[lane] : 0.0;
            this->x[lane] = lane < count ? x[lane] : 1.0;
        }
    }
    double y[Lanes], x[Lanes], out[Lanes];
};

__attribute__((target("avx2,fma"))) void Avx2(const double* y, const double* x, double* out, size_t count)
{
    size_t k = 0;
    for (; k + 4 <= count; k += 4)
        _mm256_storeu_pd(out + k, _ZGVdN4vv_atan2(_mm256_loadu_pd(y + k), _mm256_loadu_pd(x + k)));
    if (k == count)
        return;
    Tail<4> tail(y + k, x + k, count - k);
    _mm256_storeu_pd(tail.out, _ZGVdN4vv_atan2(_mm256_loadu_pd(tail.y), _mm256_loadu_pd(tail.x)));
    std::memcpy(out + k, tail.out, (count - k) * sizeof(double));
}

void Sse(const double* y, const double* x, double* out, size_t count)
{
    size_t k = 0;
    for (; k + 2 <= count; k += 2)
        _mm_storeu_pd(out + k, _ZGVbN2vv_atan2(_mm_loadu_pd(y + k), _mm_loadu_pd(x + k)));
    if (k == count)
        return;
    Tail<2> tail(y + k, x + k, count - k);
    _mm_storeu_pd(tail.out, _ZGVbN2vv_atan2(_mm_loadu_pd(tail.y), _mm_loadu_pd(tail.x)));
    std::memcpy(out + k, tail.out, (count - k) * sizeof(double));
}

bool HasAvx2()
{
    // Asked once: the processor does not change under a running program. The features are
    // read here, not taken from a start-up that may not have run yet.
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return avx2;
}
} // namespace

void VectorAtan2(const double* y, const double* x, double* out, size_t count)
{
    if (HasAvx2())
        Avx2(y, x, out, count);
    else
        Sse(y, x, out, count);
}
