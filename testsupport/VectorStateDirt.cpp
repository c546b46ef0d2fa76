/*
 * Dirties YMM15's upper half with all ones, only on x86-64 with AVX.
 */
#include "testsupport/VectorStateDirt.h"

void LeaveUpperVectorStateInUse()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx"))
        __asm__ volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
#endif
}
