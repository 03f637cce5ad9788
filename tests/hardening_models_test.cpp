// The models the fuzz targets compare against give the rules' own examples.

#include "format_model.h"
#include "help_path_model.h"
#include "literal_model.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace calc;

TEST(Models, LiteralsOfTheRules) {
    const struct {
        const char* text;
        double value;
    } values[] = {
        {"Pi", 3.14159265359},
        {"pI", 3.14159265359},
        {"E", 2.7182818284591},
        {"0x1F", 31},
        {"1fH", 31},
        {"$1F", 31},
        {"0x", 0},
        {"$", 0},
        {"FFFFFFFFh", -1},
        {"100000000h", 0},
        {"123456789h", 591751049},
        {"37777777777o", -1},
        {"40000000000o", 0},
        {"017", 15},
        {"08.5", 8.5},
        {"0101b", 5},
        {"0x12d", 301},
        {"012d", 12},
        {"1.5e+3", 1500},
        {"15e-1", 1.5},
        {"0.3", 0.30000000000000004},
        {"0.7", 0.7000000000000001},
        {"1e-3", 0.0010000000000000002},
        {"e5", 0},
        {"1e-", 1},
        {"1e400", INFINITY},
        {"1e-400", 0},
        {"0x1b", 27},
        {"1Eh", 30},
    };
    for (const auto& c : values) {
        std::optional<double> v = model::parseNumber(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    EXPECT_TRUE(std::isnan(*model::parseNumber("0e400")));
    for (const char* bad : {"2Pi", "Pie", "0x12h", "$12h", "018", "19o", "102b", "0b101",
                            "G23456789h", "1.2.3", "1e2.5", "1e2e3", "1e+-5", "0x1E-5", ""})
        EXPECT_FALSE(model::parseNumber(bad).has_value()) << bad;
}

TEST(Models, FormsOfTheRules) {
    const struct {
        double value;
        int mode;
        std::string text;
    } cases[] = {
        {-0.0, 5, "0.00000000000000000E+000"},
        {0.4, 5, "4.00000000000000020E-001"},
        {2.4, 1, "2.399999999999"},
        {2.4, 4, "10"},
        {0.4, 2, "1"},
        {-2.5, 3, "37777777776"},
        {-1e-13, 1, "-0"},
        {1e-12, 1, "0"},
        {2147483647.4, 1, "2147483647.400000095367"},
        {2147483647.4, 0, overflowText},
        {-2147483648.9, 2, "80000000"},
        {1152921504606846976.0, 1, "1152921504606847000"},
        {1.00000762939453125, 5, "1.00000762939453130E+000"},
        {123.456, 0, "124"},
        {-2147483649.0, 5, "-2.14748364900000000E+009"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::formatValue(c.value, c.mode), c.text) << c.value << " mode " << c.mode;
    EXPECT_EQ(model::formatValue(-1.7976931348623157e308, 1).size(), 310u);
}

TEST(Models, HelpPathsOfTheRules) {
    const struct {
        const char* commandLine;
        const char* path;
    } cases[] = {
        {R"(D:\Tools\app.exe)", R"(D:\Tools\Calc.htm)"},
        {R"("D:\Program Files\Tools\app.exe")", R"("D:\Program Files\Tools\Calc.htm")"},
        {"app.exe", "Calc.htm"},
        {R"("app.exe")", "Calc.htm"},
        {"", "Calc.htm"},
        {R"("C:\x\app.exe" -o "D:\q\r")", R"("C:\x\app.exe" -o "D:\q\Calc.htm")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::withFileName(model::exeDirectory(c.commandLine), "Calc.htm"), c.path)
            << c.commandLine;
}
