// The window's texts as the window holds them, in UTF-16, against the
// Russian texts written out here: they must be the same under every system
// code page the suite runs with. Characters that Windows-1251 lacks are an
// expression error, never a crash or a value.
#include "tests/shell/shell_fixture.h"

#include <string>

#include "present/texts.h"

using namespace shelltest;

namespace {

class WideTexts : public Calculator {
  protected:
    void expectAllWide(const std::u16string& text, const std::string& what) {
        for (int i = 0; i < resultLineCount; ++i)
            EXPECT_EQ(wideLineText(i), text) << what << ", line " << i;
    }
};

const std::u16string expressionError = u"Ошибка выражения";

} // namespace

TEST_F(WideTexts, MessagesAndTitleInCyrillic) {
    const struct {
        const char* input;
        std::u16string message;
    } cases[] = {
        {"abc", expressionError},          {"1/0", u"Ошибка деления на ноль"},
        {"(1", u"Ошибка в скобках"},       {"10pow400", u"Ошибка переполения"},
        {"Ln(0)", u"Ошибка в параметрах"}, {"Dark Matter", u"Считаю быстро, точно и без ошибок"},
    };
    for (const auto& c : cases) {
        setText(inputLine(), c.input);
        pump();
        expectAllWide(c.message, c.input);
    }
    setText(inputLine(), "2pow31");
    pump();
    EXPECT_EQ(wideLineText(0), u"2147483648");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(wideLineText(i), u"Переполнение") << "line " << i;
    EXPECT_EQ(wideTextOf(mainDialog()), u"Калькулятор");
}

// Typed or set: a CJK character, an emoji (two UTF-16 units), a letter of
// another alphabet. The input line keeps them as they are.
TEST_F(WideTexts, CharactersOutsideWindows1251AreAnExpressionError) {
    const std::u16string inputs[] = {u"1+中", u"中", u"2*😀", u"😀", u"3é", u"Sin(中)", u"1 中 2"};
    for (const std::u16string& input : inputs) {
        SetWindowTextW(inputLine(), reinterpret_cast<const wchar_t*>(input.c_str()));
        pump();
        ASSERT_TRUE(IsWindow(mainDialog()));
        EXPECT_EQ(wideTextOf(inputLine()), input);
        expectAllWide(expressionError, "set");
        setText(inputLine(), "");
        pump();
        typeWide(input);
        EXPECT_EQ(wideTextOf(inputLine()), input);
        expectAllWide(expressionError, "typed");
        setText(inputLine(), "1");
        pump();
    }
}

// Enter copies the Dec line's UTF-16 text as it stands.
TEST_F(WideTexts, EnterCopiesTheCyrillicMessage) {
    typeText("1/0");
    pressKey(VK_RETURN);
    EXPECT_EQ(wideTextOf(inputLine()), u"Ошибка деления на ноль");
    expectAllWide(expressionError, "copied message");
}
