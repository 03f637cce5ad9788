// formatValue: one value as the Dec, Hex, Oct, Bin or Exp line's text.
#include "present/format.h"

#include "common/numeric.h"
#include "present/decimal.h"
#include "present/texts.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace calc {
namespace {

constexpr int fractionDigits = 12;

// Appends to a bounded buffer; what does not fit is dropped, and the text
// is always terminated.
class TextSink {
  public:
    TextSink(char* buffer, int size) : buffer(buffer), room(size > 0 ? size - 1 : 0) {}
    void put(char c) {
        if (length < room) buffer[length++] = c;
    }
    void put(const char* s) {
        while (*s)
            put(*s++);
    }
    void repeat(char c, int count) {
        for (int i = 0; i < count; ++i)
            put(c);
    }
    int finish() {
        buffer[length] = '\0';
        return length;
    }

  private:
    char* buffer;
    int room;
    int length = 0;
};

// Digits of n in a power-of-two radix, most significant first.
void putUnsigned(TextSink& out, uint32_t n, int bitsPerDigit) {
    char digits[32];
    int count = 0;
    uint32_t mask = (1u << bitsPerDigit) - 1;
    do {
        digits[count++] = "0123456789ABCDEF"[n & mask];
        n >>= bitsPerDigit;
    } while (n != 0);
    while (count > 0)
        out.put(digits[--count]);
}

void putSigned(TextSink& out, int32_t n) {
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (n < 0) out.put('-');
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        out.put(digits[--count]);
}

void formatInteger(TextSink& out, double value, int mode) {
    double r = roundForInteger(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return out.put(overflowText);
    int32_t n = static_cast<int32_t>(r);
    uint32_t bits = static_cast<uint32_t>(n);
    switch (mode) {
    case ModeInteger: return putSigned(out, n);
    case ModeHex: return putUnsigned(out, bits, 4);
    case ModeOct: return putUnsigned(out, bits, 3);
    default: return putUnsigned(out, bits, 1);
    }
}

// An integral double as the runtime's "%0.0f" writes it: exact up to 17
// digits, beyond that 17 significant digits rounded half up, then zeros.
void putWholeNumber(TextSink& out, double whole) {
    if (whole < 0) out.put('-');
    double magnitude = std::fabs(whole);
    if (magnitude == 0.0) return out.put('0');
    Decimal d = roundedDecimal(magnitude);
    int shown = d.exponent + 1 < significantDigits ? d.exponent + 1 : significantDigits;
    for (int i = 0; i < shown; ++i)
        out.put(d.digits[i]);
    out.repeat('0', d.exponent + 1 - shown);
}

// Up to twelve fraction digits, each from one rounded multiplication by
// ten; truncated, trailing zeros dropped.
void putFraction(TextSink& out, double value) {
    char digits[fractionDigits];
    int last = 0;
    double r = std::fabs(value), whole;
    for (int i = 0; i < fractionDigits; ++i) {
        double p = std::modf(r, &whole) * 10.0;
        double digit;
        std::modf(p, &digit);
        digits[i] = static_cast<char>('0' + static_cast<int>(digit));
        if (digits[i] != '0') last = i + 1;
        r = p;
    }
    if (last == 0) return;
    out.put('.');
    for (int i = 0; i < last; ++i)
        out.put(digits[i]);
}

void formatDec(TextSink& out, double value) {
    if (!std::isfinite(value)) return out.put(overflowText);
    double whole;
    std::modf(value, &whole);
    if (value < 0 && whole == 0.0)
        out.put("-0");
    else
        putWholeNumber(out, whole);
    putFraction(out, value);
}

void formatExp(TextSink& out, double value) {
    if (!std::isfinite(value)) return out.put(overflowText);
    if (value == 0.0) return out.put("0.00000000000000000E+000");
    if (value < 0) out.put('-');
    Decimal d = roundedDecimal(std::fabs(value));
    out.put(d.digits[0]);
    out.put('.');
    for (int i = 1; i < significantDigits; ++i)
        out.put(d.digits[i]);
    out.put("0E");
    out.put(d.exponent < 0 ? '-' : '+');
    int e = d.exponent < 0 ? -d.exponent : d.exponent;
    out.put(static_cast<char>('0' + e / 100));
    out.put(static_cast<char>('0' + e / 10 % 10));
    out.put(static_cast<char>('0' + e % 10));
}

} // namespace

double roundForInteger(double value) {
    double whole;
    double fraction = std::modf(value, &whole);
    // 0.4 is the least double above two fifths, so this is the exact test 10 * F > 4.
    return fraction >= 0.4 ? whole + 1.0 : whole;
}

int formatValue(double value, int mode, char* buffer, int size) {
    resetFloatingPoint();
    if (mode < ModeInteger || mode > ModeExp || buffer == nullptr || size <= 0) return 0;
    TextSink out(buffer, size);
    switch (mode) {
    case ModeDec: formatDec(out, value); break;
    case ModeExp: formatExp(out, value); break;
    default: formatInteger(out, value, mode); break;
    }
    return out.finish();
}

} // namespace calc
