// The format model: the result lines' texts from glibc's exact digits.
#include "verification/models/format_model.h"

#include "present/texts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace calc::model {
namespace {

std::string printed(const char* format, double v) {
    char text[1200];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Rounds a string of decimal digits to its first `keep` digits, half up on
// the next one; a carry out of the first digit makes the result one longer.
std::string roundHalfUp(std::string digits, size_t keep, bool& carried) {
    carried = false;
    if (digits.size() <= keep) return digits;
    bool up = digits[keep] >= '5';
    digits.resize(keep);
    for (size_t i = keep; up && i-- > 0;) {
        up = digits[i] == '9';
        digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (up) digits.insert(digits.begin(), '1'), carried = true;
    return digits;
}

// The integer modes round up when ten times the fraction, exactly, exceeds 4.
double roundedForInteger(double value) {
    double whole;
    double fraction = std::modf(value, &whole);
    return std::fma(fraction, 10.0, -4.0) > 0.0 ? whole + 1.0 : whole;
}

std::string binary(uint32_t bits) {
    std::string s;
    for (int b = 31; b >= 0; --b)
        if (!s.empty() || (bits >> b & 1) != 0) s += (bits >> b & 1) != 0 ? '1' : '0';
    return s.empty() ? "0" : s;
}

std::string integerForm(double value, int mode) {
    double r = roundedForInteger(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return overflowText;
    int32_t n = static_cast<int32_t>(r);
    char text[16];
    const char* format = mode == 0 ? "%d" : mode == 2 ? "%X" : "%o";
    if (mode == 4) return binary(static_cast<uint32_t>(n));
    std::snprintf(text, sizeof text, format, mode == 0 ? n : static_cast<unsigned>(n));
    return text;
}

// "%0.0f" of a runtime that keeps 17 significant digits and writes zeros after.
std::string wholeNumber(double whole) {
    std::string digits = printed("%.0f", std::fabs(whole));
    size_t length = digits.size();
    bool carried;
    digits = roundHalfUp(digits, 17, carried);
    digits.append(length + (carried ? 1 : 0) - digits.size(), '0');
    return digits;
}

std::string decForm(double value) {
    double whole;
    std::modf(value, &whole);
    std::string text = value < 0 ? "-" : "";
    text += value < 0 && whole == 0.0 ? "0" : wholeNumber(whole);
    std::string fraction;
    double r = std::fabs(value);
    for (int i = 0; i < 12; ++i) {
        double p = (r - std::trunc(r)) * 10.0;
        fraction += static_cast<char>('0' + static_cast<int>(std::trunc(p)));
        r = p;
    }
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? text : text + "." + fraction;
}

std::string expForm(double value) {
    if (value == 0.0) return "0.00000000000000000E+000";
    std::string exact = printed("%.780e", std::fabs(value));
    size_t e = exact.find('e');
    int exponent = std::atoi(exact.c_str() + e + 1);
    bool carried;
    std::string digits = roundHalfUp(exact.substr(0, 1) + exact.substr(2, e - 2), 17, carried);
    if (carried) digits.pop_back(), ++exponent;
    char text[40];
    std::snprintf(text, sizeof text, "%s%c.%s0E%c%03d", value < 0 ? "-" : "", digits[0],
                  digits.c_str() + 1, exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

} // namespace

std::string formatValue(double value, int mode) {
    switch (mode) {
    case 1: return decForm(value);
    case 5: return expForm(value);
    default: return integerForm(value, mode);
    }
}

} // namespace calc::model
