// The shapes a result line and a set of five lines may have.
#include "verification/models/line_forms.h"

#include "present/display.h"
#include "present/format.h"
#include "present/texts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace calc::forms {
namespace {

constexpr std::string_view zeroExp = "0.00000000000000000E+000";

bool isDigitOf(char c, int radix) {
    if (c >= '0' && c <= '9') return c - '0' < radix;
    return radix == 16 && c >= 'A' && c <= 'F';
}

// Length of the run of `radix` digits that starts at `from`.
size_t digitRun(std::string_view t, size_t from, int radix) {
    size_t i = from;
    while (i < t.size() && isDigitOf(t[i], radix))
        ++i;
    return i - from;
}

// The integer modes' digits: radix, most digits, and the highest first digit
// that still fits in 32 bits when all of them are used.
struct IntegerShape {
    int radix;
    size_t maxDigits;
    char maxFirst;
};

IntegerShape integerShape(int mode) {
    switch (mode) {
    case ModeHex: return {16, 8, 'F'};
    case ModeOct: return {8, 11, '3'};
    case ModeBin: return {2, 32, '1'};
    default: return {10, 10, '2'};
    }
}

// Modes 0, 2, 3 and 4: digits without leading zeros, or the overflow text.
std::string integerProblem(int mode, std::string_view t) {
    if (t == overflowText) return "";
    IntegerShape shape = integerShape(mode);
    size_t start = mode == ModeInteger && !t.empty() && t[0] == '-' ? 1 : 0;
    size_t n = digitRun(t, start, shape.radix);
    if (n == 0 || start + n != t.size()) return "not only digits of its radix";
    if (n > 1 && t[start] == '0') return "a leading zero";
    if (n > shape.maxDigits || (n == shape.maxDigits && t[start] > shape.maxFirst))
        return "more than 32 bits";
    if (mode != ModeInteger) return "";
    long long v = std::strtoll(std::string(t).c_str(), nullptr, 10);
    if (v < INT32_MIN || v > INT32_MAX) return "outside the signed 32-bit range";
    return start == 1 && v == 0 ? "a negative zero" : "";
}

// The integer text: beyond its 17th significant digit the runtime writes zeros.
std::string decIntegerProblem(std::string_view digits) {
    if (digits.empty()) return "no integer digits";
    if (digits.size() > 1 && digits[0] == '0') return "a leading zero";
    if (digits.size() > 309) return "more than 309 integer digits";
    for (size_t k = 17; k < digits.size(); ++k)
        if (digits[k] != '0') return "a non-zero digit after the 17th";
    return "";
}

// Mode 1: optional minus, integer digits, then at most twelve truncated
// fraction digits without trailing zeros.
std::string decProblem(std::string_view t) {
    size_t start = !t.empty() && t[0] == '-' ? 1 : 0;
    size_t n = digitRun(t, start, 10);
    std::string problem = decIntegerProblem(t.substr(start, n));
    if (!problem.empty() || start + n == t.size()) return problem;
    if (t[start + n] != '.') return "a character that is neither digit nor point";
    if (n >= 17) return "a fraction after an integer of 17 or more digits";
    std::string_view fraction = t.substr(start + n + 1);
    if (fraction.empty() || fraction.size() > 12) return "not 1 to 12 fraction digits";
    if (digitRun(fraction, 0, 10) != fraction.size()) return "a non-digit in the fraction";
    return fraction.back() == '0' ? "a trailing zero" : "";
}

// Mode 5: d.ddddddddddddddddd0E±ddd, the exponent within the double range.
std::string expProblem(std::string_view t) {
    if (t == zeroExp) return "";
    std::string_view m = t.substr(!t.empty() && t[0] == '-' ? 1 : 0);
    if (m.size() != 24) return "not 24 characters after the sign";
    bool shape = m[0] >= '1' && m[0] <= '9' && m[1] == '.' && digitRun(m, 2, 10) == 17 &&
                 m[18] == '0' && m[19] == 'E' && (m[20] == '+' || m[20] == '-') &&
                 digitRun(m, 21, 10) == 3;
    if (!shape) return "not of the shape d.ddddddddddddddddd0E+ddd";
    int e = std::atoi(std::string(m.substr(21)).c_str());
    if (m[20] == '-' && e == 0) return "the exponent -000";
    if (e > (m[20] == '+' ? 308 : 324)) return "an exponent beyond the double range";
    return "";
}

std::string messageProblem(const ResultLines& lines, std::string_view input) {
    if (lines.error < 1 || lines.error > 5) return "an error code outside 1 to 5";
    std::string expected =
        isTriggerName(input) ? hiddenMessage() : errorMessages[lines.error - 1];
    for (int i = 0; i < resultLineCount; ++i)
        if (lines.text[i] != expected)
            return "line " + std::to_string(i + 1) + " is not the message of the error code";
    return "";
}

// The values the integer lines may hold, from the Dec text: a negative value
// goes toward zero, a positive one up when its fraction is above 0.4. The
// fraction digits decide that, except a lone 4, whose value may lie a hair
// below or above two fifths.
void roundingCandidates(std::string_view dec, double candidates[2]) {
    size_t point = dec.find('.');
    double whole = std::strtod(std::string(dec.substr(0, point)).c_str(), nullptr);
    std::string_view fraction = point == std::string_view::npos ? "" : dec.substr(point + 1);
    bool up =
        !fraction.empty() && (fraction[0] > '4' || (fraction[0] == '4' && fraction.size() > 1));
    bool either = fraction == "4";
    bool negative = dec[0] == '-';
    candidates[0] = !negative && up ? whole + 1.0 : whole;
    candidates[1] = !negative && (up || either) ? whole + 1.0 : whole;
}

bool fitsInt32(double v) {
    return v >= -2147483648.0 && v <= 2147483647.0;
}

// Hex, Oct and Bin show one 32-bit integer, the one the Dec text rounds to.
std::string integerLinesProblem(const ResultLines& lines) {
    bool over = lines.text[1] == overflowText;
    if ((lines.text[2] == overflowText) != over || (lines.text[3] == overflowText) != over)
        return "the integer lines disagree about the overflow";
    double c[2];
    roundingCandidates(lines.text[0], c);
    if (over) return fitsInt32(c[0]) && fitsInt32(c[1]) ? "an overflow of a small value" : "";
    unsigned long hex = std::strtoul(lines.text[1].c_str(), nullptr, 16);
    if (hex != std::strtoul(lines.text[2].c_str(), nullptr, 8) ||
        hex != std::strtoul(lines.text[3].c_str(), nullptr, 2))
        return "Hex, Oct and Bin show different numbers";
    double n = static_cast<int32_t>(static_cast<uint32_t>(hex));
    return n == c[0] || n == c[1] ? "" : "the integer lines do not round the Dec value";
}

// Dec (twelve truncated decimals) and Exp (17 significant digits) show
// the same value.
std::string decExpProblem(const ResultLines& lines) {
    const std::string &dec = lines.text[0], &exp = lines.text[4];
    if ((dec[0] == '-') != (exp[0] == '-')) return "Dec and Exp differ in sign";
    double d = std::strtod(dec.c_str(), nullptr), x = std::strtod(exp.c_str(), nullptr);
    if (std::fabs(d - x) > 2e-12 + 1e-15 * std::fabs(x)) return "Dec and Exp differ in value";
    return "";
}

std::string valueProblem(const ResultLines& lines, std::string_view input) {
    if (isTriggerName(input)) return "a trigger name evaluated without error";
    for (int i = 0; i < resultLineCount; ++i) {
        std::string problem = formProblem(ModeDec + i, lines.text[i]);
        if (!problem.empty()) return "line " + std::to_string(i + 1) + ": " + problem;
    }
    std::string problem = integerLinesProblem(lines);
    return problem.empty() ? decExpProblem(lines) : problem;
}

} // namespace

std::string formProblem(int mode, std::string_view text) {
    switch (mode) {
    case ModeDec: return decProblem(text);
    case ModeExp: return expProblem(text);
    case ModeInteger:
    case ModeHex:
    case ModeOct:
    case ModeBin: return integerProblem(mode, text);
    default: return "no such mode";
    }
}

std::string linesProblem(const ResultLines& lines, std::string_view input) {
    return lines.error != 0 ? messageProblem(lines, input) : valueProblem(lines, input);
}

} // namespace calc::forms
