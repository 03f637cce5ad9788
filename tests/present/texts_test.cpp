// Tests of the program's texts: their bytes and the hidden message.
#include "present/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace calc;

// The texts are Windows-1251 bytes, whatever the source file's encoding.
TEST(Texts, ErrorMessagesAreWindows1251) {
    const char* expected[5] = {
        "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2\xFB\xF0\xE0\xE6\xE5\xED\xE8\xFF",
        "\xCE\xF8\xE8\xE1\xEA\xE0 \xE4\xE5\xEB\xE5\xED\xE8\xFF \xED\xE0 \xED\xEE\xEB\xFC",
        "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 \xF1\xEA\xEE\xE1\xEA\xE0\xF5",
        "\xCE\xF8\xE8\xE1\xEA\xE0 \xEF\xE5\xF0\xE5\xEF\xEE\xEB\xE5\xED\xE8\xFF",
        "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 \xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xE0\xF5",
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(errorMessages[i], expected[i]) << "code " << i + 1;
        EXPECT_LE(std::strlen(errorMessages[i]), 24u);
    }
    EXPECT_STREQ(overflowText, "\xCF\xE5\xF0\xE5\xEF\xEE\xEB\xED\xE5\xED\xE8\xE5");
    EXPECT_STREQ(windowTitle, "\xCA\xE0\xEB\xFC\xEA\xF3\xEB\xFF\xF2\xEE\xF0");
}

TEST(Texts, TriggerNamesHaveTheirForm) {
    for (const char* name : triggerNames) {
        ASSERT_EQ(std::strlen(name), 11u) << name;
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
        EXPECT_EQ(name[4], ' ') << name;
        EXPECT_TRUE(name[5] >= 'A' && name[5] <= 'Z') << name;
        for (int i : {1, 2, 3, 6, 7, 8, 9, 10}) EXPECT_TRUE(name[i] >= 'a' && name[i] <= 'z');
    }
}

TEST(Texts, UnscrambleLowersUpToTheTerminator) {
    char text[] = {'B' + 5, static_cast<char>(0xE0 + 5), 'c' + 5, 0, 'z'};
    unscramble(text, 5);
    EXPECT_EQ(text[0], 'B');
    EXPECT_EQ(text[1], static_cast<char>(0xE0));
    EXPECT_EQ(text[2], 'c');
    EXPECT_EQ(text[4], 'z');
    char empty[] = {0, 'q'};
    unscramble(empty, 7);
    EXPECT_EQ(empty[1], 'q');
}

// Stored scrambled, shown plain: 33 Windows-1251 characters, lowered once
// however often it is asked for.
TEST(Texts, HiddenMessageIsPlainOnEveryCall) {
    const std::string plain = "\xD1\xF7\xE8\xF2\xE0\xFE \xE1\xFB\xF1\xF2\xF0\xEE, "
                              "\xF2\xEE\xF7\xED\xEE \xE8 \xE1\xE5\xE7 \xEE\xF8\xE8\xE1\xEE\xEA";
    ASSERT_EQ(plain.size(), 33u);
    const char* first = hiddenMessage();
    EXPECT_EQ(std::string(first), plain);
    EXPECT_EQ(hiddenMessage(), first);
    EXPECT_EQ(std::string(hiddenMessage()), plain);
}
