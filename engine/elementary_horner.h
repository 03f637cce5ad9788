#pragma once
// Polynomials with double-double coefficients, for the accurate kernels.

#include "elementary_dd.h"

namespace calc::elementary::detail {

// c[0] + c[1] x + ... + c[N-1] x^(N-1), each c[i] given as {hi, lo}.
template <int N> DD horner(const double (&c)[N][2], DD x) {
    DD p{c[N - 1][0], c[N - 1][1]};
    for (int i = N - 2; i >= 0; --i)
        p = add(mul(p, x), DD{c[i][0], c[i][1]});
    return p;
}

} // namespace calc::elementary::detail
