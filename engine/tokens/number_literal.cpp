// The reader of number literals: Pi, e, hexadecimal, octal, binary and decimal.
#include "engine/tokens/number_literal.h"

#include "common/numeric.h"
#include "mathlib/elementary.h"

#include <cstdint>

namespace calc {
namespace {

struct DigitPart {
    int radix;
    std::string_view digits;
};

bool equalsIgnoringCase(std::string_view text, std::string_view name) {
    if (text.size() != name.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char a = text[i], b = name[i];
        if (a >= 'A' && a <= 'Z') a += 32;
        if (b >= 'A' && b <= 'Z') b += 32;
        if (a != b) return false;
    }
    return true;
}

bool lastIs(std::string_view t, char lower) {
    return (t.back() | 32) == lower;
}

// The first rule that applies fixes the radix; the order makes 0x1b
// hexadecimal and 0101b binary.
DigitPart splitRadix(std::string_view t) {
    size_t n = t.size();
    if (n >= 2 && t[0] == '0' && (t[1] | 32) == 'x') return {16, t.substr(2)};
    if (lastIs(t, 'h')) return {16, t.substr(0, n - 1)};
    if (t[0] == '$') return {16, t.substr(1)};
    if (lastIs(t, 'o')) return {8, t.substr(0, n - 1)};
    if (lastIs(t, 'b')) return {2, t.substr(0, n - 1)};
    if (lastIs(t, 'd')) return {10, t.substr(0, n - 1)};
    if (t[0] == '0' && t.find_first_of(".eE") == std::string_view::npos) return {8, t};
    return {10, t};
}

int digitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Only the digits that land below bit 32 count: the value modulo 2^32,
// read as a signed 32-bit integer.
bool readPowerOfTwoRadix(DigitPart part, double& value) {
    int bits = part.radix == 16 ? 4 : part.radix == 8 ? 3 : 1;
    uint32_t accumulator = 0;
    size_t n = part.digits.size();
    for (size_t k = 0; k < n; ++k) {
        int digit = digitValue(static_cast<unsigned char>(part.digits[n - 1 - k]));
        if (digit >= part.radix) return false;
        if (k * bits < 32) accumulator |= static_cast<uint32_t>(digit) << (k * bits);
    }
    value = static_cast<double>(static_cast<int32_t>(accumulator));
    return true;
}

bool allDecimalDigits(std::string_view s) {
    for (unsigned char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Adds the terms digit * 10^k of integer digits, each power formed by k
// rounded multiplications, from the last digit (k = 0) to the first. Every
// digit value keeps its own running power, so the cost stays linear.
void addIntegerTerms(double& sum, std::string_view digits) {
    double power[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (size_t i = digits.size(); i-- > 0;) {
        sum = sum + power[digits[i] - '0'];
        for (double& p : power)
            p *= 10.0;
    }
}

// Adds the terms digit * 0.1^k of fraction digits (k = 1 for the first),
// last digit first. Far enough right every term is zero, so only the
// terms before that point are formed.
// 9 * 0.1^k by k rounded multiplications is zero from k = 325 on, so no
// more than 324 terms are ever formed.
constexpr size_t maxFractionTerms = 324;

void addFractionTerms(double& sum, std::string_view digits) {
    double power[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    double terms[maxFractionTerms];
    size_t count = 0;
    for (; count < digits.size() && count < maxFractionTerms; ++count) {
        bool anyLeft = false;
        for (double& p : power)
            anyLeft |= (p *= 0.1) != 0.0;
        if (!anyLeft) break;
        terms[count] = power[digits[count] - '0'];
    }
    while (count-- > 0)
        sum = sum + terms[count];
}

bool readDecimal(std::string_view d, double& value) {
    std::string_view mantissa = d, exponent;
    bool hasExponent = false, negativeExponent = false;
    size_t e = d.find_first_of("eE");
    if (e != std::string_view::npos) {
        hasExponent = true;
        mantissa = d.substr(0, e);
        exponent = d.substr(e + 1);
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negativeExponent = exponent[0] == '-';
            exponent.remove_prefix(1);
        }
    }
    std::string_view integer = mantissa, fraction;
    size_t point = mantissa.find('.');
    if (point != std::string_view::npos) {
        integer = mantissa.substr(0, point);
        fraction = mantissa.substr(point + 1);
    }
    if (!allDecimalDigits(integer) || !allDecimalDigits(fraction) || !allDecimalDigits(exponent))
        return false;
    double sum = 0.0;
    addIntegerTerms(sum, integer);
    addFractionTerms(sum, fraction);
    if (hasExponent) {
        double power = 0.0;
        addIntegerTerms(power, exponent);
        sum = sum * elementary::pow(negativeExponent ? 0.1 : 10.0, power);
    }
    value = sum;
    return true;
}

// A plain integer of up to 15 digits (no leading zero, which would make it
// octal): every term and partial sum of addIntegerTerms is then an integer
// below 2^53 and exact, so the value is the integer itself. Most literals
// people type are such integers.
bool readShortInteger(std::string_view t, double& value) {
    if (t.size() > 15 || (t.size() > 1 && t[0] == '0')) return false;
    int64_t n = 0;
    for (unsigned char c : t) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    value = static_cast<double>(n);
    return true;
}

} // namespace

bool parseNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    if (readShortInteger(text, value)) return true;
    if (equalsIgnoringCase(text, "Pi")) return value = systemPi, true;
    if (equalsIgnoringCase(text, "e")) return value = systemE, true;
    DigitPart part = splitRadix(text);
    if (part.radix == 10) return readDecimal(part.digits, value);
    return readPowerOfTwoRadix(part, value);
}

} // namespace calc
