// The table of bad inputs and the checks of what the calculator must make of them.
#include "tests/cli/bad_inputs.h"

#include "engine/expression.h"
#include "present/codepage.h"
#include "present/display.h"
#include "present/texts.h"
#include "tests/support/repeat.h"
#include "verification/models/line_forms.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace calc::bad_inputs {
namespace {

constexpr size_t megabyte = 1 << 20;

Outcome value(const std::string& dec) {
    return {NoError, dec};
}
Outcome failure(int error) {
    return {error, ""};
}

// A megabyte of bytes from a fixed seed, every value but line feed and
// carriage return, which would end a line read by calc-cli.
std::string randomBytes() {
    // The standard fixes this generator's sequence for a given seed, so each call builds the same
    // bytes. The test's table and the one cliOutputProblems builds for itself must agree.
    std::mt19937 random(20240521);
    std::string s;
    while (s.size() < megabyte) {
        char c = static_cast<char>(random() & 0xFF);
        if (c != '\n' && c != '\r') s += c;
    }
    return s;
}

std::string hexByte(int b) {
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", b);
    return name;
}

// Empty and blank texts, and a megabyte of one character or of noise.
void addSizes(std::vector<BadInput>& t) {
    t.push_back({"empty", "", value("0")});
    t.push_back({"blanks only", "     ", value("0")});
    t.push_back({"1 MB of blanks", repeat(" ", megabyte), value("0")});
    t.push_back({"1 MB of (", repeat("(", megabyte), failure(BracketError)});
    t.push_back({"1 MB of )", repeat(")", megabyte), failure(BracketError)});
    t.push_back({"1 MB of ,", repeat(",", megabyte), failure(ExpressionError)});
    // A decimal literal must fit a double, about 1.8e308 at most, and 310 digits already exceed
    // it.
    t.push_back({"1 MB of the digit 1", repeat("1", megabyte), failure(Overflow)});
    t.push_back({"1 MB of the digit 0 (octal)", repeat("0", megabyte), value("0")});
    t.push_back(
        {"1 MB of the digits 1 to 0", repeat("1234567890", megabyte / 10), failure(Overflow)});
    t.push_back({"1 MB of random bytes", randomBytes(), failure(ExpressionError)});
}

// Bytes outside ASCII are never digits or names, alone or in UTF-8 shapes;
// a zero byte is just another character that no literal holds.
void addBytes(std::vector<BadInput>& t) {
    std::string all;
    // The counter is an int so that it can reach 256 and end the loop; an eight-bit one would wrap
    // from 0xFF to 0.
    for (int b = 0x80; b <= 0xFF; ++b) {
        all += static_cast<char>(b);
        t.push_back(
            {"byte " + hexByte(b), std::string(1, static_cast<char>(b)), failure(ExpressionError)});
    }
    t.push_back({"bytes 0x80 to 0xFF", all, failure(ExpressionError)});
    t.push_back({"a zero byte", std::string(1, '\0'), failure(ExpressionError)});
    // The literal is split so that the 2 is not read as part of the octal escape, and the length 4
    // keeps what follows the zero byte: without it the text would end at "1+".
    t.push_back({"a zero byte inside",
                 std::string("1+\0"
                             "2",
                             4),
                 failure(ExpressionError)});
    t.push_back({"a zero byte after a value", std::string("12\0", 3), failure(ExpressionError)});
    t.push_back({"UTF-8 cut short", "1+\xD0", failure(ExpressionError)});
    t.push_back({"UTF-8 overlong", "\xC0\xAF", failure(ExpressionError)});
    t.push_back({"UTF-8 surrogate", "\xED\xA0\x80", failure(ExpressionError)});
    t.push_back({"UTF-8 beyond U+10FFFF", "\xF4\x90\x80\x80", failure(ExpressionError)});
    t.push_back({"Cyrillic in UTF-8", "\xD0\x9F\xD0\xB8", failure(ExpressionError)});
}

// Literals of a million digits in every radix, and the double's edges.
void addLiterals(std::vector<BadInput>& t) {
    const size_t million = 1000000;
    // Twelve decimals are expected, cut and not rounded: rounding would make the last digit a 6.
    t.push_back(
        {"a million fraction digits", "1." + repeat("5", million), value("1.555555555555")});
    t.push_back(
        {"a 1 a million places after the point", "0." + repeat("0", million) + "1", value("0")});
    t.push_back(
        {"an exponent of a million digits", "1e" + repeat("0", million) + "1", value("10")});
    t.push_back({"an exponent of a million nines", "1e" + repeat("9", million), failure(Overflow)});
    t.push_back({"zero times a huge power", "0e" + repeat("9", million), failure(Overflow)});
    // Surplus digits in these three radices are expected to raise no overflow, unlike decimal
    // ones: with every bit set, a two's complement integer is -1.
    t.push_back({"a million hexadecimal digits", "0x" + repeat("F", million), value("-1")});
    t.push_back({"a million octal digits", repeat("7", million) + "o", value("-1")});
    t.push_back({"a million binary digits", repeat("1", million) + "b", value("-1")});
    t.push_back({"1e308*10", "1e308*10", failure(Overflow)});
    t.push_back({"1e400", "1e400", failure(Overflow)});
    t.push_back({"0e400", "0e400", failure(Overflow)});
    t.push_back({"1e-400", "1e-400", value("0")});
    t.push_back({"-0", "-0", value("0")});
    // In IEEE arithmetic 0 * -1 is -0.0, and the Dec line must show it without the sign.
    t.push_back({"negative zero", "0*(0-1)", value("0")});
}

// Integral bounds so far apart that their difference overflows.
void addIntegrals(std::vector<BadInput>& t) {
    // The width is 1e308 + 1e308 = 2e308, above the largest double, so Overflow is expected even
    // for x, whose integral over symmetric bounds is mathematically 0.
    t.push_back({"Integral over the doubles, x", "Integral(-1e308,1e308,x)", failure(Overflow)});
    t.push_back({"Integral over the doubles, 1", "Integral(-1e308,1e308,1)", failure(Overflow)});
    t.push_back(
        {"Integral over the doubles, swapped", "Integral(1e308,-1e308,1)", failure(Overflow)});
    // Here the width fits a double, but the result, about 5e615, does not.
    t.push_back({"Integral of x to 1e308", "Integral(0,1e308,x)", failure(Overflow)});
    t.push_back({"Integral over a tiny interval", "Integral(0,1e-300,1)", value("0")});
    t.push_back({"Derived where the square overflows", "Derived(1e308,x*x)", failure(Overflow)});
}

// The trigger names match only whole, in any letter case, blanks included.
void addTriggerNames(std::vector<BadInput>& t) {
    for (const char* name : triggerNames) {
        std::string n = name, lower, tabbed = n;
        for (char c : n)
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        size_t blank = n.find(' ');
        // Each trigger name must contain a blank: without one, find returns npos and this would
        // index outside the string.
        tabbed[blank] = '\t';
        std::string first = n.substr(0, blank), second = n.substr(blank + 1);
        // A hidden row has the same error code as a near miss; only the third field, checked
        // against the message text, tells them apart.
        t.push_back({"trigger name " + n, n, {ExpressionError, "", true}});
        t.push_back({"trigger name in lower case", lower, {ExpressionError, "", true}});
        // For a name "Ab Cd" the misses are a blank in front, a blank behind, two blanks between,
        // "AbCd", and a tab between.
        for (const std::string& miss :
             {std::string(" ") + n, n + " ", first + "  " + second, first + second, tabbed})
            t.push_back({"near miss '" + miss + "'", miss, failure(ExpressionError)});
    }
}

// Deep and wide texts, each with its exact result: evaluation has no depth
// bound.
void addDeep(std::vector<BadInput>& t) {
    // Grouped from the left this is 1 - 50,000 = -49,999; grouping from the right would give 1, so
    // the row checks the order as well as the depth.
    t.push_back({"a chain of 50,000 minus signs", repeat("1-", 50000) + "1", value("-49999")});
    t.push_back(
        {"100,000 nested brackets", repeat("(", 100000) + "1" + repeat(")", 100000), value("1")});
    t.push_back({"100,000 ~ before 5", repeat("~", 100000) + "5", failure(ParameterError)});
    t.push_back({"5 and 100,000 !", std::string("5") + repeat("!", 100000), failure(Overflow)});
    t.push_back({"Sum of 10,001 arguments", std::string("Sum(") + repeat("1,", 10000) + "1)",
                 value("10001")});
    // 10,000 commas separate 10,001 empty arguments, each expected to count as 0.
    t.push_back({"Sum of 10,001 empty arguments", std::string("Sum(") + repeat(",", 10000) + ")",
                 value("0")});
}

// The error code whose message the lines show; 1 for the hidden message,
// which only texts the engine rejects can show.
int errorShown(const std::string& firstLine) {
    // Codes start at 1 and the message array at 0. A line that matches no message counts as a
    // value, so a garbled message surfaces in outcomeProblem as a wrong error code or a malformed
    // line.
    for (int code = 1; code <= 5; ++code)
        if (firstLine == errorMessages[code - 1]) return code;
    return firstLine == hiddenMessage() ? ExpressionError : NoError;
}

} // namespace

// The order of the rows is part of the contract: cliOutputProblems pairs the output blocks with
// them by position alone.
std::vector<BadInput> badInputs() {
    std::vector<BadInput> t;
    addSizes(t);
    addBytes(t);
    addLiterals(t);
    addIntegrals(t);
    addTriggerNames(t);
    addDeep(t);
    return t;
}

std::string outcomeProblem(const BadInput& input, const ResultLines& lines) {
    // The general form of the lines is checked first, then the error code, then the text; only the
    // first difference is reported. Since the codes are equal past the second check, the later
    // ones need to look only at the expected code.
    std::string problem = forms::linesProblem(lines, input.text);
    if (!problem.empty()) return problem;
    const Outcome& e = input.expected;
    if (lines.error != e.error)
        return "error " + std::to_string(lines.error) + ", expected " + std::to_string(e.error);
    if (e.error == NoError && lines.text[0] != e.dec)
        return "Dec line '" + lines.text[0] + "', expected '" + e.dec + "'";
    // Compares both ways: a hidden message that is absent is a problem, and so is one shown for a
    // plain error.
    if (e.error != NoError && (lines.text[0] == hiddenMessage()) != e.hidden)
        return e.hidden ? "no hidden message" : "the hidden message";
    return "";
}

// Rebuilds a ResultLines from each printed block so that outcomeProblem can judge it just as it
// judges a result computed in-process. The position `at` runs through the whole output and is
// never reset, so a missing or extra line also shifts the blocks after it.
std::vector<std::string> cliOutputProblems(const std::string& output) {
    std::vector<BadInput> table = badInputs();
    std::vector<std::string> problems;
    size_t at = 0;
    for (const BadInput& input : table) {
        ResultLines lines;
        for (std::string& text : lines.text) {
            size_t end = output.find('\n', at);
            // Output that ends early stops the check, since the remaining rows have nothing to be
            // compared with; problems found so far are returned too.
            if (end == std::string::npos)
                return problems.push_back(input.name + ": no output"), problems;
            // calc-cli prints UTF-8, while the messages and the line checks work on Windows-1251.
            text = utf8ToCp1251(std::string_view(output).substr(at, end - at));
            at = end + 1;
        }
        // The last block has no empty line after it, so at the end of the output nothing is
        // skipped.
        at += at < output.size() && output[at] == '\n' ? 1 : 0; // the empty line between blocks
        // Raw output carries no error code; it is recovered from the first of the block's lines.
        lines.error = errorShown(lines.text[0]);
        std::string problem = outcomeProblem(input, lines);
        if (!problem.empty()) problems.push_back(input.name + ": " + problem);
    }
    if (at != output.size()) problems.push_back("more output than the table has blocks");
    return problems;
}

} // namespace calc::bad_inputs
