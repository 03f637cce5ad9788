#include "cli/codepage.h"

#include <gtest/gtest.h>

using namespace calc;

TEST(Codepage, RussianTextsBothWays) {
    const std::string cp1251 = "\xCE\xF8\xE8\xE1\xEA\xE0 \xB8\xA8 \xB9"; // "Ошибка ёЁ №"
    const std::string utf8 = "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 "
                             "\xD1\x91\xD0\x81 \xE2\x84\x96";
    EXPECT_EQ(cp1251ToUtf8(cp1251), utf8);
    EXPECT_EQ(utf8ToCp1251(utf8), cp1251);
}

TEST(Codepage, EveryDefinedByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(one)), one) << b;
    }
    EXPECT_EQ(cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
}

// Whatever cannot be a Windows-1251 byte becomes "?", which no literal accepts.
TEST(Codepage, MalformedAndForeignInput) {
    const struct {
        std::string utf8, cp1251;
    } cases[] = {
        {"1+\xFF", "1+?"},
        {"\xC0\x80", "??"},        // overlong NUL
        {"\xED\xA0\x80", "???"},   // a surrogate
        {"\xE2\x82", "??"},        // cut short
        {"\xF0\x9F\x98\x80", "?"}, // no Windows-1251 form
        {"\xE4\xB8\xAD"
         "1",
         "?1"}, // CJK, then ASCII resumes
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToCp1251(c.utf8), c.cp1251);
}
