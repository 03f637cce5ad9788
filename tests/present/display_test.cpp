// Tests of the five result lines of an input.
#include "present/display.h"

#include "engine/expression.h"
#include "present/texts.h"

#include <gtest/gtest.h>

using namespace calc;

namespace {

ResultLines linesOf(const char* input) {
    Expression e;
    return computeResultLines(e, input);
}

void expectAllLines(const ResultLines& lines, const std::string& text) {
    for (const std::string& line : lines.text) EXPECT_EQ(line, text);
}

} // namespace

TEST(Display, EmptyInputShowsZero) {
    for (const char* input : {"", "   "}) {
        ResultLines lines = linesOf(input);
        EXPECT_EQ(lines.error, 0);
        EXPECT_EQ(lines.text[0], "0");
        EXPECT_EQ(lines.text[3], "0");
        EXPECT_EQ(lines.text[4], "0.00000000000000000E+000");
    }
}

TEST(Display, EachErrorCodeShowsItsMessageInAllLines) {
    const struct {
        const char* input;
        int error;
    } cases[] = {{"abc", 1}, {"1/0", 2}, {"(1", 3}, {"1e308*10", 4}, {"Ln(0)", 5}};
    for (auto c : cases) {
        ResultLines lines = linesOf(c.input);
        EXPECT_EQ(lines.error, c.error) << c.input;
        expectAllLines(lines, errorMessages[c.error - 1]);
    }
}

TEST(Display, TriggerNamesShowTheHiddenMessage) {
    for (const char* name : triggerNames) {
        std::string lower, upper;
        for (char c : std::string(name)) {
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        for (const std::string& input : {std::string(name), lower, upper})
            expectAllLines(linesOf(input.c_str()), hiddenMessage());
        expectAllLines(linesOf((" " + std::string(name)).c_str()), errorMessages[0]);
        expectAllLines(linesOf((std::string(name) + " ").c_str()), errorMessages[0]);
    }
}

TEST(Display, OverflowInTheIntegerLinesOnly) {
    ResultLines lines = linesOf("2147483648");
    EXPECT_EQ(lines.error, 0);
    EXPECT_EQ(lines.text[0], "2147483648");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines.text[i], overflowText);
    EXPECT_EQ(lines.text[4], "2.14748364800000000E+009");
}

TEST(Display, ASuccessAfterAFailureShowsOnlyTheValue) {
    Expression e;
    computeResultLines(e, "1/0");
    ResultLines lines = computeResultLines(e, "0x1F");
    EXPECT_EQ(lines.error, 0);
    EXPECT_EQ(lines.text[0], "31");
    EXPECT_EQ(lines.text[1], "1F");
    EXPECT_EQ(lines.text[2], "37");
    EXPECT_EQ(lines.text[3], "11111");
    EXPECT_EQ(lines.text[4], "3.10000000000000000E+001");
}
