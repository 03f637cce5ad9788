// Tests of the number-literal reader against the literal model.
#include "engine/tokens/number_literal.h"
#include "verification/models/literal_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using calc::parseNumber;

namespace {

struct LiteralCase {
    const char* text;
    double value;
};

const double inf = std::numeric_limits<double>::infinity();

// The reader's value of `text`, and the rules' model's: both must read it
// as `value`.
void expectReads(const std::string& text, double value) {
    double v = -12345.0;
    EXPECT_TRUE(parseNumber(text, v)) << text;
    EXPECT_EQ(v, value) << text;
    std::optional<double> m = calc::model::parseNumber(text);
    ASSERT_TRUE(m.has_value()) << "model, " << text;
    EXPECT_EQ(*m, value) << "model, " << text;
}

} // namespace

TEST(NumberLiteral, Reads) {
    const LiteralCase cases[] = {
        {"Pi", 3.14159265359}, {"PI", 3.14159265359}, {"pi", 3.14159265359}, {"pI", 3.14159265359},
        {"e", 2.7182818284591}, {"E", 2.7182818284591},
        {"0x1F", 31}, {"0X1f", 31}, {"1Fh", 31}, {"1fH", 31}, {"$1F", 31},
        {"0x", 0}, {"$", 0}, {"h", 0}, {"o", 0}, {"b", 0}, {"d", 0},
        {"0x1b", 27}, {"$1b", 27}, {"1Eh", 30}, {"0x12d", 301},
        {"FFFFFFFFh", -1}, {"80000000h", -2147483648.0}, {"100000000h", 0},
        {"123456789h", 591751049}, {"37777777777o", -1}, {"40000000000o", 0},
        {"17o", 15}, {"17O", 15}, {"017", 15}, {"0", 0}, {"012", 10}, {"08.5", 8.5},
        {"101b", 5}, {"0101b", 5},
        {"11111111111111111111111111111111b", -1},
        {"111111111111111111111111111111111b", -1},
        {"12d", 12}, {"012d", 12}, {"1.5d", 1.5},
        {"1.5e3", 1500}, {"1.5E3", 1500}, {"1.5e+3", 1500}, {"15e-1", 1.5},
        {"0.25", 0.25}, {"0e3", 0}, {".", 0}, {".5", 0.5}, {"5.", 5},
        {"e5", 0}, {"1e", 1}, {"1e+", 1}, {"1e-", 1},
        {"1e400", inf}, {"1e-400", 0},
    };
    for (const LiteralCase& c : cases)
        expectReads(c.text, c.value);
}

// The value is the sum of individually rounded terms, not the nearest double.
TEST(NumberLiteral, SumsRoundedTerms) {
    const LiteralCase cases[] = {
        {"0.3", 0.30000000000000004},
        {"0.7", 0.7000000000000001},
        {"1e-3", 0.0010000000000000002},
    };
    for (const LiteralCase& c : cases)
        expectReads(c.text, c.value);
    double v = 0;
    ASSERT_TRUE(parseNumber("0.3", v));
    EXPECT_NE(v, 0.3);
}

// Plain integers short enough to be read exactly, and longer ones whose
// sum of rounded terms is not the nearest double; fractions reaching the
// subnormal range, where the terms stop.
TEST(NumberLiteral, IntegersAndFractionsAtTheirLimits) {
    const LiteralCase cases[] = {
        {"7", 7},
        {"999999999999999", 999999999999999.0},
        {"123456789012345", 123456789012345.0},
        {"49851909084352779", 4.985190908435278e+16}, // nearest: 4.9851909084352776e+16
        {"391499789832389083", 3.914997898323891e+17},
        {"012345670", 2739128.0}, // a leading zero makes it octal
    };
    for (const LiteralCase& c : cases)
        expectReads(c.text, c.value);
    struct FractionCase {
        int zeros; // after the point, before the digits
        const char* digits;
        double value;
    };
    const FractionCase fractions[] = {
        {323, "9", 1e-323}, // the 324th term, the last one formed
        {322, "99", 1e-322},
        {324, "9", 0.0}, // the 325th term is never formed
        {0, "25", 0.25},
    };
    for (const FractionCase& c : fractions)
        expectReads("0." + std::string(c.zeros, '0') + c.digits, c.value);
}

TEST(NumberLiteral, Rejects) {
    for (const char* text : {"2Pi", "Pie", "0x12h", "$12h", "018", "19o", "0b101", "102b",
                             "G23456789h", "1.2.3", "1e2.5", "1e2e3", "1e+-5", "0x1E-5", "abc",
                             "=0", "1\t", "\xD0\xF3", "12\x80"}) {
        double v = 42.0;
        EXPECT_FALSE(parseNumber(text, v)) << text;
        EXPECT_EQ(v, 42.0) << "a failed reading must leave the value alone: " << text;
        EXPECT_FALSE(calc::model::parseNumber(text).has_value()) << "model, " << text;
    }
    // The tokenizer never hands over an empty text; the model refuses one.
    EXPECT_FALSE(calc::model::parseNumber("").has_value());
}

TEST(NumberLiteral, ZeroTimesInfinityIsNotANumber) {
    double v = 0;
    ASSERT_TRUE(parseNumber("0e400", v));
    EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(std::isnan(*calc::model::parseNumber("0e400")));
}

// A million digits must not cost a million squared multiplications.
TEST(NumberLiteral, LongDigitStrings) {
    double v = 0;
    ASSERT_TRUE(parseNumber(std::string(1000000, '7'), v));
    EXPECT_EQ(v, inf);
    ASSERT_TRUE(parseNumber("0." + std::string(1000000, '0') + "1", v));
    EXPECT_EQ(v, 0.0);
    ASSERT_TRUE(parseNumber("1" + std::string(300, '0'), v));
    EXPECT_GT(v, 9.9e299);
    EXPECT_FALSE(parseNumber(std::string(1000000, '1') + "x", v));
}
