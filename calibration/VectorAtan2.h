// Many atan2 at once through glibc's vector maths library (libmvec): a network adjustment asks
// one grid bearing of every pair of stations every pass, hundreds of thousands of them, where
// the scalar atan2 spends about twenty nanoseconds each.
#pragma once

#include <cstddef>

// out[k] = atan2(y[k], x[k]) for k < count, in (-pi, pi]; out may be y or x. Each result is
// within libmvec's bound of 4 ulp of the scalar atan2's (on the plain road it is the scalar
// atan2's), and depends only on its own (y, x) and the road, never on where it stands in the
// arrays or on how many there are. The road is VectorAtan2Road().
void VectorAtan2(const double* y, const double* x, double* out, size_t count);

// The roads VectorAtan2 can take.
enum VECTOR_ATAN2_ROAD
{
    VECTOR_ATAN2_PLAIN, // std::atan2 one value at a time: every build, every processor
    VECTOR_ATAN2_SSE,   // libmvec two at a time: builds with the x86 roads (SUITE_X86_ROADS)
    VECTOR_ATAN2_AVX2   // libmvec four at a time: those, on a processor with AVX2 and FMA
};

// The road of this process: the one the environment variable SUITE_VECTOR_ATAN2 names
// ("plain", "sse" or "avx2"), else the widest this build and processor have. The variable is
// read once, at the first call of VectorAtan2 or of this. A value that names no road, or one
// that this build or processor does not have, ends the process with a message on stderr:
// a test run must not pass on another road than the one it asked for.
VECTOR_ATAN2_ROAD VectorAtan2Road();

// "plain", "sse" or "avx2".
const char* VectorAtan2RoadName(VECTOR_ATAN2_ROAD road);

// Whether this build and processor have `road`.
bool VectorAtan2Has(VECTOR_ATAN2_ROAD road);

// VectorAtan2 on `road`, whatever the process's road, so that a test can check every road in
// one run. `road` must be one that VectorAtan2Has; any other ends the process.
void VectorAtan2On(VECTOR_ATAN2_ROAD road, const double* y, const double* x, double* out, size_t count);
