// The literal model: each rule applied as written.
#include "verification/models/literal_model.h"

#include "mathlib/elementary.h"

#include <cmath>
#include <cstdint>

namespace calc::model {
namespace {

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool isName(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (foldAscii(text[i]) != lowerName[i]) return false;
    return true;
}

struct DigitPart {
    int radix;
    std::string_view digits;
};

// The eight rules in their order; the first that applies wins.
DigitPart radixOf(std::string_view t) {
    char first = t.front(), last = foldAscii(t.back());
    std::string_view all = t, butLast = t.substr(0, t.size() - 1);
    if (t.size() >= 2 && first == '0' && foldAscii(t[1]) == 'x') return {16, t.substr(2)};
    if (last == 'h') return {16, butLast};
    if (first == '$') return {16, t.substr(1)};
    if (last == 'o') return {8, butLast};
    if (last == 'b') return {2, butLast};
    if (last == 'd') return {10, butLast};
    bool pointOrE = t.find('.') != t.npos || t.find('e') != t.npos || t.find('E') != t.npos;
    return {first == '0' && !pointOrE ? 8 : 10, all};
}

int digitValue(char c) {
    char f = foldAscii(c);
    if (c >= '0' && c <= '9') return c - '0';
    return f >= 'a' && f <= 'f' ? f - 'a' + 10 : 99;
}

// Digits of radix 2, 8 or 16 accumulated modulo 2^32 by multiplication:
// the digits that land at bit 32 or above vanish from the sum.
std::optional<double> readPowerOfTwo(DigitPart part) {
    uint32_t value = 0;
    for (char c : part.digits) {
        int d = digitValue(c);
        if (d >= part.radix) return std::nullopt;
        value = value * static_cast<uint32_t>(part.radix) + static_cast<uint32_t>(d);
    }
    return static_cast<double>(static_cast<int32_t>(value));
}

// The digit multiplied k times by `factor`, each product rounded; once the
// term is 0 or infinite it stays so.
double term(int digit, double factor, size_t k) {
    double t = digit;
    for (size_t i = 0; i < k && t != 0.0 && t != INFINITY; ++i)
        t = t * factor;
    return t;
}

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Integer digits: the units digit first, k counted leftwards from 0.
double integerSum(std::string_view digits) {
    double sum = 0.0;
    for (size_t k = 0; k < digits.size(); ++k)
        sum = sum + term(digits[digits.size() - 1 - k] - '0', 10.0, k);
    return sum;
}

std::optional<double> readDecimal(std::string_view d) {
    size_t e = d.find_first_of("eE");
    std::string_view mantissa = d.substr(0, e);
    std::string_view exponent = e == d.npos ? std::string_view() : d.substr(e + 1);
    bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    size_t point = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, point);
    std::string_view fraction =
        point == mantissa.npos ? std::string_view() : mantissa.substr(point + 1);
    if (!allDigits(whole) || !allDigits(fraction) || !allDigits(exponent)) return std::nullopt;
    double sum = integerSum(whole);
    for (size_t k = fraction.size(); k >= 1; --k)
        sum = sum + term(fraction[k - 1] - '0', 0.1, k);
    if (e == d.npos) return sum;
    return sum * elementary::pow(negative ? 0.1 : 10.0, integerSum(exponent));
}

} // namespace

std::optional<double> parseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (isName(text, "pi")) return 3.14159265359;
    if (isName(text, "e")) return 2.7182818284591;
    DigitPart part = radixOf(text);
    return part.radix == 10 ? readDecimal(part.digits) : readPowerOfTwo(part);
}

} // namespace calc::model
