// Many atan2 at once through glibc's vector maths library (libmvec): a network adjustment asks
// one grid bearing of every pair of stations every pass, hundreds of thousands of them, where
// the scalar atan2 spends about twenty nanoseconds each.
#pragma once

#include <cstddef>

// out[k] = atan2(y[k], x[k]) for k < count, in (-pi, pi]; out may be y or x. Each result is
// within libmvec's bound of 4 ulp of the scalar atan2's, and depends only on its own (y, x),
// never on where it stands in the arrays or on how many there are. Four at a time where the
// processor has AVX2 and FMA, else two at a time.
void VectorAtan2(const double* y, const double* x, double* out, size_t count);
