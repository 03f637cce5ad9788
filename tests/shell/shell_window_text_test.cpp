// Window texts at their limits: the input line full to the edit control's
// limit and beyond it, the longest result text, and label texts far longer
// than any label.

#include <string>
#include <vector>

#include "engine/expression.h"
#include "present/display.h"
#include "present/texts.h"
#include "tests/shell/shell_fixture.h"
#include "verification/models/line_forms.h"

using namespace shelltest;

namespace {

class WindowTexts : public Calculator {
  protected:
    // What the window shows for the input line's text, as the engine makes it.
    calc::ResultLines shown() {
        calc::ResultLines lines;
        for (int i = 0; i < calc::resultLineCount; ++i)
            lines.text[i] = lineText(i);
        for (int code = 1; code <= 5; ++code)
            if (lines.text[0] == calc::errorMessages[code - 1]) lines.error = code;
        return lines;
    }

    // The five lines are those of a fresh engine given the same text.
    void expectLinesOf(const std::string& text) {
        calc::Expression fresh;
        const calc::ResultLines expected = calc::computeResultLines(fresh, text);
        const calc::ResultLines lines = shown();
        EXPECT_EQ(calc::forms::linesProblem(lines, text), "") << text.substr(0, 40);
        for (int i = 0; i < calc::resultLineCount; ++i)
            EXPECT_EQ(lines.text[i], expected.text[i]) << text.substr(0, 40) << ", line " << i;
    }

    int limit() { return static_cast<int>(SendMessageA(inputLine(), EM_GETLIMITTEXT, 0, 0)); }
};

std::string filled(const std::string& head, const std::string& piece, const std::string& tail,
                   size_t length) {
    std::string s = head;
    while (s.size() + piece.size() + tail.size() <= length)
        s += piece;
    s += tail;
    return s + std::string(length - s.size(), ' ');
}

} // namespace

TEST_F(WindowTexts, InputAtTheEditLimit) {
    const size_t n = static_cast<size_t>(limit());
    ASSERT_GE(n, 30000u);
    const std::string texts[] = {
        filled("", "1-", "1", n),      filled("", "(", "", n / 2) + filled("1", ")", "", n - n / 2),
        filled("Sum(", "1,", "1)", n), filled("Integral(0,1,", "x+", "x)", n),
        filled("", "9", "", n),        filled("", "Pi*", "e", n),
        filled("", "~", "5", n),       filled("", "a+", "b", n),
    };
    for (const std::string& text : texts) {
        ASSERT_EQ(text.size(), n);
        setText(inputLine(), text.c_str());
        pump();
        EXPECT_EQ(inputText().size(), n);
        expectLinesOf(text);
    }
}

// Typing stops at the limit; a text set from outside may go beyond it.
TEST_F(WindowTexts, TypingStopsAtTheLimitAndLongerTextsStillEvaluate) {
    const size_t n = static_cast<size_t>(limit());
    const std::string full = filled("", "1+", "1", n);
    setText(inputLine(), full.c_str());
    pump();
    SendMessageA(inputLine(), EM_SETSEL, n, n);
    typeText("9");
    EXPECT_EQ(inputText(), full);
    expectLinesOf(full);
    const std::string longer = filled("", "2*", "1", 3 * n);
    setText(inputLine(), longer.c_str());
    pump();
    EXPECT_EQ(inputText(), longer);
    expectLinesOf(longer);
}

// The Dec line of the most negative double is the longest text any line
// shows: a minus sign and 309 digits. (Written out in full, the literal's
// rounded terms add up beyond the largest double and overflow.)
TEST_F(WindowTexts, TheLongestResultTextShowsWhole) {
    const std::string text = "-1.7976931348623157e308";
    setText(inputLine(), text.c_str());
    pump();
    expectLinesOf(text);
    EXPECT_EQ(lineText(0), "-17976931348623157" + std::string(292, '0'));
}

TEST_F(WindowTexts, LabelsKeepTextsLongerThanAnyLabel) {
    HWND label = GetDlgItem(mainDialog(), IDC_LABEL_DEC);
    for (size_t length : {32767u, 1000000u}) {
        const std::wstring text(length, L'D');
        SendMessageW(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        pump();
        for (size_t size : {0u, 1u, 2u, 256u, length, length + 1, length + 100}) {
            std::vector<wchar_t> buffer(size + 1, L'G');
            const LRESULT copied =
                SendMessageW(label, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data()));
            const size_t expected = size == 0 ? 0 : std::min(length, size - 1);
            EXPECT_EQ(static_cast<size_t>(copied), expected) << length << " into " << size;
            if (size > 0) {
                EXPECT_EQ(buffer[expected], L'\0') << length << " into " << size;
            }
            EXPECT_EQ(buffer[size], L'G') << "written past " << size;
        }
    }
}
