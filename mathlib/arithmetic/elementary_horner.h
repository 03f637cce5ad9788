#pragma once
// Polynomials with double-double coefficients, for the accurate kernels.

#include "mathlib/arithmetic/elementary_dd.h"

namespace calc::elementary::detail {

// c[first] + c[first+1] x + ... + c[N-1] x^(N-1-first), each c[i] as {hi, lo};
// x a double or a double-double.
template <int N, class X> DD horner(const double (&c)[N][2], X x, int first = 0) {
    DD p{c[N - 1][0], c[N - 1][1]};
    for (int i = N - 2; i >= first; --i)
        p = add(mul(p, x), DD{c[i][0], c[i][1]});
    return p;
}

} // namespace calc::elementary::detail
