#pragma once
// Doubles near the multiples of pi/2, where sin, cos and tan are hardest to
// reduce: the nearest doubles to k pi/2 and, for the binades beyond 2^21,
// the doubles nearest to some multiple by the continued fraction of pi. By
// MPFR, for the accuracy tool and the tests that compare with it.

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace calc::elementary::tools {

// The double nearest to k pi/2.
inline double nearestMultiple(long k) {
    mpfr_t v;
    mpfr_init2(v, 160);
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_ui(v, v, static_cast<unsigned long>(k), MPFR_RNDN);
    mpfr_div_2ui(v, v, 1, MPFR_RNDN);
    const double d = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    return d;
}

// v moved by steps ulps.
inline double stepped(double v, int steps) {
    for (int i = 0; i < std::abs(steps); ++i)
        v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
    return v;
}

// Doubles of the binade [2^e, 2^(e+1)) near multiples of pi/2, from the
// continued fraction of beta = pi / 2^(e-51), for which k pi/2 = k beta
// 2^(e-52): for each of the last convergents' denominators q, the smallest
// multiple k = c q with k beta >= 2^52 and the integer m nearest k beta;
// x = m 2^(e-52) lies within c |q beta - p| 2^(e-52) of k pi/2.
inline std::vector<double> nearAxesOfBinade(int e) {
    constexpr int kKeep = 6;
    mpfr_t beta, y, t;
    mpfr_inits2(e + 256, beta, y, t, static_cast<mpfr_ptr>(nullptr));
    mpz_t a, p0, p1, q0, q1, c, k;
    mpz_inits(a, p0, p1, q0, q1, c, k, static_cast<mpz_ptr>(nullptr));
    mpz_set_ui(p0, 0);
    mpz_set_ui(p1, 1);
    mpz_set_ui(q0, 1);
    mpz_set_ui(q1, 0);
    mpfr_const_pi(beta, MPFR_RNDN);
    mpfr_div_2si(beta, beta, e - 51, MPFR_RNDN);
    mpfr_set(y, beta, MPFR_RNDN);
    std::vector<double> found;
    for (int n = 0; n < 4 * (e + 64); ++n) {
        mpfr_get_z(a, y, MPFR_RNDD);
        mpz_addmul(p0, a, p1); // p0 = a p1 + p0, then swap: the next convergent in p1
        mpz_swap(p0, p1);
        mpz_addmul(q0, a, q1);
        mpz_swap(q0, q1);
        mpfr_mul_z(t, beta, q1, MPFR_RNDN);
        if (mpfr_cmp_ui_2exp(t, 1, 53) >= 0) break;
        mpfr_ui_div(t, 1, t, MPFR_RNDN);
        mpfr_mul_2ui(t, t, 52, MPFR_RNDN);
        mpfr_get_z(c, t, MPFR_RNDU);
        mpz_mul(k, c, q1);
        mpfr_mul_z(t, beta, k, MPFR_RNDN);
        mpfr_rint(t, t, MPFR_RNDN);
        if (mpfr_cmp_ui_2exp(t, 1, 53) < 0)
            found.push_back(std::ldexp(mpfr_get_d(t, MPFR_RNDN), e - 52));
        mpfr_sub_z(y, y, a, MPFR_RNDN);
        if (mpfr_zero_p(y)) break;
        mpfr_ui_div(y, 1, y, MPFR_RNDN);
    }
    mpz_clears(a, p0, p1, q0, q1, c, k, static_cast<mpz_ptr>(nullptr));
    mpfr_clears(beta, y, t, static_cast<mpfr_ptr>(nullptr));
    if (found.size() > kKeep) found.erase(found.begin(), found.end() - kKeep);
    return found;
}

} // namespace calc::elementary::tools
