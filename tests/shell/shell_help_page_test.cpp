// The help page beside Calc.exe: Windows-1251, declared so, and teaching
// every name, operator, message and key of the program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/tokens/token_table.h"
#include "present/texts.h"

namespace {

// Searches the bytes of the help page for the program's own names and messages, so a page that
// falls behind those tables fails. Each test loads the page with helpPage, builds the expected
// text and asks contains for it; operators go through escaped first. The page is read in binary
// and never converted, so the bytes must match exactly, letter case included. A page that can't be
// opened reads as an empty string.
std::string helpPage() {
    std::ifstream in(CALC_TEST_DATA "/../../resources/Calc.htm", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An operator as the page writes it inside a code element.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // One pass over the source characters, so the & of an entity just written isn't escaped
        // again: "<<" becomes two entities.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

bool contains(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

} // namespace

TEST(HelpPage, IsWindows1251AndSaysSo) {
    const std::string page = helpPage();
    // Also guards the two absence checks below, which an empty page would pass.
    ASSERT_GT(page.size(), 10000u);
    EXPECT_TRUE(contains(page, "charset=windows-1251"));
    EXPECT_TRUE(contains(page, calc::windowTitle));
    EXPECT_FALSE(contains(page, "\xD0\x9A")) << "UTF-8 text in the page"; // UTF-8 for K
    EXPECT_EQ(page.find('\x98'), std::string::npos) << "a byte Windows-1251 does not define";
}

TEST(HelpPage, ShowsEveryFunctionWithItsArguments) {
    const std::string page = helpPage();
    for (int code = calc::FnSin; code <= calc::lastFunction; ++code) {
        const std::string name = calc::tokenTable[code];
        // The bracket after the name keeps a longer name with the same beginning from counting.
        EXPECT_TRUE(contains(page, "<code>" + name + "(")) << name;
    }
}

TEST(HelpPage, ShowsEveryOperator) {
    const std::string page = helpPage();
    for (int code = 0; code < calc::operatorCount; ++code) {
        const std::string text = escaped(calc::tokenTable[code]);
        // Matching the whole element keeps a short operator from being found inside a longer one.
        EXPECT_TRUE(contains(page, "<code>" + text + "</code>")) << text;
    }
}

TEST(HelpPage, ExplainsMessagesLinesAndKeys) {
    const std::string page = helpPage();
    for (const char* message : calc::errorMessages)
        EXPECT_TRUE(contains(page, message));
    EXPECT_TRUE(contains(page, calc::overflowText));
    for (const char* line : {"Dec", "Hex", "Oct", "Bin", "Exp"})
        EXPECT_TRUE(contains(page, line));
    // Windows-1251 has no arrow characters, so the page must write them as entities.
    for (const char* key : {"F1", "Enter", "Tab", "Shift", "Esc", "&uarr;", "&darr;"})
        EXPECT_TRUE(contains(page, "<kbd>" + std::string(key) + "</kbd>")) << key;
    for (const char* literal : {"0x1F", "1Fh", "$1f", "37o", "037", "11111b", "31d", "Pi"})
        EXPECT_TRUE(contains(page, literal)) << literal;
}
