// The logarithm in triple-double, for the accurate phases of log, log10 and
// pow.
//
// Method: x = 2^e z, z in [0x1.6ap-1, 0x1.6ap0), r = z c - 1 exactly for the
// table's c (|r| <= 2^-8, c = 1 near 1), and
//   log x = (e ln2 - log c) + log1p(r),  log1p(r) = r sum (-1)^n r^n/(n+1).
//
// Error bounds (relative to the exact value unless said otherwise; u is
// 2^-53). Table part T = e ln2 - log c: e ln2hi + lHi is exact (both on the
// grid 2^-42), e ln2mid is an exact product and lMid is added by an exact
// sum; of the rest, e ln2lo + lLo is rounded (below 2^11 2^-102 u) and so
// are the two sums below 2^-97 (|e| + 1), so T is within 2^-150 (|e| + 1)
// of e ln2 - log c, whose three-part constants are within 2^-150 (|e| + 1).
// Series: n >= 11 in double on the exact r, below 2^-51.4 2^-88 / 12 =
// 2^-143 after the factor r^11; n = 5..10 in double-double, each step
// within 2^-104 of its value, below 2^-104 2^-40 / 6 = 2^-146.6 after r^5;
// n = 0..4 in triple-double by addAny and mulDouble, 2^-150 each step;
// the terms past n = 18, below 2^-152. So log1p(r) is within 2^-142.5 of
// itself. The sum T + log1p(r) by addAny, 2^-150.
// Outside [511/512, 257/256) |log x| >= 2^-9; with e = 0 the absolute errors
// 2^-149 (T) and 2^-150.5 (log1p, |r| <= 2^-8) give 2^-139.7 relative, with
// e != 0 |log x| >= 0.34 |e| gives 2^-145. Near 1 (T = 0) log1p's bound
// holds. Together below 2^-139.5; kLogTDError = 2^-137 keeps a margin. The
// bounds of the primitives are those stated in elementary_dd.h and in
// elementary_log_td.h; on 10^6 random arguments and the hard-case lists
// the error measured against MPFR stays far below (see the commit notes).

#include "mathlib/log/elementary_log_td.h"
#include "mathlib/coefficients/log_coefficients.h"
#include "mathlib/log/elementary_log.h"

namespace calc::elementary::detail {

namespace {

// e ln2 - log c: the exact leading sum, the exact middle product and sum,
// and the small parts rounded.
TD tablePart(const LogParts& p) {
    const double lead = p.e * kLn2Hi + p.t->lHi;
    const DD eMid = twoProd(p.e, kLn2Mid);
    const DD m = twoSum(eMid.hi, p.t->lMid);
    return renormalizeAny(lead, m.hi, (eMid.lo + m.lo) + (p.e * kLn2Lo + p.t->lLo));
}

// log1p(r) for |r| <= 2^-8: the small terms in double, the middle ones in
// double-double, the leading ones in triple-double.
TD log1pSeries(double r) {
    const auto& c = kLog1pSeries;
    double p = c[18][0];
    for (int n = 17; n >= 11; --n)
        p = p * r + c[n][0];
    DD q{p, 0.0};
    for (int n = 10; n >= 5; --n)
        q = add(mul(q, r), DD{c[n][0], c[n][1]});
    TD t = toTD(q);
    for (int n = 4; n >= 0; --n)
        t = addAny(tdAt(c[n]), mulDouble(t, r));
    return mulDouble(t, r);
}

} // namespace

TD logTD(double x) {
    const LogParts p = logPartsOf(x);
    return addAny(tablePart(p), log1pSeries(p.r));
}

} // namespace calc::elementary::detail
