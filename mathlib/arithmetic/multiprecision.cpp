// Fixed-point arithmetic on 32-bit limbs: schoolbook sums, products and
// divisions, every carry in a 64-bit integer, and the rounding of a value
// with an error bound to the double nearest it (Ziv's test on the interval).

#include "mathlib/arithmetic/multiprecision.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace calc::elementary::detail {

namespace {

void trim(Limbs& a) {
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

// 2^n for -1074 <= n <= 1023 as exact doubles, in two factors where one
// would be subnormal or beyond the exponent's range.
double timesPow2(double v, int n) {
    const auto pow2 = [](int k) {
        return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
    };
    if (n > 1023) return v * pow2(1023) * pow2(n - 1023);
    if (n < -1022) return v * pow2(n + 600) * pow2(-600);
    return v * pow2(n);
}

// An integer below 2^54 as a double, exactly on both builds.
double toDouble(std::uint64_t v) {
    return static_cast<double>(static_cast<std::uint32_t>(v >> 32)) * 0x1p32 +
           static_cast<double>(static_cast<std::uint32_t>(v));
}

// The low 64 bits of a.
std::uint64_t low64(const Limbs& a) {
    return (a.size() > 0 ? a[0] : 0) | std::uint64_t(a.size() > 1 ? a[1] : 0) << 32;
}

// Whether any of a's bits below bit `bits` is set.
bool anyBelow(const Limbs& a, int bits) {
    for (int i = 0; i < bits / 32 && i < static_cast<int>(a.size()); ++i)
        if (a[i] != 0) return true;
    const std::size_t top = bits / 32;
    return bits % 32 != 0 && top < a.size() && (a[top] & ((1u << bits % 32) - 1)) != 0;
}

// n 2^exponent rounded to the nearest double, ties to even: 53 significant
// bits, or the multiples of 2^-1074 below 2^-1022. n is nonzero.
double nearestDouble(const Limbs& n, int exponent) {
    const int ulp = std::max(exponent + bitLength(n) - 53, -1074);
    const int shift = ulp - exponent;
    if (shift <= 0) return timesPow2(toDouble(low64(n)), exponent);
    std::uint64_t q = low64(shiftedRight(n, shift));
    const bool half = (low64(shiftedRight(n, shift - 1)) & 1) != 0;
    if (half && (anyBelow(n, shift - 1) || (q & 1))) ++q;
    return timesPow2(toDouble(q), ulp);
}

// An integer above err, with a margin for the roundings of the double
// arithmetic that bounded it (2^-53 an operation, a few dozen at most).
Limbs unitsAbove(double err) {
    const double e = err * (1.0 + 0x1p-40);
    if (e < 0x1p62) return limbsOf(static_cast<std::uint64_t>(e) + 1);
    // e = mant 2^shift, an integer.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(e);
    const int shift = static_cast<int>(bits >> 52) - 1075;
    return shiftedLeft(limbsOf((bits & 0xfffffffffffffull) | 1ull << 52), shift);
}

// 2^(bitLength(n) - bits), a bound on n 2^-bits from above.
double magnitudeAbove(const Limbs& n, int bits) {
    return std::ldexp(1.0, bitLength(n) - bits);
}

} // namespace

Limbs limbsOf(const std::uint32_t* words, int count) {
    Limbs a(words, words + count);
    trim(a);
    return a;
}

Limbs limbsOf(std::uint64_t v) {
    Limbs a{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
    trim(a);
    return a;
}

int bitLength(const Limbs& a) {
    return a.empty() ? 0 : 32 * static_cast<int>(a.size() - 1) + std::bit_width(a.back());
}

Limbs shiftedLeft(const Limbs& a, int bits) {
    Limbs r(bits / 32, 0);
    const int s = bits % 32;
    std::uint32_t carry = 0;
    for (const std::uint32_t w : a) {
        r.push_back(w << s | carry);
        carry = s ? w >> (32 - s) : 0;
    }
    r.push_back(carry);
    trim(r);
    return r;
}

Limbs shiftedRight(const Limbs& a, int bits) {
    const std::size_t skip = bits / 32;
    const int s = bits % 32;
    Limbs r;
    for (std::size_t i = skip; i < a.size(); ++i) {
        const std::uint64_t pair = a[i] | (i + 1 < a.size() ? std::uint64_t(a[i + 1]) << 32 : 0);
        r.push_back(static_cast<std::uint32_t>(pair >> s));
    }
    trim(r);
    return r;
}

int compare(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

Limbs sum(const Limbs& a, const Limbs& b) {
    Limbs r(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        carry += std::uint64_t(i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        r[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    trim(r);
    return r;
}

Limbs difference(const Limbs& a, const Limbs& b) {
    Limbs r(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::int64_t d = std::int64_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0;
        r[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    trim(r);
    return r;
}

Limbs product(const Limbs& a, const Limbs& b) {
    Limbs r(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            carry += std::uint64_t(a[i]) * b[j] + r[i + j];
            r[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        r[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    trim(r);
    return r;
}

Limbs scaled(const Limbs& a, std::uint32_t m, std::uint32_t d) {
    Limbs r = product(a, limbsOf(m));
    std::uint64_t rem = 0;
    for (std::size_t i = r.size(); i-- > 0;) {
        rem = rem << 32 | r[i];
        r[i] = static_cast<std::uint32_t>(rem / d);
        rem %= d;
    }
    trim(r);
    return r;
}

// Long division one bit at a time, the remainder kept below d in place.
Limbs quotient(const Limbs& a, const Limbs& d) {
    Limbs q(a.size(), 0), rem;
    for (int i = bitLength(a); i-- > 0;) {
        rem = shiftedLeft(rem, 1);
        if (a[i / 32] >> (i % 32) & 1) {
            if (rem.empty()) rem.push_back(0);
            rem[0] |= 1;
        }
        if (compare(rem, d) >= 0) {
            rem = difference(rem, d);
            q[i / 32] |= 1u << (i % 32);
        }
    }
    trim(q);
    return q;
}

Fixed signedSum(const Fixed& a, const Fixed& b) {
    const double err = a.err + b.err;
    if (a.negative == b.negative) return {sum(a.n, b.n), err, a.negative};
    if (compare(a.n, b.n) >= 0) return {difference(a.n, b.n), err, a.negative};
    return {difference(b.n, a.n), err, b.negative};
}

// |a' b' - a b| <= |a| eb + |b| ea + ea eb for a' within ea of a and b'
// within eb of b, and the truncation adds one unit.
Fixed signedProduct(const Fixed& a, const Fixed& b, int bits) {
    const double err = a.err * magnitudeAbove(b.n, bits) + b.err * magnitudeAbove(a.n, bits) +
                       std::ldexp(a.err * b.err, -bits) + 1.0;
    return {shiftedRight(product(a.n, b.n), bits), err, a.negative != b.negative};
}

// |a'/d' - a/d| = |(a' - a) - (a/d) (d' - d)| / |d'| <= (ea + |a/d| ed) /
// (|d| - ed), with |d| >= 2^(bitLength - 1) units and |a/d| below q's
// magnitudeAbove (q is a multiple of the unit below a/d); the truncation
// adds one unit.
Fixed signedQuotient(const Fixed& a, const Fixed& d, int bits) {
    // An exact zero's quotient is exact.
    if (a.n.empty() && a.err == 0.0) return {{}, 0.0, a.negative != d.negative};
    const Limbs q = quotient(shiftedLeft(a.n, bits), d.n);
    const double below = std::ldexp(1.0, bitLength(d.n) - 1) - d.err;
    const double err = std::ldexp((a.err + magnitudeAbove(q, bits) * d.err) / below, bits) + 1.0;
    return {q, err, a.negative != d.negative};
}

// Rounding is monotonic: when both ends of the interval round to one
// double, so does everything between.
bool roundFixed(const Fixed& v, int exponent, double& out) {
    if (v.n.empty() && v.err == 0.0) return out = v.negative ? -0.0 : 0.0, true;
    const Limbs e = unitsAbove(v.err);
    if (compare(v.n, e) <= 0) return false;
    const double low = nearestDouble(difference(v.n, e), exponent);
    const double high = nearestDouble(sum(v.n, e), exponent);
    out = v.negative ? -low : low;
    return low == high;
}

} // namespace calc::elementary::detail
