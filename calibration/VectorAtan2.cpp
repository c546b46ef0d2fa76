/*
 * Computes atan2 over whole arrays along one of three roads: a scalar std::atan2 loop, or glibc's
 * libmvec vector calls two or four lanes wide when the build has the x86 roads. VectorAtan2 takes
 * the process's road from VectorAtan2Road, which is fixed at its first call, and hands it to
 * VectorAtan2On. VectorAtan2On checks the road with VectorAtan2Has and passes the x86 roads to
 * X86Atan2. X86Atan2 runs the AVX2 or SSE loop, each of which does full vectors first and then
 * pads the remainder through an Atan2Tail. Without the x86 roads, X86Has reports nothing, so only
 * plain is ever available.
 */
#include "calibration/VectorAtan2.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if SUITE_X86_ROADS
#if !defined(__x86_64__)
#error "SUITE_X86_ROADS needs an x86-64 target: configure with -DSUITE_X86_ROADS=OFF"
#endif
#include <immintrin.h>

// glibc's vector variants of atan2 (x86-64 vector function ABI: 'b' SSE, two lanes; 'd' AVX2,
// four), exported by libmvec since glibc 2.35. Each picks its best code for the processor.
extern "C" __m128d _ZGVbN2vv_atan2(__m128d y, __m128d x);
extern "C" __m256d _ZGVdN4vv_atan2(__m256d y, __m256d x);

namespace
{
// The lanes left over at the end go through the same call as the rest, padded with (0, 1): a
// value's result must not depend on whether it fell in the tail.
template <size_t Lanes>
struct Atan2Tail
{
    // Only the first count entries are read from the caller's arrays, so the tail never reads past
    // their end.
    Atan2Tail(const double* y, const double* x, size_t count)
    {
        for (size_t lane = 0; lane < Lanes; ++lane)
        {
            this->y[lane] = lane < count ? y[lane] : 0.0;
            this->x[lane] = lane < count ? x[lane] : 1.0;
        }
    }
    // out receives all Lanes results, but only the first count are copied back.
    double y[Lanes], x[Lanes], out[Lanes];
};

// The target attribute lets this function use AVX2 and the four-lane call in a file built for
// baseline x86-64; it is reached only after VectorAtan2Has has confirmed AVX2 and FMA.
__attribute__((target("avx2,fma"))) void Atan2Avx2(const double* y, const double* x, double* out, size_t count)
{
    size_t k = 0;
    // Written as k + 4 <= count, so a count under 4 cannot wrap the unsigned subtraction. With
    // count 10, blocks run at 0 and 4, the loop leaves k at 8, and a tail of 2 follows.
    for (; k + 4 <= count; k += 4)
        _mm256_storeu_pd(out + k, _ZGVdN4vv_atan2(_mm256_loadu_pd(y + k), _mm256_loadu_pd(x + k)));
    // A count that is a multiple of 4, zero included, needs no tail call.
    if (k == count)
        return;
    Atan2Tail<4> tail(y + k, x + k, count - k);
    _mm256_storeu_pd(tail.out, _ZGVdN4vv_atan2(_mm256_loadu_pd(tail.y), _mm256_loadu_pd(tail.x)));
    // Only the real lanes are copied, so out is never written at or beyond count.
    std::memcpy(out + k, tail.out, (count - k) * sizeof(double));
}

// SSE2 belongs to baseline x86-64, so no target attribute is needed. With count 5, blocks run at 0
// and 2, and a tail of 1 follows.
void Atan2Sse(const double* y, const double* x, double* out, size_t count)
{
    size_t k = 0;
    for (; k + 2 <= count; k += 2)
        _mm_storeu_pd(out + k, _ZGVbN2vv_atan2(_mm_loadu_pd(y + k), _mm_loadu_pd(x + k)));
    if (k == count)
        return;
    Atan2Tail<2> tail(y + k, x + k, count - k);
    _mm_storeu_pd(tail.out, _ZGVbN2vv_atan2(_mm_loadu_pd(tail.y), _mm_loadu_pd(tail.x)));
    std::memcpy(out + k, tail.out, (count - k) * sizeof(double));
}

// Asked once: the processor does not change under a running program. The features are read
// here, not taken from a start-up that may not have run yet.
bool X86Has(VECTOR_ATAN2_ROAD road)
{
    static const bool avx2 = [] {
        __builtin_cpu_init();
        // AVX2 alone is not enough: this road is offered only when FMA is present as well.
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    // SSE is reported for every x86-64 processor; only AVX2 depends on the probe.
    return road == VECTOR_ATAN2_SSE || (road == VECTOR_ATAN2_AVX2 && avx2);
}

void X86Atan2(VECTOR_ATAN2_ROAD road, const double* y, const double* x, double* out, size_t count)
{
    // Any road but AVX2 goes to the SSE loop, so callers must have ruled out plain beforehand.
    if (road == VECTOR_ATAN2_AVX2)
        Atan2Avx2(y, x, out, count);
    else
        Atan2Sse(y, x, out, count);
}
} // namespace
#else
namespace
{
bool X86Has(VECTOR_ATAN2_ROAD)
{
    return false;
}

void X86Atan2(VECTOR_ATAN2_ROAD, const double*, const double*, double*, size_t)
{
    // VectorAtan2On aborts before this call, because X86Has reports no road here.
    std::abort();
}
} // namespace
#endif

namespace
{
// Ordered narrowest to widest. ChooseAtan2Road keeps the last available road as the widest, and
// the error message lists the roads in this order.
const VECTOR_ATAN2_ROAD kAtan2Roads[] = {VECTOR_ATAN2_PLAIN, VECTOR_ATAN2_SSE, VECTOR_ATAN2_AVX2};

[[noreturn]] void NoSuchAtan2Road(const char* value, const char* why)
{
    std::fprintf(stderr, "SUITE_VECTOR_ATAN2=%s: %s; this build and processor have:", value, why);
    for (VECTOR_ATAN2_ROAD road : kAtan2Roads)
        if (VectorAtan2Has(road))
            std::fprintf(stderr, " %s", VectorAtan2RoadName(road));
    std::fputc('\n', stderr);
    std::abort();
}

VECTOR_ATAN2_ROAD ChooseAtan2Road()
{
    const char* asked = std::getenv("SUITE_VECTOR_ATAN2");
    // An empty value counts as unset and falls through to the widest road.
    if (asked && *asked)
    {
        for (VECTOR_ATAN2_ROAD road : kAtan2Roads)
            if (std::strcmp(asked, VectorAtan2RoadName(road)) == 0)
            {
                if (!VectorAtan2Has(road))
                    NoSuchAtan2Road(asked, "not in this build or not on this processor");
                return road;
            }
        NoSuchAtan2Road(asked, "no such road");
    }
    // Plain is always available, so this fallback always holds.
    VECTOR_ATAN2_ROAD widest = VECTOR_ATAN2_PLAIN;
    for (VECTOR_ATAN2_ROAD road : kAtan2Roads)
        if (VectorAtan2Has(road))
            widest = road;
    return widest;
}
} // namespace

VECTOR_ATAN2_ROAD VectorAtan2Road()
{
    // A static local is initialised once, so a later change of the variable has no effect.
    static const VECTOR_ATAN2_ROAD road = ChooseAtan2Road();
    return road;
}

const char* VectorAtan2RoadName(VECTOR_ATAN2_ROAD road)
{
    switch (road)
    {
    case VECTOR_ATAN2_SSE:
        return "sse";
    case VECTOR_ATAN2_AVX2:
        return "avx2";
    case VECTOR_ATAN2_PLAIN:
        break;
    }
    // Any value outside the enum also reads as "plain".
    return "plain";
}

bool VectorAtan2Has(VECTOR_ATAN2_ROAD road)
{
    return road == VECTOR_ATAN2_PLAIN || X86Has(road);
}

void VectorAtan2On(VECTOR_ATAN2_ROAD road, const double* y, const double* x, double* out, size_t count)
{
    // The plain road needs no availability check.
    if (road == VECTOR_ATAN2_PLAIN)
    {
        for (size_t k = 0; k < count; ++k)
            out[k] = std::atan2(y[k], x[k]);
        return;
    }
    if (!VectorAtan2Has(road))
    {
        std::fprintf(stderr, "VectorAtan2On: the %s road is not in this build or not on this processor\n",
                     VectorAtan2RoadName(road));
        std::abort();
    }
    X86Atan2(road, y, x, out, count);
}

void VectorAtan2(const double* y, const double* x, double* out, size_t count)
{
    VectorAtan2On(VectorAtan2Road(), y, x, out, count);
}
