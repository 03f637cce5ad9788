#!/usr/bin/env python3
"""Writes mathlib/coefficients/elementary_coefficients.h: the tables, split constants and
polynomial coefficients of the program's own elementary functions, and
mathlib/coefficients/trig_coefficients.h: the triple-double tables of the accurate sine,
cosine and tangent.

Tables and constants come from mpmath at 400 bits; the fast-path polynomials
are minimax approximations computed by sollya (fpminimax, relative error).
Every property the C++ code relies on (exact products, bounds of reduced
arguments) is asserted here, so a table that breaks one is never written.

It also writes log_coefficients.h and atan_coefficients.h beside it: the triple-double constants of
the accurate phases of log, log10 and pow, and atan's accurate phase.

Usage: mathlib/coefficients/gen_elementary_coefficients.py [output folder]
"""

import subprocess
import sys
from pathlib import Path

import mpmath
from mpmath import mpf

mpmath.mp.prec = 400

OUT_DIR = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
OUT = OUT_DIR / "elementary_coefficients.h"
TRIG_OUT = OUT_DIR / "trig_coefficients.h"


def to_double(v):
    """Nearest double to an mpmath number."""
    return float(mpmath.mpf(v))


def on_grid(v, ulp):
    """v rounded to the nearest multiple of ulp (a power of two)."""
    return mpmath.nint(mpf(v) / ulp) * ulp


def split(v, parts, first_ulp=None):
    """v as a sum of doubles; the first part on a coarse grid if asked."""
    out, rest = [], mpf(v)
    for n in range(parts):
        part = to_double(on_grid(rest, first_ulp)) if (n == 0 and first_ulp) else to_double(rest)
        out.append(part)
        rest -= mpf(part)
    return out


def significant_bits(d):
    """Number of bits between the leading and the trailing one of a double."""
    if d == 0:
        return 0
    m, _ = mpmath.frexp(mpf(d))
    m = abs(m)
    bits = 0
    while m != mpmath.floor(m):
        m *= 2
        bits += 1
    n = int(m)
    while n % 2 == 0:
        n //= 2
        bits -= 1
    return n.bit_length() if bits <= 0 else bits


def hexf(d):
    return float(d).hex()


# ---------------------------------------------------------------- sollya

def minimax(func, monomials, lo, hi, mode="relative"):
    """Double coefficients of a minimax polynomial (relative error, or
    absolute with mode="absolute") and that error, from sollya. monomials:
    the powers used, e.g. [0, 2, 4]."""
    mono = ",".join(str(m) for m in monomials)
    error = "p/f - 1" if mode == "relative" else "p - f"
    script = f"""prec=300;
display=hexadecimal;
f = {func};
p = fpminimax(f, [|{mono}|], [|{",".join("D" for _ in monomials)}|], [{lo};{hi}], {mode});
for i in [|{mono}|] do print(coeff(p, i));
print(dirtyinfnorm({error}, [{lo};{hi}]));
quit;
"""
    res = subprocess.run(["sollya"], input=script, capture_output=True, text=True, check=True)
    lines = [ln.strip() for ln in res.stdout.splitlines() if ln.strip()]
    values = lines[-(len(monomials) + 1):]
    coeffs = [float.fromhex(v) if "0x" in v else float(v) for v in values[:-1]]
    err = values[-1]
    err = float.fromhex(err) if "0x" in err else float(err)
    return coeffs, err


# ---------------------------------------------------------------- tables

def log_table():
    """256 intervals of z in [0x1.6ap-1, 0x1.6ap0); for each, c close to 1/z
    with r = z*c - 1 exact in a double and |r| <= 2^-8, and -log(c) in three
    parts, the first on the grid 2^-42 (so e*ln2hi + lHi is exact)."""
    rows = []
    limit = mpf(2) ** -8
    for i in range(256):
        if i < 150:
            a, b, grid, zulp = mpf(362 + i) / 512, mpf(363 + i) / 512, mpf(2) ** -8, mpf(2) ** -53
        else:
            a, b, grid, zulp = mpf(106 + i) / 256, mpf(107 + i) / 256, mpf(2) ** -9, mpf(2) ** -52
        if i in (149, 150):
            c = mpf(1)
        else:
            centre = 2 / (a + b)
            cands = [on_grid(centre, grid) + k * grid for k in (-1, 0, 1)]
            c = min(cands, key=lambda v: max(abs(a * v - 1), abs(b * v - 1)))
        worst = max(abs(a * c - 1), abs(b * c - 1))
        assert worst <= limit, (i, worst)  # only at the excluded upper end
        # zh*c - 1 for the leading 26 bits zh >= a of z stays below 2^-8 too.
        assert abs(a * c - 1) < limit, i
        # r is a multiple of zulp*grid below 2^53 of them: exact in a double.
        assert worst / (zulp * grid) <= 2 ** 53
        assert significant_bits(to_double(c)) <= 10
        lg = -mpmath.log(c)
        parts = split(lg, 3, mpf(2) ** -42)
        # The fast phase adds lHi and r by fastTwoSum: |lHi| >= |r| unless c = 1.
        assert c == 1 or abs(parts[0]) >= worst, i
        rows.append([to_double(c)] + parts)
    return rows


def exp_table():
    """2^(j/256) as a double-double, j = 0..255."""
    return [split(mpf(2) ** (mpf(j) / 256), 2) for j in range(256)]


def sin_turn_table():
    """sin(i pi/256), i = 0..511, as hi + lo, and hi again as head + rest:
    head with 27 bits, so head * rh is exact for the 26-bit rh of the fast
    sine, and rest = (hi - head) + lo rounded. cos(i pi/256) is row i + 128."""
    rows = []
    for i in range(512):
        v = mpmath.sin(mpf(i) * mpmath.pi / 256)
        hi, lo = split(v, 2)
        head = 0.0 if hi == 0 else to_double(on_grid(hi, mpf(2) ** (mpmath.frexp(hi)[1] - 27)))
        assert significant_bits(head) <= 27 and abs(mpf(hi) - head) <= abs(mpf(hi)) * mpf(2) ** -27
        rows.append([hi, lo, head, to_double(v - mpf(head))])
    return rows


def atan_table():
    """atan(n/64) as a double-double, n = 0..64."""
    return [split(mpmath.atan(mpf(n) / 64), 2) for n in range(65)]


def atan_complement_table():
    """pi/2 - atan(m/128) as a double-double, m = 0..128."""
    return [split(mpmath.pi / 2 - mpmath.atan(mpf(m) / 128), 2) for m in range(129)]


def write_atan_accurate(path):
    """The arctangent's accurate phase: atan(n/64) and pi/2 - atan(n/64) in
    three parts (about 2^-159 relative), and the Taylor coefficients of
    atan u, the first two in three parts, the rest in two."""
    table = [split(mpmath.atan(mpf(n) / 64), 3) for n in range(65)]
    complement = [split(mpmath.pi / 2 - mpmath.atan(mpf(n) / 64), 3) for n in range(65)]
    for row in table + complement:  # non-overlapping, as the triple-double sums expect
        assert abs(row[1]) <= abs(row[0]) * mpf(2) ** -52 and abs(row[2]) <= abs(row[1]) * mpf(2) ** -52
    taylor = [mpf((-1) ** k) / (2 * k + 1) for k in range(10)]
    out = ["// Generated by mathlib/coefficients/gen_elementary_coefficients.py; do not edit.",
           "// The arctangent's accurate phase (mathlib/atan/elementary_atan.cpp).",
           "#pragma once", "", "namespace calc::elementary::detail {", "",
           "// atan(n/64) as (hi, mid, lo), n = 0..64.",
           emit_rows("kAtanTableTD", table),
           "// pi/2 - atan(n/64) as (hi, mid, lo), n = 0..64.",
           emit_rows("kAtanComplementTD", complement),
           "// -1/3 and 1/5 as (hi, mid, lo): atan u = u (1 + u^2 (c1 + u^2 (c2 + u^2 tail))).",
           emit_rows("kAtanTaylorTD", [split(c, 3) for c in taylor[1:3]]),
           "// (-1)^k/(2k+1), k = 3..9, as (hi, lo): the tail, below 2^-42 of atan u for |u| <= 2^-7.",
           emit_rows("kAtanTaylorTail", taylor_dd(taylor[3:])),
           "} // namespace calc::elementary::detail", ""]
    path.write_text("\n".join(out))
    print(f"wrote {path}")


def two_over_pi_words(count):
    """The fraction bits of 2/pi in 32-bit words, most significant first."""
    with mpmath.workprec(32 * count + 200):
        v = 2 / mpmath.pi
        words = []
        for _ in range(count):
            v *= 2 ** 32
            w = int(mpmath.floor(v))
            words.append(w)
            v -= w
    return words


def taylor_dd(coeffs):
    return [split(c, 2) for c in coeffs]


# ---------------------------------------------------------------- output

def emit_rows(name, rows, type_name="double"):
    """Rows of doubles as an array of a struct, or as a 2-D array of double."""
    body = ",\n".join("    {" + ", ".join(hexf(v) for v in row) + "}" for row in rows)
    dims = f"[{len(rows)}]" + (f"[{len(rows[0])}]" if type_name == "double" else "")
    return f"inline constexpr {type_name} {name}{dims} = {{\n{body},\n}};\n"


def emit_array(name, values, ctype="double", fmt=hexf):
    body = ", ".join(fmt(v) for v in values)
    return f"inline constexpr {ctype} {name}[{len(values)}] = {{{body}}};\n"


def emit_const(name, value):
    return f"inline constexpr double {name} = {hexf(value)};\n"


def three_parts(value, bits):
    """value = p1 + p2 + p3 + delta: p1 and p2 with `bits` significant bits
    each (so that their products with small integers are exact), p3 the
    double nearest to the rest."""
    rest, parts = value, []
    for _ in range(2):
        e = int(mpmath.floor(mpmath.log(abs(rest), 2)))
        part = to_double(on_grid(rest, mpf(2) ** (e - bits + 1)))
        assert significant_bits(part) <= bits
        parts.append(part)
        rest -= mpf(part)
    parts.append(to_double(rest))
    return parts


def cody_waite_pio256():
    """pi/256 = p1 + p2 + p3 + delta; p1 and p2 with 26 bits, so k*p1 and
    k*p2 are exact for |k| < 2^27 (|x| < 2^20). The error per unit of k,
    |delta| + 2^-53 |p3|, stays below the 2^-112 the code assumes, and
    |k*p3| below 2^-34."""
    rest = mpmath.pi / 256
    parts = three_parts(rest, 26)
    rest -= mpf(parts[0]) + mpf(parts[1])
    per_k = abs(rest - mpf(parts[2])) + abs(mpf(parts[2])) * mpf(2) ** -53
    k_max = 2 ** 20 * 256 / mpmath.pi + 1
    assert k_max < 2 ** 27
    assert per_k <= mpf(2) ** -113 and k_max * abs(parts[2]) <= mpf(2) ** -34
    return parts


def short_pio256():
    """pi/256 = s1 + s2 + delta for small arguments: s1 with 41 bits, so k*s1
    is exact for |k| < 2^12 (|x| < 2^5), and |k*s2| stays below 2^-35. The
    error per unit of k, |delta| + 2^-53 |s2|, stays below 2^-99."""
    rest = mpmath.pi / 256
    e = int(mpmath.floor(mpmath.log(rest, 2)))
    s1 = to_double(on_grid(rest, mpf(2) ** (e - 40)))
    assert significant_bits(s1) <= 41
    s2 = to_double(rest - mpf(s1))
    per_k = abs(rest - mpf(s1) - mpf(s2)) + abs(mpf(s2)) * mpf(2) ** -53
    assert per_k <= mpf(2) ** -99 and 2 ** 12 * abs(s2) <= 2 ** -35
    return s1, s2


def axis_pio2():
    """pi/2 = a1 + ... + a5 + delta for the arguments near its multiples kq
    pi/2 with |kq| < 2^20.35 (|x| < 2^21): a1 to a4 with 32 bits, so that
    kq*a1 .. kq*a4 are exact, a5 the double nearest to the rest. The code
    relies on the magnitudes asserted here: x - kq*(a1 + a2) is exact when
    the remainder is below 2^-13.9 (a2 a multiple of 2^-65, |kq a3| below
    2^-48), |kq a4| below 2^-82, |kq a5| below 2^-121, |kq delta| below 2^-177."""
    parts, rest = [], mpmath.pi / 2
    for _ in range(4):
        e = int(mpmath.floor(mpmath.log(abs(rest), 2)))
        part = to_double(on_grid(rest, mpf(2) ** (e - 31)))
        assert significant_bits(part) <= 32
        parts.append(part)
        rest -= mpf(part)
    parts.append(to_double(rest))
    rest -= mpf(parts[4])
    kq = mpf(2) ** 20.35
    assert 2 ** 21 * 2 / mpmath.pi < kq
    assert on_grid(parts[1], mpf(2) ** -65) == mpf(parts[1])
    assert kq * abs(parts[2]) < mpf(2) ** -48 and kq * abs(parts[3]) < mpf(2) ** -82
    assert kq * abs(parts[4]) < mpf(2) ** -121 and kq * abs(rest) < mpf(2) ** -177
    return parts


def exp_ln2_parts():
    """ln2/256 = l1 + l2 + l3, l1 and l2 with 34 bits so that k*l1 and k*l2
    are exact for |k| < 2^19 (|z| < 746 gives |k| < 2^18.1)."""
    assert 746 * 256 / mpmath.log(2) < 2 ** 19
    return three_parts(mpmath.log(2) / 256, 34)


def emit_td_rows(name, values):
    """Numbers as triple-doubles {hi, mid, lo}, each part the double nearest
    to what the earlier parts leave: within 2^-159 of the number."""
    rows = []
    for v in values:
        parts = split(v, 3)
        assert abs(mpf(v) - sum(mpf(p) for p in parts)) <= abs(mpf(v)) * mpf(2) ** -159
        rows.append(parts)
    return emit_rows(name, rows)


def write_trig_tables():
    """The accurate sine, cosine and tangent: sin(i pi/256) for the quarter
    turn i = 0..128, pi/256, and the Taylor coefficients of sin and cos;
    pi/2 in fixed point for their last phase.
    Truncated after s^15 and s^14, the series err by less than their next
    terms at |s| <= 0x1.93p-8: 2^-165 and 2^-161 relative."""
    s_max = mpf(float.fromhex("0x1.93p-8"))
    assert s_max ** 16 / mpmath.factorial(17) < mpf(2) ** -165
    assert s_max ** 16 / mpmath.factorial(16) < mpf(2) ** -161
    out = ["// Generated by mathlib/coefficients/gen_elementary_coefficients.py; do not edit.",
           "// Triple-double tables of the accurate sine, cosine and tangent",
           "// (mathlib/trig/elementary_trig_accurate.cpp), each entry {hi, mid, lo},",
           "// and pi/2 for their last phase (mathlib/trig/elementary_trig_long.cpp).",
           "#pragma once", "", "#include <cstdint>", "", "namespace calc::elementary::detail {", ""]
    out.append("// sin(i pi/256), i = 0..128.")
    out.append(emit_td_rows("kSinStepTD", [mpmath.sin(i * mpmath.pi / 256) for i in range(129)]))
    out.append("// pi/256.")
    out.append(emit_td_rows("kPio256TD", [mpmath.pi / 256]))
    out.append("// (-1)^n/(2n+1)!, n = 1..7: (sin s - s) / s^3 in powers of s^2.")
    out.append(emit_td_rows("kSinTaylorTD", [mpf((-1) ** n) / mpmath.factorial(2 * n + 1)
                                             for n in range(1, 8)]))
    out.append("// (-1)^n/(2n)!, n = 1..7: (cos s - 1) / s^2 in powers of s^2.")
    out.append(emit_td_rows("kCosTaylorTD", [mpf((-1) ** n) / mpmath.factorial(2 * n)
                                             for n in range(1, 8)]))
    half_pi = int(mpmath.nint(mpmath.pi / 2 * mpf(2) ** 288))
    words = [(half_pi >> (32 * i)) & 0xffffffff for i in range(10)]
    out.append("// pi/2 in fixed point for the last phase: 32-bit words, least significant")
    out.append("// first, the last one the integer part; within 2^-289.")
    out.append(emit_array("kHalfPiFixed", words, "std::uint32_t", lambda w: f"0x{w:08x}u"))
    out += ["} // namespace calc::elementary::detail", ""]
    TRIG_OUT.write_text("\n".join(out))
    print(f"wrote {TRIG_OUT}")


def log_accurate_header():
    """The constants of the triple-double phases: the series of log1p and
    exp, 2^(j/128) and 1/ln10 in three parts, and the fourth part of ln2/128
    that exp's reduction needs beyond l1 + l2 + l3 (of ln2/256)."""
    l1, l2, l3 = exp_ln2_parts()
    l4 = to_double(mpmath.log(2) / 256 - mpf(l1) - mpf(l2) - mpf(l3))
    assert abs(mpmath.log(2) / 256 - mpf(l1) - mpf(l2) - mpf(l3) - mpf(l4)) < mpf(2) ** -190
    exp2 = [split(mpf(2) ** (mpf(j) / 256), 3) for j in range(256)]
    assert all(row[:2] == pair for row, pair in zip(exp2, exp_table()))
    out = ["// Generated by mathlib/coefficients/gen_elementary_coefficients.py; do not edit.",
           "// Triple-double constants of the accurate phases of log, log10 and pow",
           "// (mathlib/log/elementary_log_td.cpp, exp_pow/elementary_exp.cpp).",
           "#pragma once", "", "namespace calc::elementary::detail {", "",
           "// (-1)^n/(n+1), n = 0..18: log1p(r) = r * sum c[n] r^n.",
           emit_td_rows("kLog1pSeries", [mpf((-1) ** n) / (n + 1) for n in range(19)]),
           "// 1/n!, n = 0..12: e^r = sum c[n] r^n.",
           emit_td_rows("kExpSeries", [1 / mpmath.factorial(n) for n in range(13)]),
           "// 2^(j/256), j = 0..255; hi and mid are kExp2Table's two parts.",
           emit_rows("kExp2Triple", exp2),
           "// 1/ln10.",
           emit_td_rows("kInvLn10Triple", [1 / mpmath.log(10)]),
           "// ln2/256 - (kExpL1 + kExpL2 + kExpL3), below 2^-190 from the rest.",
           emit_const("kExpL4", l4),
           "} // namespace calc::elementary::detail", ""]
    return "\n".join(out)


def main():
    write_trig_tables()
    out = ["// Generated by mathlib/coefficients/gen_elementary_coefficients.py; do not edit.",
           "// Tables, split constants and polynomial coefficients of the",
           "// elementary functions (mathlib/*/elementary_*.cpp).",
           "#pragma once", "", "#include <cstdint>", "",
           "namespace calc::elementary::detail {", ""]

    # Logarithm.
    lo, hi = "-1b-8", "1b-8"
    logp, logerr = minimax("(log(1+x)-x+x^2/2)/x^3", list(range(6)), lo, hi)
    # The absolute kernel of log needs r^3 P(r) within an absolute bound
    # only: a degree fewer does.
    logap, logaerr = minimax("log(1+x)-x+x^2/2", list(range(3, 8)), lo, hi, "absolute")
    out.append("// log: z*c - 1 = r exactly, |r| < 2^-8; -log(c) = lHi + lMid + lLo.")
    out.append("struct LogEntry {\n    double c, lHi, lMid, lLo;\n};")
    out.append(emit_rows("kLogTable", log_table(), "LogEntry"))
    ln2 = split(mpmath.log(2), 3, mpf(2) ** -42)
    out += [emit_const("kLn2Hi", ln2[0]), emit_const("kLn2Mid", ln2[1]),
            emit_const("kLn2Lo", ln2[2])]
    out.append(f"// (log1p(r) - r + r^2/2) / r^3 on |r| <= 2^-8, relative error {logerr:.3g}.")
    out.append(emit_array("kLog1pPoly", logp))
    out.append(f"// log1p(r) - r + r^2/2 = r^3 P(r), P of degree 4, absolute error {logaerr:.3g}"
               " on |r| <= 2^-8.")
    out.append(emit_array("kLog1pAbsolutePoly", logap))
    out.append("// (-1)^k/(k+1), k = 0..13, as double-doubles: log1p(r) = r * sum c[k] r^k.")
    out.append(emit_rows("kLog1pTaylor", taylor_dd([mpf((-1) ** k) / (k + 1) for k in range(14)])))
    inv_ln10 = split(1 / mpmath.log(10), 2)
    out += [emit_const("kInvLn10Hi", inv_ln10[0]), emit_const("kInvLn10Lo", inv_ln10[1]), ""]

    # Exponential (inside pow).
    ep, experr = minimax("(exp(x)-1-x)/x^2", list(range(4)), "-0x1.7p-10", "0x1.7p-10")
    l1, l2, l3 = exp_ln2_parts()
    out.append("// exp: 2^(j/256) as (hi, lo); ln2/256 = l1 + l2 + l3.")
    out.append(emit_rows("kExp2Table", exp_table()))
    out += [emit_const("kInvLn2x256", 256 / mpmath.log(2)), emit_const("kExpL1", l1),
            emit_const("kExpL2", l2), emit_const("kExpL3", l3)]
    out.append(f"// (exp(r) - 1 - r) / r^2 on |r| <= 0x1.7p-10, relative error {experr:.3g}.")
    out.append(emit_array("kExpPoly", ep))
    out.append("// 1/n!, n = 0..12, as double-doubles (hi, lo).")
    out.append(emit_rows("kExpTaylor", taylor_dd([1 / mpmath.factorial(n) for n in range(13)]),
                         "double"))
    out.append("")

    # Sine and cosine.
    pio2 = split(mpmath.pi / 2, 3)
    out.append("// pi/2 as hi + mid + lo.")
    out += [emit_const("kPio2Hi", pio2[0]), emit_const("kPio2Mid", pio2[1]),
            emit_const("kPio2Lo", pio2[2])]
    # The fast sine, cosine and tangent: steps of pi/256 around the circle.
    tp, tsinerr = minimax("(sin(x)-x)/x^3", [0, 2, 4], "1b-60", "0x1.93p-8")
    tq, tcoserr = minimax("(cos(x)-1+x^2/2)/x^4", [0, 2], "1b-60", "0x1.93p-8")
    tt, ttanerr = minimax("(tan(x)-x)/x^3", [0, 2, 4], "1b-60", "0x1.93p-8")
    q1, q2, q3 = cody_waite_pio256()
    out.append("// sin(i pi/256) = hi + lo, hi = head + rest with head of 27 bits.")
    out.append("struct TurnEntry {\n    double hi, lo, head, rest;\n};")
    out.append(emit_rows("kSinTurnTable", sin_turn_table(), "TurnEntry"))
    out.append(f"// (sin(r) - r) / r^3 in powers of r^2, |r| <= 0x1.93p-8, rel. error {tsinerr:.3g}.")
    out.append(emit_array("kSinTurnPoly", tp))
    out.append(f"// (cos(r) - 1 + r^2/2) / r^4 in powers of r^2, |r| <= 0x1.93p-8, rel. error {tcoserr:.3g}.")
    out.append(emit_array("kCosTurnPoly", tq))
    out.append(f"// (tan(r) - r) / r^3 in powers of r^2, |r| <= 0x1.93p-8, rel. error {ttanerr:.3g}.")
    out.append(emit_array("kTanTurnPoly", tt))
    out.append("// pi/256 = p1 + p2 + p3 (p1, p2 with 26 bits); 256/pi.")
    out += [emit_const("kPio256P1", q1), emit_const("kPio256P2", q2), emit_const("kPio256P3", q3),
            emit_const("kInvPio256", 256 / mpmath.pi)]
    s1, s2 = short_pio256()
    out.append("// pi/256 = s1 + s2 (s1 with 41 bits) for arguments below 2^5.")
    out += [emit_const("kPio256S1", s1), emit_const("kPio256S2", s2)]
    out.append("// pi/2 = a1 + ... + a5 (a1 to a4 with 32 bits) and 2/pi, for arguments")
    out.append("// near a multiple of pi/2 below 2^21.")
    out.append(emit_array("kAxisPio2", axis_pio2()))
    out.append(emit_const("kInvPio2", 2 / mpmath.pi))
    out.append("// Taylor coefficients near the axes, |r| < 2^-13.99: (sin r - r) / r^3,")
    out.append("// (cos r - 1) / r^2 and (tan r - r) / r^3 in powers of r^2, and (1/r -")
    out.append("// cot r) / r; the terms left out are below 2^-96, 2^-93, 2^-88 and 2^-92")
    out.append("// of the value.")
    r = mpf(2) ** -13.99
    assert r ** 6 / 5040 < mpf(2) ** -96 and 17 * r ** 6 / 315 < mpf(2) ** -88
    assert 2 * r ** 6 / 945 < mpf(2) ** -92 and r ** 6 / 720 < mpf(2) ** -93
    out.append(emit_array("kAxisSinPoly", [mpf(-1) / 6, mpf(1) / 120]))
    out.append(emit_array("kAxisCosPoly", [mpf(-1) / 2, mpf(1) / 24]))
    out.append(emit_array("kAxisTanPoly", [mpf(1) / 3, mpf(2) / 15]))
    out.append(emit_array("kAxisCotPoly", [mpf(1) / 3, mpf(1) / 45]))
    out.append("// Fraction bits of 2/pi, 32 to a word, most significant first.")
    words = two_over_pi_words(42)
    out.append(emit_array("kTwoOverPi", words, "std::uint32_t", lambda w: f"0x{w:08x}u"))
    out.append("")

    # Arctangent.
    ap, atanerr = minimax("(atan(x)-x)/x^3", [0, 2, 4], "1b-60", "0x1.01p-7")
    out.append("// atan(n/64) as (hi, lo), n = 0..64.")
    out.append(emit_rows("kAtanTable", atan_table()))
    out.append("// pi/2 - atan(m/128) as (hi, lo), m = 0..128.")
    out.append(emit_rows("kAtanComplement", atan_complement_table()))
    out.append(f"// (atan(u) - u) / u^3 in powers of u^2, |u| <= 0x1.01p-7, rel. error {atanerr:.3g}.")
    out.append(emit_array("kAtanPoly", ap))

    out += ["", "} // namespace calc::elementary::detail", ""]
    OUT.write_text("\n".join(out))
    print(f"wrote {OUT}")
    write_atan_accurate(OUT.parent / "atan_coefficients.h")
    log_out = OUT.parent / "log_coefficients.h"
    log_out.write_text(log_accurate_header())
    print(f"wrote {log_out}")
    for name, err in (("log1p", logerr), ("exp", experr), ("sin", tsinerr), ("cos", tcoserr),
                      ("tan", ttanerr), ("atan", atanerr)):
        print(f"  {name:6s} polynomial relative error {err:.3g}")


if __name__ == "__main__":
    main()
