// The shadow labels and dragging the window by its skin or its labels.
#include "tests/shell/shell_fixture.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "shell/mouse_point.h"

using namespace shelltest;

namespace {

// Drives the real dialog with window messages to check its shadow labels and the dragging of the
// window. A press on a label is forwarded to the dialog in the dialog's coordinates, so the label
// tests and the drag tests end in the same drag logic. The helpers read the window's position
// before and after simulated moves to tell whether a drag is under way. A press, moves and a
// release must come in that order, and a test that starts a drag has to end it with a release that
// reports no button.
class Labels : public Calculator {};
// A separate class only gives the drag tests their own suite name; the fixture behaviour is the
// same.
class Drag : public Calculator {};

HWND label(int id) {
    return GetDlgItem(mainDialog(), id);
}

// Packs client coordinates the way a mouse message carries them; negative values survive as signed
// words.
LPARAM at(int x, int y) {
    return static_cast<LPARAM>(calc::packMousePoint({x, y}));
}

POINT origin() {
    const RECT rc = windowRect();
    return {rc.left, rc.top};
}

// The label's place in the dialog's client area.
POINT labelOffset(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // Subtracting the window's corner gives client coordinates only while the client area begins
    // at that corner, with no caption or border between.
    const POINT o = origin();
    return {rc.left - o.x, rc.top - o.y};
}

// True while a drag that grabbed the window at `grab` (client coordinates)
// is under way: a move one pixel past the grab point takes the window one
// pixel along. Moves back onto the grab point afterwards, so that the drag
// ends where it was.
bool dragUnderWay(POINT grab) {
    const POINT before = origin();
    SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(grab.x + 1, grab.y + 1));
    const POINT after = origin();
    // Client coordinates are relative to the window, which has just moved by one pixel, so one
    // pixel before the grab point takes it back to where it started.
    SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(grab.x - 1, grab.y - 1));
    // This move shifts nothing, but it matters for the release, which puts the window where the
    // last move found it. Without it that place would be one pixel off.
    SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(grab.x, grab.y));
    return after.x == before.x + 1 && after.y == before.y + 1;
}

// True when a move with the button held shifts the window at all: some
// drag is under way, wherever it grabbed.
bool windowFollowsMoves() {
    const POINT before = origin();
    // The window is not moved back afterwards, so this suits checks that no drag is left. A drag
    // grabbed at exactly (150, 150) would go unnoticed.
    SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(150, 150));
    const POINT after = origin();
    return after.x != before.x || after.y != before.y;
}

} // namespace

TEST_F(Labels, KeepTheirTemplateTexts) {
    // Each text has three characters, which is the count expected below without the terminator.
    const std::pair<int, const wchar_t*> texts[] = {{IDC_LABEL_DEC, L"Dec"},
                                                    {IDC_LABEL_HEX, L"Hex"},
                                                    {IDC_LABEL_OCT, L"Oct"},
                                                    {IDC_LABEL_BIN, L"Bin"},
                                                    {IDC_LABEL_EXP, L"Exp"}};
    for (const auto& [id, text] : texts) {
        wchar_t buffer[16] = {};
        EXPECT_EQ(SendMessageW(label(id), WM_GETTEXT, std::size(buffer),
                               reinterpret_cast<LPARAM>(buffer)),
                  3);
        EXPECT_EQ(std::wstring(buffer), text);
    }
}

TEST_F(Labels, TextIntoShortBuffers) {
    struct Case {
        WPARAM size;
        const wchar_t* text;
        LRESULT result;
    };
    // The size counts characters including the terminator, so size 2 leaves room for one letter
    // and gives "H".
    const Case cases[] = {{0, L"", 0}, {1, L"", 0}, {2, L"H", 1}, {3, L"He", 2}, {4, L"Hex", 3}};
    for (const Case& c : cases) {
        wchar_t buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        const LRESULT copied = SendMessageW(label(IDC_LABEL_HEX), WM_GETTEXT, c.size,
                                            reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(copied, c.result) << c.size;
        // With size 0 not even a terminator is written, so the buffer cannot be read as a string.
        if (c.size == 0) {
            EXPECT_EQ(buffer[0], L'#');
        } else {
            EXPECT_EQ(std::wstring(buffer), c.text);
            EXPECT_EQ(buffer[c.size], L'#') << "wrote past the buffer of " << c.size;
        }
    }
}

TEST_F(Labels, SetTextReplacesTheCopy) {
    HWND dec = label(IDC_LABEL_DEC);
    wchar_t text[] = L"A longer text than the label";
    EXPECT_EQ(SendMessageW(dec, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)), 1);
    // Changing the caller's array afterwards shows that the label holds its own copy and not the
    // pointer.
    text[0] = L'Z';
    wchar_t buffer[64] = {};
    SendMessageW(dec, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::wstring(buffer), L"A longer text than the label");
    setText(dec, "Dec");
    EXPECT_EQ(textOf(dec), "D"); // WM_GETTEXTLENGTH gets the general answer 1
    // With a size chosen by the caller, not taken from the length message, the whole text comes
    // back.
    SendMessageW(dec, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::wstring(buffer), L"Dec");
    // Cyrillic and a character of no code page, kept as they were given.
    const std::wstring wide = L"Ошибка 中 é";
    SendMessageW(dec, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    SendMessageW(dec, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::wstring(buffer), wide);
}

TEST_F(Labels, AnswerOneToEverythingElse) {
    HWND bin = label(IDC_LABEL_BIN);
    const UINT others[] = {WM_ERASEBKGND,  WM_NCHITTEST,     WM_SETCURSOR, WM_GETTEXTLENGTH,
                           WM_MBUTTONDOWN, WM_LBUTTONDBLCLK, WM_KEYDOWN};
    for (UINT message : others)
        EXPECT_EQ(SendMessageA(bin, message, 0, 0), 1) << message;
    // A class style of 0 lacks CS_DBLCLKS, so Windows delivers a quick second click as another
    // plain press. DoubleClickArrivesAsTwoPresses relies on this.
    EXPECT_EQ(GetClassLongA(bin, GCL_STYLE), 0u);
    EXPECT_EQ(GetClassLongA(bin, GCL_HCURSOR), 0u);
    EXPECT_EQ(GetClassLongA(bin, GCL_HBRBACKGROUND), 0u);
    EXPECT_FALSE(windowFollowsMoves()); // the middle button is not forwarded
}

TEST_F(Labels, PaintShowsTheSkinAroundRedText) {
    // Carries out pending painting first, so that the pixels read below are the finished ones.
    UpdateWindow(mainDialog());
    HWND exp = label(IDC_LABEL_EXP);
    RECT rc;
    GetClientRect(exp, &rc);
    HDC dc = GetDC(exp);
    int red = 0, shadow = 0;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            // The comparison counts as 1 or 0. Pure red is the text and dark red its shadow; the
            // limits are loose because the exact pixel counts depend on how the font is drawn.
            red += c == RGB(255, 0, 0);
            shadow += c == RGB(128, 0, 0);
        }
    ReleaseDC(exp, dc);
    EXPECT_GT(red, 10);
    EXPECT_GT(shadow, 10);
    EXPECT_LT(red + shadow, rc.right * rc.bottom / 2); // no background fill
}

TEST_F(Labels, MouseMessagesReachTheDialogInItsCoordinates) {
    HWND oct = label(IDC_LABEL_OCT);
    const POINT offset = labelOffset(oct);
    EXPECT_EQ(SendMessageA(oct, WM_LBUTTONDOWN, MK_LBUTTON, at(3, 4)), 0);
    // The move follows the grab point: the press arrived at (3, 4) of the label.
    const POINT before = origin();
    // The dialog holds the grab point as offset + (3, 4), so this move shifts the window by 13 - 3
    // = 10 and 24 - 4 = 20. Had the label's raw coordinates been passed on, the offset would be
    // added to the shift.
    SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(offset.x + 13, offset.y + 24));
    EXPECT_EQ(origin().x, before.x + 10);
    EXPECT_EQ(origin().y, before.y + 20);
    SendMessageA(oct, WM_LBUTTONUP, 0, at(3, 4));
    EXPECT_FALSE(windowFollowsMoves());
    // A label answers 1 to messages it does not forward, so 0 shows that the dialog handled this
    // one.
    EXPECT_EQ(SendMessageA(oct, WM_RBUTTONDOWN, MK_RBUTTON, at(1, 1)), 0); // the dialog's answer
}

TEST_F(Labels, DoubleClickArrivesAsTwoPresses) {
    HWND dec = label(IDC_LABEL_DEC);
    const POINT offset = labelOffset(dec);
    for (int i = 0; i < 2; ++i) {
        SendMessageA(dec, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 2));
        // The second round proves that a new press starts a new drag after the first was released.
        EXPECT_TRUE(dragUnderWay({offset.x + 2, offset.y + 2}));
        SendMessageA(dec, WM_LBUTTONUP, 0, at(2, 2));
        EXPECT_FALSE(windowFollowsMoves());
    }
}

TEST_F(Drag, ByTheSkinMovesTheWindowWithTheCursor) {
    SetWindowPos(mainDialog(), nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(mainDialog(), WM_LBUTTONDOWN, MK_LBUTTON, at(200, 245));
    EXPECT_EQ(GetCapture(), mainDialog());
    // From (100, 80) the window goes to (110, 85), then (60, 40), then (-160, -235).
    const POINT steps[] = {{210, 250}, {150, 200}, {-20, -30}};
    POINT expected = {100, 80}, beforeLast = expected;
    for (POINT p : steps) {
        SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(p.x, p.y));
        beforeLast = expected;
        // Each point is relative to the window as already moved, so the shift from the grab point
        // adds to the previous position, not to the first.
        expected = {expected.x + p.x - 200, expected.y + p.y - 245};
        EXPECT_EQ(origin().x, expected.x);
        EXPECT_EQ(origin().y, expected.y);
    }
    // The release puts the window where the last move found it.
    SendMessageA(mainDialog(), WM_LBUTTONUP, 0, at(-20, -30));
    EXPECT_EQ(GetCapture(), nullptr);
    // The release returns the window to (60, 40), where it stood before the last move.
    EXPECT_EQ(origin().x, beforeLast.x);
    EXPECT_EQ(origin().y, beforeLast.y);
    EXPECT_FALSE(windowFollowsMoves());
}

TEST_F(Drag, NeedsTheLeftButtonState) {
    const POINT start = origin();
    // The button state in the message decides, not the message alone: a press that does not report
    // the left button starts no drag.
    SendMessageA(mainDialog(), WM_LBUTTONDOWN, 0, at(10, 10));
    SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(60, 60));
    EXPECT_EQ(origin().x, start.x); // no press, no move
    SendMessageA(mainDialog(), WM_LBUTTONDOWN, MK_LBUTTON, at(10, 10));
    SendMessageA(mainDialog(), WM_MOUSEMOVE, 0, at(60, 60));
    EXPECT_EQ(origin().x, start.x); // a move without the button is ignored
    SendMessageA(mainDialog(), WM_LBUTTONUP, MK_LBUTTON, at(60, 60));
    // A release that still reports the button is not the end.
    EXPECT_TRUE(dragUnderWay({10, 10}));
    SendMessageA(mainDialog(), WM_LBUTTONUP, 0, at(60, 60));
    EXPECT_FALSE(windowFollowsMoves());
}

TEST_F(Drag, LosingTheCaptureDoesNotEndIt) {
    SendMessageA(mainDialog(), WM_LBUTTONDOWN, MK_LBUTTON, at(20, 20));
    // The drag rests on the press and the button state, so it must go on after the capture is
    // gone.
    ReleaseCapture();
    pump();
    EXPECT_TRUE(dragUnderWay({20, 20}));
    const POINT start = origin();
    SendMessageA(mainDialog(), WM_MOUSEMOVE, MK_LBUTTON, at(25, 27));
    EXPECT_EQ(origin().x, start.x + 5);
    EXPECT_EQ(origin().y, start.y + 7);
    SendMessageA(mainDialog(), WM_LBUTTONUP, 0, at(25, 27));
    EXPECT_FALSE(windowFollowsMoves());
}

TEST_F(Drag, PressOnAnEditOrTheRightButtonMovesNothing) {
    const POINT start = origin();
    // The edit handles its own presses and does not forward them as the labels do.
    SendMessageA(inputLine(), WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    SendMessageA(inputLine(), WM_LBUTTONUP, 0, at(5, 5));
    EXPECT_EQ(SendMessageA(mainDialog(), WM_RBUTTONDOWN, MK_RBUTTON, at(200, 245)), 0);
    SendMessageA(mainDialog(), WM_RBUTTONUP, 0, at(200, 245));
    pump();
    EXPECT_EQ(origin().x, start.x);
    EXPECT_EQ(origin().y, start.y);
    EXPECT_FALSE(windowFollowsMoves());
    EXPECT_TRUE(IsWindowVisible(mainDialog()));
}
