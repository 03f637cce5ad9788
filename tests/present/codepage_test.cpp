// Tests of the Windows-1251 table: to UTF-8 and UTF-16 and back.
#include "present/codepage.h"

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

// The window's texts: the program's messages against UTF-16 written out in
// this file, independently of the table.
TEST(Codepage, TextsToUtf16AndBack) {
    const struct {
        std::string cp1251;
        std::u16string utf16;
    } cases[] = {
        {"\xCE\xF8\xE8\xE1\xEA\xE0 \xE4\xE5\xEB\xE5\xED\xE8\xFF \xED\xE0 \xED\xEE\xEB\xFC",
         u"Ошибка деления на ноль"},
        {"\xCA\xE0\xEB\xFC\xEA\xF3\xEB\xFF\xF2\xEE\xF0", u"Калькулятор"},
        {"\xB8\xA8\xB9\x80\x88\xA0", u"ёЁ№Ђ€\u00A0"},
        {"1.5E+003", u"1.5E+003"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251ToUtf16(c.cp1251), c.utf16) << c.cp1251;
        EXPECT_EQ(utf16ToCp1251(c.utf16), c.cp1251) << c.cp1251;
    }
}

TEST(Codepage, EveryByteThroughUtf16AsThroughUtf8) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::u32string viaUtf8 = utf8ToUtf32(cp1251ToUtf8(one));
        const std::u16string viaUtf16 = cp1251ToUtf16(one);
        ASSERT_EQ(viaUtf16.size(), 1u) << b;
        EXPECT_EQ(static_cast<char32_t>(viaUtf16[0]), viaUtf8[0]) << b;
        if (b != 0x98) {
            EXPECT_EQ(utf16ToCp1251(viaUtf16), one) << b;
        }
    }
    EXPECT_EQ(cp1251ToUtf16("\x98"), u"\uFFFD");
}

// What the input line may hold beyond Windows-1251: one "?" per character,
// which the engine refuses.
TEST(Codepage, ForeignCharactersInUtf16) {
    const struct {
        std::u16string utf16;
        std::string cp1251;
    } cases[] = {
        {u"1+中", "1+?"},
        {u"2*😀+1", "2*?+1"}, // a surrogate pair is one character
        {u"é", "?"},         // Latin-1, not in Windows-1251
        {u"\uFFFD", "?"},
        {std::u16string(1, u'\xD83D') + u"1", "?1"}, // a lone high surrogate
        {std::u16string(1, u'\xDE00') + u"1", "?1"}, // a lone low surrogate
        {std::u16string(1, u'\xDE00') + std::u16string(1, u'\xD83D'), "??"}, // reversed pair
        {std::u16string(1, u'\xD83D'), "?"},                                 // cut short at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16ToCp1251(c.utf16), c.cp1251) << c.cp1251;
}
