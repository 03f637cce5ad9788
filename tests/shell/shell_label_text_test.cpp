// Tests of the labels' text copies.
#include "shell/label_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace calc;

namespace {

// Checks the functions that keep a label's text as an allocated copy and read it back into a
// caller's buffer. replaceLabelText takes the old block and returns the one to keep from then on,
// and releaseLabelText ends the chain. The two allocators here stand in for the default one, to
// refuse memory or to count requests.
void* refuseAllocation(std::size_t) {
    return nullptr;
}

// Shared by the whole file, so a test that counts must reset it first.
int allocations = 0;
void* countingAllocation(std::size_t bytes) {
    ++allocations;
    return std::malloc(bytes);
}

} // namespace

TEST(LabelText, ReplacingStoresAFreshCopy) {
    char source[] = "Dec";
    // The character type is named because it cannot be deduced from a null pointer.
    char* stored = replaceLabelText<char>(nullptr, source);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, source);
    source[0] = 'X'; // the label keeps its own copy
    EXPECT_STREQ(stored, "Dec");
    stored = replaceLabelText(stored, "Hexadecimal text");
    EXPECT_STREQ(stored, "Hexadecimal text");
    // A null text is stored as an empty string, so the result is still a block to release.
    stored = replaceLabelText(stored, nullptr);
    EXPECT_STREQ(stored, "");
    releaseLabelText(stored);
}

TEST(LabelText, EveryReplacementTakesOneBlock) {
    allocations = 0;
    char* stored = replaceLabelText<char>(nullptr, "Oct", countingAllocation);
    // The same text again still takes a new block, which makes the count 2.
    stored = replaceLabelText(stored, "Oct", countingAllocation);
    EXPECT_EQ(allocations, 2);
    EXPECT_STREQ(stored, "Oct");
    releaseLabelText(stored);
}

TEST(LabelText, RefusedAllocationKeepsTheOldText) {
    char* stored = replaceLabelText<char>(nullptr, "Bin");
    char* after = replaceLabelText(stored, "Exp", refuseAllocation);
    EXPECT_EQ(after, stored);
    EXPECT_STREQ(after, "Bin");
    EXPECT_EQ(replaceLabelText<char>(nullptr, "Exp", refuseAllocation), nullptr);
    // After the refusal both pointers name one block, so it is released once.
    releaseLabelText(after);
    releaseLabelText(nullptr);
}

TEST(LabelText, ReadingIntoBuffersOfEverySize) {
    struct Case {
        const char* text;
        std::size_t size;
        const char* expected;
    };
    const Case cases[] = {
        {"Dec", 1, ""},     {"Dec", 2, "D"}, {"Dec", 3, "De"}, {"Dec", 4, "Dec"},
        {"Dec", 64, "Dec"}, {"", 8, ""},     {nullptr, 8, ""}, {nullptr, 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        const std::size_t copied = readLabelText(c.text, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.size;
        EXPECT_EQ(copied, std::string(c.expected).size()) << c.size;
        // With size 64 there is no element after the end to check.
        if (c.size < sizeof buffer) {
            EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
        }
    }
}

TEST(LabelText, SizeZeroWritesNothing) {
    char buffer[2] = {'#', '#'};
    EXPECT_EQ(readLabelText("Dec", buffer, 0), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(readLabelText<char>("Dec", nullptr, 5), 0u);
}

// The window's labels hold wide texts; a buffer too small cuts them by
// characters of that width.
TEST(LabelText, WideTextsAsTheWindowsLabelsHoldThem) {
    wchar_t* stored = replaceLabelText<wchar_t>(nullptr, L"Ошибка ё");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::wstring(stored), L"Ошибка ё");
    wchar_t buffer[16];
    // The size counts characters, not bytes: 4 holds three letters and the terminator.
    EXPECT_EQ(readLabelText(stored, buffer, 4), 3u);
    EXPECT_EQ(std::wstring(buffer), L"Оши");
    EXPECT_EQ(readLabelText(stored, buffer, 16), 8u);
    EXPECT_EQ(std::wstring(buffer), L"Ошибка ё");
    stored = replaceLabelText(stored, nullptr);
    EXPECT_EQ(std::wstring(stored), L"");
    releaseLabelText(stored);
}
