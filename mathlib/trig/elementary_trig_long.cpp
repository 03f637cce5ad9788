// The last phase of sin, cos and tan: for an argument whose triple-double
// value (elementary_trig_accurate.cpp) lies too near the midpoint between
// two doubles for its rounding test. None is known; this phase makes the
// answer for one right all the same, unless the true value lies within
// 2^-217 (relative) of such a midpoint.
//
// Method: fixed point on 32-bit limbs (multiprecision.h, shared with atan,
// log and pow's last phase), each value with a bound on its error that
// every operation carries. x = q pi/2 + y, |y| <= pi/4: by Payne-Hanek with
// a 352-bit window (the fraction of x 2/pi exact but for 2^-297, truncated
// to 288 bits) times pi/2 truncated to 288 bits, y within 4 units of 2^-288;
// or y = x itself, exactly, at 288 bits below its leading one (2^-288 when
// |x| >= 1/2, finer down to the subnormals; zero keeps its sign). sin y and
// cos y by their Taylor series until the terms vanish; tan y as sin y /
// cos y (or -cos y / sin y) by a long division.
//
// Error bound, by analysis: each product and each division by an integer
// truncates by at most a unit, and the Taylor terms shrink by y^2/(n(n+1))
// < 1/2 per step, so each term is within 2 units and sin y and cos y within
// 2^7 units (about 30 terms, y's own error, and the tail the last bounds);
// every result here is at least 2^-62 (the closest a double comes to a
// multiple of pi/2 is 2^-60.9 away) or, for y = x, at least 2^-1 of |x|,
// so sin and cos are within 2^-219 relative, tan within 2^-217 (the two
// relative errors added, and the division's unit). The bound carried is
// the one roundFixed tests; where the interval holds a midpoint (no
// argument is known to), its lower end's rounding is returned.

#include "mathlib/arithmetic/multiprecision.h"
#include "mathlib/coefficients/trig_coefficients.h"
#include "mathlib/trig/elementary_reduce.h"
#include "mathlib/trig/elementary_trig.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace calc::elementary::detail {

namespace {

// The precision of a reduced argument, and the least for any.
constexpr int kBits = 288;
constexpr int kFractionWords = kBits / 32;

Fixed fixedOne(int bits) {
    return {shiftedLeft(limbsOf(1), bits), 0.0, false};
}

Fixed negated(Fixed a) {
    a.negative = !a.negative;
    return a;
}

// The double nearest the value, decided by roundFixed where it can be.
double nearest(const Fixed& v, int bits) {
    double out;
    roundFixed(v, -bits, out);
    return out;
}

// x = quadrant pi/2 + y, |y| <= pi/4, y at a precision of `bits`.
struct QuarterTurn {
    unsigned quadrant;
    Fixed y;
    int bits;
};

// |x| <= pi/4 is y itself, exactly (zero and subnormals too), with kBits
// bits below its leading one.
QuarterTurn smallTurn(double x) {
    const std::uint64_t v = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((v >> 52) & 0x7ff);
    const std::uint64_t m = (v & 0xfffffffffffffull) | (biased != 0 ? 1ull << 52 : 0);
    const int e = std::max(biased, 1) - 1075;
    const int lead = std::bit_width(m) - 1 + e;
    const int bits = kBits - std::min(lead, 0);
    return {0, {shiftedLeft(limbsOf(m), e + bits), 0.0, (v >> 63) != 0}, bits};
}

// The fraction f of |x| 2/pi within a unit and 2^-297 of a quarter turn;
// above one half, f - 1 with the next quadrant; y = f pi/2.
QuarterTurn quarterTurn(double x) {
    if (std::fabs(x) <= 0x1.921fb54442d18p-1) return smallTurn(x);
    std::uint32_t words[kFractionWords];
    unsigned quadrant = quarterTurnOf(x, words, kFractionWords);
    Fixed f{limbsOf(words, kFractionWords), 1.0 + 0x1p-9, false};
    if ((words[kFractionWords - 1] >> 31) != 0) {
        ++quadrant;
        f = {difference(fixedOne(kBits).n, f.n), f.err, true};
    }
    // kHalfPiFixed is pi/2 truncated to 288 fraction bits.
    const Fixed halfPi{limbsOf(kHalfPiFixed, kFractionWords + 1), 1.0, false};
    Fixed y = signedProduct(f, halfPi, kBits);
    if (x < 0) {
        quadrant = 0u - quadrant;
        y = negated(y);
    }
    return {quadrant & 3u, y, kBits};
}

// The sum of the series first + first y^2 / (n (n+1)) (-1) + ... with n
// running from `from` by 2, until the terms vanish. The last term is within
// its bound of zero, and those left out after it (alternating, shrinking)
// add less than it does.
Fixed series(Fixed term, const Fixed& y2, std::uint32_t from, int bits) {
    Fixed total = term;
    for (std::uint32_t n = from; !term.n.empty(); n += 2) {
        const Fixed t = signedProduct(term, y2, bits);
        const std::uint32_t d = n * (n + 1);
        term = {scaled(t.n, 1, d), t.err / d + 1.0, !t.negative};
        total = signedSum(total, term);
    }
    total.err += term.err;
    return total;
}

struct SinCos {
    Fixed sinY, cosY;
};

SinCos sinCosOf(const QuarterTurn& t) {
    const Fixed y2 = signedProduct(t.y, t.y, t.bits);
    return {series(t.y, y2, 2, t.bits), series(fixedOne(t.bits), y2, 1, t.bits)};
}

// sin(q pi/2 + y) for the quadrant q.
Fixed byQuadrant(unsigned q, const SinCos& sc) {
    const Fixed& v = (q & 1u) ? sc.cosY : sc.sinY;
    return (q & 2u) ? negated(v) : v;
}

} // namespace

double sinLast(double x) {
    const QuarterTurn t = quarterTurn(x);
    return nearest(byQuadrant(t.quadrant, sinCosOf(t)), t.bits);
}

double cosLast(double x) {
    const QuarterTurn t = quarterTurn(x);
    return nearest(byQuadrant(t.quadrant + 1u, sinCosOf(t)), t.bits);
}

double tanLast(double x) {
    const QuarterTurn t = quarterTurn(x);
    const SinCos sc = sinCosOf(t);
    return nearest((t.quadrant & 1u) ? signedQuotient(negated(sc.cosY), sc.sinY, t.bits)
                                     : signedQuotient(sc.sinY, sc.cosY, t.bits),
                   t.bits);
}

} // namespace calc::elementary::detail
