// Tests of the formatter against the format model.
#include "present/format.h"
#include "verification/models/format_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace calc;

namespace {

// "Переполнение" in Windows-1251.
const std::string overflow = "\xCF\xE5\xF0\xE5\xEF\xEE\xEB\xED\xE5\xED\xE8\xE5";

// The formatter's text; with the whole buffer, a finite value's text must
// also be the one the rules' model gives, so every row below checks both.
std::string format(double v, int mode, int size = 400) {
    char buffer[400];
    std::memset(buffer, '#', sizeof buffer);
    int n = formatValue(v, mode, buffer, size);
    std::string text(buffer);
    EXPECT_EQ(n, static_cast<int>(text.size())) << v << " mode " << mode;
    if (size == 400 && std::isfinite(v)) {
        EXPECT_EQ(model::formatValue(v, mode), text) << "model, " << v << " mode " << mode;
    }
    return text;
}

struct Row {
    double value;
    const char* dec;
    std::string hex, oct, bin;
    const char* exp;
    std::string integer;
};

std::string ones(int n) { return std::string(n, '1'); }

} // namespace

TEST(Format, TableOfModes) {
    const Row rows[] = {
        {0.0, "0", "0", "0", "0", "0.00000000000000000E+000", "0"},
        {-0.0, "0", "0", "0", "0", "0.00000000000000000E+000", "0"},
        {-1, "-1", "FFFFFFFF", "37777777777", ones(32), "-1.00000000000000000E+000", "-1"},
        {0.5, "0.5", "1", "1", "1", "5.00000000000000000E-001", "1"},
        {-0.5, "-0.5", "0", "0", "0", "-5.00000000000000000E-001", "0"},
        {0.4, "0.4", "1", "1", "1", "4.00000000000000020E-001", "1"},
        {2.4, "2.399999999999", "2", "2", "10", "2.39999999999999990E+000", "2"},
        {2.41, "2.41", "3", "3", "11", "2.41000000000000010E+000", "3"},
        {-2.5, "-2.5", "FFFFFFFE", "37777777776", ones(31) + "0", "-2.50000000000000000E+000",
         "-2"},
        {0.3, "0.3", "0", "0", "0", "2.99999999999999990E-001", "0"},
        {1.0 / 3, "0.333333333333", "0", "0", "0", "3.33333333333333310E-001", "0"},
        {2.0 / 3, "0.666666666666", "1", "1", "1", "6.66666666666666630E-001", "1"},
        {1e-12, "0", "0", "0", "0", "9.99999999999999980E-013", "0"},
        {1.5e-12, "0.000000000001", "0", "0", "0", "1.50000000000000010E-012", "0"},
        {-1e-13, "-0", "0", "0", "0", "-1.00000000000000000E-013", "0"},
        {123.456, "123.456", "7C", "174", "1111100", "1.23456000000000000E+002", "124"},
        {2147483646.5, "2147483646.5", "7FFFFFFF", "17777777777", ones(31),
         "2.14748364650000000E+009", "2147483647"},
        {2147483647.4, "2147483647.400000095367", overflow, overflow, overflow,
         "2.14748364740000010E+009", overflow},
        {-2147483648.9, "-2147483648.900000095367", "80000000", "20000000000",
         "1" + std::string(31, '0'), "-2.14748364890000010E+009", "-2147483648"},
        {-2147483649.0, "-2147483649", overflow, overflow, overflow, "-2.14748364900000000E+009",
         overflow},
        {std::ldexp(1.0, 60), "1152921504606847000", overflow, overflow, overflow,
         "1.15292150460684700E+018", overflow},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(format(r.value, ModeDec), r.dec) << r.value;
        EXPECT_EQ(format(r.value, ModeHex), r.hex) << r.value;
        EXPECT_EQ(format(r.value, ModeOct), r.oct) << r.value;
        EXPECT_EQ(format(r.value, ModeBin), r.bin) << r.value;
        EXPECT_EQ(format(r.value, ModeExp), r.exp) << r.value;
        EXPECT_EQ(format(r.value, ModeInteger), r.integer) << r.value;
    }
}

// 17 significant digits, ties on the exact 18th digit rounded up.
TEST(Format, ExponentFormRoundsExactDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1 + std::ldexp(1.0, -17), "1.00000762939453130E+000"},
        {2.675, "2.67499999999999980E+000"},
        {std::numeric_limits<double>::max(), "1.79769313486231570E+308"},
        {-std::numeric_limits<double>::max(), "-1.79769313486231570E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841246540E-324"},
        {std::numeric_limits<double>::min(), "2.22507385850720140E-308"},
        {1e23, "9.99999999999999920E+022"},
        {1e100, "1.00000000000000000E+100"},
        {0.1, "1.00000000000000010E-001"},
        {-2.0682310711021444e-13, "-2.06823107110214440E-013"},
    };
    for (const auto& c : cases) {
        std::string text = format(c.value, ModeExp);
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(text.size(), c.value < 0 ? 25u : 24u);
    }
}

TEST(Format, DecimalForms) {
    EXPECT_EQ(format(2.675, ModeDec), "2.674999999999");
    EXPECT_EQ(format(-1.5e-12, ModeDec), "-0.000000000001");
    EXPECT_EQ(format(1e17, ModeDec), "100000000000000000");
    EXPECT_EQ(format(123456789012345678.0, ModeDec), "123456789012345680");
    std::string longest = format(-std::numeric_limits<double>::max(), ModeDec);
    EXPECT_EQ(longest.size(), 310u);
    EXPECT_EQ(longest.substr(0, 18), "-17976931348623157");
    EXPECT_EQ(longest.find_first_not_of('0', 18), std::string::npos);
}

TEST(Format, RoundForInteger) {
    const struct {
        double value, rounded;
    } cases[] = {{2.41, 3}, {2.5, 3}, {0.45, 1}, {2.4, 2}, {0.4, 1}, {-2.5, -2},
                 {-2.7, -2}, {-0.7, 0}, {3, 3}, {0.4000000000000001, 1}};
    for (auto c : cases) EXPECT_EQ(roundForInteger(c.value), c.rounded) << c.value;
    EXPECT_TRUE(std::signbit(roundForInteger(-0.7)));
}

TEST(Format, BadModesAndSmallBuffers) {
    char buffer[8] = "keep";
    EXPECT_EQ(formatValue(1.0, 6, buffer, sizeof buffer), 0);
    EXPECT_EQ(formatValue(1.0, -1, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(format(-1, ModeBin, 9), "11111111");
    EXPECT_EQ(format(1.0 / 3, ModeExp, 5), "3.33");
    EXPECT_EQ(formatValue(1.0, ModeDec, buffer, 0), 0);
}

TEST(Format, NonFiniteValuesShowTheOverflowText) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        for (int mode = ModeInteger; mode <= ModeExp; ++mode) EXPECT_EQ(format(v, mode), overflow);
}
