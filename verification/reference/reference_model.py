#!/usr/bin/env python3
"""A second, independent implementation of the calculator's language and
result lines, written straight from the language's rules in plain Python
(whose floats are IEEE doubles). Used to cross-check calc-cli on random
expressions: verification/reference/compare_with_model.py.

evaluate_lines(text) -> list of five str (the --raw texts, as Unicode)."""

import math
from decimal import Decimal

try:
    import mpmath
    from mpmath.libmp import libmpf
except ImportError:
    mpmath = None

TABLE = ["||", "&&", "|", "^", "&", "!=", "==", ">>", "<<", ">", "<", "+", "-",
         "*", "/", "%", "pow", "~", "!",
         "Sin", "Cos", "Tg", "Ctg", "ArcTg", "ArcSin", "ArcCos", "Sqrt", "Sqr",
         "Ln", "Lg", "Log", "Rad", "Grad", "Sum", "Avr", "Integral", "Derived",
         "(", ")", ","]
OPEN, CLOSE, COMMA, VAR, CONST = 4096, 4097, 4098, 4352, 4608
PI, E = 3.14159265359, 2.7182818284591
MESSAGES = ["Ошибка выражения", "Ошибка деления на ноль", "Ошибка в скобках",
            "Ошибка переполения", "Ошибка в параметрах"]
OVERFLOW = "Переполнение"
TRIGGERS = ["dark matter", "blue planet"]
HIDDEN = "Считаю быстро, точно и без ошибок"
NODES = [0.9602898565, 0.7966664774, 0.5255324099, 0.1834346425,
         -0.1834346425, -0.5255324099, -0.7966664774, -0.9602898565]
WEIGHTS = [0.1012285363, 0.2223810345, 0.3137066459, 0.3626837834,
           0.3626837834, 0.3137066459, 0.2223810345, 0.1012285363]


def matches(entry, s, p):
    if p + len(entry) > len(s):
        return False
    for i, ch in enumerate(entry):
        c = s[p + i]
        if ch.isascii() and ch.isalpha():
            if c.lower() != ch.lower() or not c.isascii():
                return False
        elif c != ch:
            return False
    return True


def parse_number(t):
    if t.lower() == "pi":
        return PI
    if t.lower() == "e":
        return E
    n = len(t)
    if n >= 2 and t[0] == "0" and t[1] in "xX":
        radix, d = 16, t[2:]
    elif t[-1] in "hH":
        radix, d = 16, t[:-1]
    elif t[0] == "$":
        radix, d = 16, t[1:]
    elif t[-1] in "oO":
        radix, d = 8, t[:-1]
    elif t[-1] in "bB":
        radix, d = 2, t[:-1]
    elif t[-1] in "dD":
        radix, d = 10, t[:-1]
    elif t[0] == "0" and not any(c in t for c in ".eE"):
        radix, d = 8, t
    else:
        radix, d = 10, t
    if radix != 10:
        bits = {16: 4, 8: 3, 2: 1}[radix]
        acc = 0
        for k, ch in enumerate(reversed(d)):
            v = int(ch, 16) if ch in "0123456789abcdefABCDEF" else 99
            if v >= radix:
                return None
            if k * bits < 32:
                acc |= v << (k * bits)
        acc &= 0xFFFFFFFF
        return float(acc - (1 << 32) if acc >= 1 << 31 else acc)
    mant, exp, neg, has_exp = d, "", False, False
    pos = min([i for i in (d.find("e"), d.find("E")) if i >= 0], default=-1)
    if pos >= 0:
        has_exp = True
        mant, exp = d[:pos], d[pos + 1:]
        if exp[:1] in ("+", "-"):
            neg = exp[0] == "-"
            exp = exp[1:]
    whole, frac = mant, ""
    if "." in mant:
        whole, frac = mant.split(".", 1)
    for part in (whole, frac, exp):
        if any(c not in "0123456789" for c in part):
            return None

    def integer_sum(digits, total):
        for k, ch in enumerate(reversed(digits)):
            term = float(int(ch))
            for _ in range(min(k, 400)):
                term *= 10.0
            total = total + term
        return total

    total = integer_sum(whole, 0.0)
    for k in range(len(frac), 0, -1):
        term = float(int(frac[k - 1]))
        for _ in range(min(k, 400)):
            term *= 0.1
        total = total + term
    if has_exp:
        power = integer_sum(exp, 0.0)
        total = total * c_pow(0.1 if neg else 10.0, power)
    return total


class Model:
    def __init__(self, text):
        self.error = 0
        self.arg_count = 0
        self.x = 0.0
        self.tokens, self.pool = [], []
        s = text.replace(" ", "")
        p = 0
        while p < len(s):
            code = next((i for i in range(37) if matches(TABLE[i], s, p)), None)
            if code is not None:
                self.tokens.append(code)
                p += len(TABLE[code])
                continue
            if s[p] in "(),":
                self.tokens.append(OPEN + "(),".index(s[p]))
                p += 1
                continue
            e = p + 1
            while e < len(s):
                if any(matches(t, s, e) for t in TABLE):
                    sign_kept = (s[e] in "+-" and e - 2 >= p and s[e - 2] in "0123456789"
                                 and s[e - 1] in "eE")
                    if not sign_kept:
                        break
                e += 1
            operand = s[p:e]
            if operand in ("x", "X"):
                self.tokens.append(VAR)
            else:
                v = parse_number(operand)
                if v is None:
                    self.error = 1
                    v = 0.0
                self.tokens.append(CONST + len(self.pool))
                self.pool.append(v)
            p = e

    def finite(self, v):
        if math.isfinite(v):
            return v
        self.error = 4
        return 0.0

    def range(self, start, end, arg):
        if end == start - 1:
            if arg >= 1:
                self.arg_count = 0
            return 0.0
        if end < start - 1:
            self.error = 1
            if arg >= 1:
                self.arg_count = 0
            return 0.0
        if self.error:
            return 0.0
        tok = self.tokens
        split, a_start, a_end, remaining, commas = start, start, end, arg, 0
        i = start
        while i <= end:
            if tok[i] == CLOSE:
                self.error = 3
                return 0.0
            if tok[i] == OPEN:
                depth = 1
                while depth > 0:
                    i += 1
                    if i > end:
                        self.error = 3
                        return 0.0
                    depth += (tok[i] == OPEN) - (tok[i] == CLOSE)
            elif tok[i] == COMMA:
                if arg == 0:
                    self.error = 1
                    return 0.0
                if remaining > 0:
                    remaining -= 1
                    if remaining > 0:
                        a_start = i + 1
                    else:
                        a_end = i - 1
                commas += 1
            if tok[split] >= tok[i]:
                split = i
            i += 1
        if arg >= 1:
            v = self.range(a_start, a_end, 0)
            self.arg_count = commas
            return self.finite(v)
        if tok[split] < 19:
            right = self.range(split + 1, end, 0)
            left = self.range(start, split - 1, 0)
            return self.finite(self.operator(left, right, tok[split]))
        c = tok[start]
        if c == OPEN:
            v = self.range(start + 1, end - 1, 0)
        elif 19 <= c <= 36:
            v = self.function(start + 1, end, c)
        elif c == VAR:
            v = self.x
        else:
            v = self.pool[c - CONST]
        return self.finite(v)

    def operator(self, l, r, code):
        def fits(v):
            return -2147483648.0 <= v <= 2147483647.0

        def i32(v):
            return int(v)

        def s32(u):
            u &= 0xFFFFFFFF
            return float(u - (1 << 32) if u >= 1 << 31 else u)

        if code in (2, 3, 4, 7, 8, 10, 15, 17) and not (fits(l) and fits(r)):
            self.error = 5
            return 0.0
        if code == 0:
            return 1.0 if (l != 0 or r != 0) else 0.0
        if code == 1:
            return 1.0 if (l != 0 and r != 0) else 0.0
        if code == 2:
            return s32(i32(l) | i32(r))
        if code == 3:
            return s32(i32(l) ^ i32(r))
        if code == 4:
            return s32(i32(l) & i32(r))
        if code == 5:
            return 1.0 if l != r else 0.0
        if code == 6:
            return 1.0 if l == r else 0.0
        if code == 7:
            return s32((i32(l) & 0xFFFFFFFF) >> (i32(r) & 31))
        if code == 8:
            return s32((i32(l) & 0xFFFFFFFF) << (i32(r) & 31))
        if code == 9:
            return 1.0 if l > r else 0.0
        if code == 10:
            return 1.0 if l < r else 0.0
        if code == 11:
            return l + r
        if code == 12:
            return l - r
        if code == 13:
            return l * r
        if code == 14:
            if r == 0:
                self.error = 2
                return 0.0
            return l / r
        if code == 15:
            if i32(r) == 0:
                self.error = 2
                return 0.0
            return s32((i32(l) & 0xFFFFFFFF) % (i32(r) & 0xFFFFFFFF))
        if code == 16:
            return c_pow(l, r)
        if code == 17:
            if not nearly_equal(l, 0.0):
                self.error = 5
                return 0.0
            return s32(~i32(r))
        if code == 18:
            if not nearly_equal(r, 0.0):
                self.error = 5
                return 0.0
            if l < 0 or l > 170:
                self.error = 4
                return 0.0
            result, g = 1.0, 1.0
            if l >= 1:
                while True:
                    result *= g
                    g += 1.0
                    if not g <= l:
                        break
            return result
        return 0.0

    def function(self, first, last, code):
        ls, le = first + 1, last - 1
        if code == 30:
            p = self.range(ls, le, 1)
            if self.arg_count != 1:
                self.error = 5
                return 0.0
            q = self.range(ls, le, 2)
            return c_div(c_log(p), c_log(q))
        if code in (33, 34):
            total = self.range(ls, le, 1)
            n = self.arg_count
            for k in range(2, n + 2):
                total = self.range(ls, le, k) + total
            return total if code == 33 else total / (n + 1)
        if code == 35:
            a = self.range(ls, le, 1)
            if self.arg_count != 2:
                self.error = 5
                return 0.0
            b = self.range(ls, le, 2)
            swapped = b < a
            lo, hi = (b, a) if swapped else (a, b)
            saved = self.x
            r = self.integrate(lo, hi, ls, le)
            self.x = saved
            return -r if swapped else r
        if code == 36:
            x0 = self.range(ls, le, 1)
            if self.arg_count != 1:
                self.error = 5
                return 0.0
            saved = self.x
            r = self.derivative(x0, ls, le)
            self.x = saved
            return r
        v = self.range(ls, le, 0)
        if code == 19:
            return c_sin(v)
        if code == 20:
            return c_cos(v)
        if code == 21:
            if nearly_equal(c_fmod(v + 1.570796326795, PI), 0.0):
                self.error = 5
                return 0.0
            return c_tan(v)
        if code == 22:
            t = c_tan(v)
            if nearly_equal(t, 0.0):
                self.error = 5
                return 0.0
            return 1.0 / t
        if code == 23:
            return c_atan(v)
        if code == 24:
            return c_atan(c_div(v, c_sqrt(1.0 - v * v)))
        if code == 25:
            r = abs(c_atan(c_div(c_sqrt(1.0 - v * v), v)))
            return r if v > 0 else PI - r
        if code == 26:
            return c_pow(v, 0.5)
        if code == 27:
            return v * v
        if code in (28, 29):
            if nearly_equal(v, 0.0) or v < 0:
                self.error = 5
                return 0.0
            return c_log(v) if code == 28 else c_log10(v)
        if code == 31:
            return v * 0.017453292519944444
        if code == 32:
            return v * 57.29577951307855
        return 0.0

    def sample(self, t, ls, le, arg):
        self.x = t
        return self.range(ls, le, arg)

    def integrate(self, a, b, ls, le):
        n = 1000
        step = (b - a) / n
        total, lo, hi = 0.0, a, a + step
        for _ in range(n):
            mid, half, s = (hi + lo) * 0.5, (hi - lo) * 0.5, 0.0
            for node, weight in zip(NODES, WEIGHTS):
                s = self.sample(node * half + mid, ls, le, 3) * weight + s
            total = half * s + total
            lo, hi = lo + step, hi + step
        return total

    def derivative(self, x0, ls, le):
        y0 = self.sample(x0, ls, le, 2)
        h = abs(y0 * 1e-10)
        if h == 0:
            h = 1e-11
        f1 = self.sample(x0 + h, ls, le, 2)
        f2 = self.sample(x0 - h, ls, le, 2)
        f3 = self.sample(x0 + h * 2.0, ls, le, 2)
        f4 = self.sample(x0 + h * (-2.0), ls, le, 2)
        a = (f1 - f2) * 8.0
        a = a - f3
        return c_div(f4 + a, h) * 0.08333333333333333


def nearly_equal(a, b):
    d = a - b
    return -1e-12 < d < 1e-12


def c_div(a, b):
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def c_sqrt(v):
    return math.sqrt(v) if v >= 0 else math.nan


def c_call(fn, v):
    try:
        return fn(v)
    except (ValueError, OverflowError):
        return math.nan


def c_log(v):
    if v == 0:
        return -math.inf
    if v < 0 or math.isnan(v):
        return math.nan
    return math.inf if v == math.inf else rounded(mpmath and mpmath.log, math.log, v)


def c_log10(v):
    return rounded(mpmath and mpmath.log10, math.log10, v)


def c_sin(v):
    return c_call(lambda t: rounded(mpmath and mpmath.sin, math.sin, t), v)


def c_cos(v):
    return c_call(lambda t: rounded(mpmath and mpmath.cos, math.cos, t), v)


def c_tan(v):
    return c_call(lambda t: rounded(mpmath and mpmath.tan, math.tan, t), v)


def c_atan(v):
    return c_call(lambda t: rounded(mpmath and mpmath.atan, math.atan, t), v)


def c_fmod(a, b):
    try:
        return math.fmod(a, b)
    except ValueError:
        return math.nan


def c_pow(a, b):
    try:
        c = math.pow(a, b)
    except OverflowError:
        return math.copysign(math.inf, a) if a < 0 and b % 2 == 1 else math.inf
    except ValueError:
        if a == 0 and b < 0:
            return math.inf
        return math.nan
    if a >= 0 or c == 0 or math.isinf(c):
        return rounded(mpmath and mpmath.power, lambda p, q: c, a, b)
    return math.copysign(rounded(mpmath and mpmath.power, lambda p, q: c, -a, b), c)


# The program's sin, cos, tan, atan, log, log10 and pow round correctly, so
# the model computes them at 160 bits with mpmath and rounds once. Where a
# single rounding cannot be had that way (a result that is not a finite
# normal double, or no mpmath installed), it takes the C library's value.
def rounded(exact, fallback, *args):
    if exact is None or not all(math.isfinite(a) for a in args):
        return fallback(*args)
    with mpmath.workprec(160):
        r = exact(*[mpmath.mpf(a) for a in args])
    if not isinstance(r, mpmath.mpf) or not 2.0**-1022 <= abs(r) < 2.0**1023:
        return fallback(*args)
    return libmpf.to_float(r._mpf_, rnd="n")


# ---- the result lines ---------------------------------------------------

def round_for_integer(v):
    whole = float(math.trunc(v)) if math.isfinite(v) else v
    frac = v - whole if math.isfinite(v) else 0.0
    return whole + 1.0 if Decimal(frac) * 10 > 4 else whole


def seventeen_digits(m):
    """(digits, exponent) of m > 0, 17 significant digits rounded half up."""
    d = Decimal(m)
    exponent = d.adjusted()
    scaled = d.scaleb(16 - exponent)
    digits = int(scaled)
    if scaled - digits >= Decimal("0.5"):
        digits += 1
    if digits >= 10 ** 17:
        digits //= 10
        exponent += 1
    return str(digits), exponent


def line_dec(v):
    whole = float(math.trunc(v))
    if v < 0 and whole == 0:
        text = "-0"
    elif whole == 0:
        text = "0"
    else:
        digits, exponent = seventeen_digits(abs(whole))
        if exponent + 1 <= 17:
            digits = digits[:exponent + 1]
        else:
            digits = digits + "0" * (exponent + 1 - 17)
        text = ("-" if whole < 0 else "") + digits
    r, frac = abs(v), ""
    for _ in range(12):
        p = (r - math.trunc(r)) * 10.0
        frac += str(int(p))
        r = p
    frac = frac.rstrip("0")
    return text + ("." + frac if frac else "")


def line_integer(v, mode):
    r = round_for_integer(v)
    if not (-2147483648.0 <= r <= 2147483647.0):
        return OVERFLOW
    u = int(r) & 0xFFFFFFFF
    return {2: "%X", 3: "%o", 4: "{:b}"}[mode] % u if mode != 4 else "{:b}".format(u)


def line_exp(v):
    if v == 0:
        return "0.00000000000000000E+000"
    digits, exponent = seventeen_digits(abs(v))
    sign = "-" if v < 0 else ""
    return "%s%s.%s0E%s%03d" % (sign, digits[0], digits[1:], "-" if exponent < 0 else "+",
                                abs(exponent))


def evaluate_lines(text):
    m = Model(text)
    value = 0.0 if m.error else m.range(0, len(m.tokens) - 1, 0)
    if m.error:
        if text.lower() in TRIGGERS:
            return [HIDDEN] * 5
        return [MESSAGES[m.error - 1]] * 5
    return [line_dec(value), line_integer(value, 2), line_integer(value, 3),
            line_integer(value, 4), line_exp(value)]


if __name__ == "__main__":
    import sys
    for line in sys.stdin.read().split("\n")[:-1]:
        print("\n".join(evaluate_lines(line)))
