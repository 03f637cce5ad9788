// The main dialog in this process: its windows, the five lines after every
// change, the messages, the loop's keys and the colours.
#include "tests/shell/shell_fixture.h"

#include <vector>

#include "engine/expression.h"
#include "present/display.h"
#include "present/texts.h"

using namespace shelltest;

namespace {

// Drives the real dialog through window messages and checks what a user would see: styles, texts,
// focus, colours and pixels. The Calculator fixture gives every test a fresh start with the
// settings deleted, so the window opens at its default place with an empty input line. Keys are
// posted, sent or synthesised, pump passes them through the program's loop function, and the
// assertions read the windows back. Expected lines come from the presentation layer or, where its
// own answer is in question, from literals. The key recorder keeps its state in globals, so it can
// watch one window at a time.
class Dialog : public Calculator {};

// What the five lines must show for `input`, by the presentation layer.
calc::ResultLines expectedLines(const std::string& input) {
    // A new Expression for every call keeps state left by the dialog's own evaluations out of the
    // expected value.
    calc::Expression separate;
    return calc::computeResultLines(separate, input);
}

void expectLines(const std::string& input) {
    const calc::ResultLines want = expectedLines(input);
    for (int i = 0; i < resultLineCount; ++i)
        EXPECT_EQ(lineText(i), want.text[i]) << "line " << i << " for [" << input << "]";
}

void expectAllLines(const std::string& text, const std::string& input) {
    for (int i = 0; i < resultLineCount; ++i)
        EXPECT_EQ(lineText(i), text) << "line " << i << " for [" << input << "]";
}

std::string classOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Records which keys reach one window, then lets its own procedure run.
WNDPROC originalEditProc = nullptr;
// For WM_CHAR the second value is a character code, not a virtual key, so an entry means something
// only together with its message.
std::vector<std::pair<UINT, WPARAM>> keysSeen;
// Forwarding goes through CallWindowProcW because the value SetWindowLongW returned may be a
// handle instead of a plain address. Without forwarding the edit would neither take keys nor
// paint.
LRESULT CALLBACK recordKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR)
        keysSeen.emplace_back(message, wParam);
    return CallWindowProcW(originalEditProc, hwnd, message, wParam, lParam);
}

// The window must not be watched already: the saved procedure would then be recordKeys itself, and
// it would call itself without end. The casts through LONG hold a pointer only in a 32-bit build.
void watchKeys(HWND edit) {
    keysSeen.clear();
    originalEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongW(edit, GWL_WNDPROC, reinterpret_cast<LONG>(recordKeys)));
}

bool sawKey(UINT message, WPARAM key) {
    for (const auto& [m, k] : keysSeen)
        if (m == message && k == key) return true;
    return false;
}

} // namespace

TEST_F(Dialog, WindowIsTheSkinSizeWithoutFrame) {
    RECT window = windowRect(), client;
    // A client rectangle starts at 0,0, so its right and bottom are the size. Equal to the outer
    // size, they show that no frame takes any room.
    GetClientRect(mainDialog(), &client);
    EXPECT_EQ(window.left, 0); // first start: no stored position
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right - window.left, 396);
    EXPECT_EQ(window.bottom - window.top, 257);
    EXPECT_EQ(client.right, 396);
    EXPECT_EQ(client.bottom, 257);
    const LONG style = GetWindowLongA(mainDialog(), GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE),
              WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN), 0);
    EXPECT_EQ(textOf(mainDialog()), calc::windowTitle);
    // GWL_WNDPROC is the window procedure itself, not a dialog procedure called by the system's
    // one. The wide call gives a comparable address only when the procedure was set as a wide one.
    EXPECT_EQ(GetWindowLongW(mainDialog(), GWL_WNDPROC), reinterpret_cast<LONG>(mainDialogProc));
    EXPECT_NE(GetClassLongA(mainDialog(), GCL_HICON), 0u);
}

TEST_F(Dialog, ChildrenInTemplateOrder) {
    struct Child {
        int id;
        const char* className;
        DWORD style, exStyle;
    };
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    const Child expected[] = {
        {1000, "Edit", edit, 0},
        {1001, "Edit", edit | ES_READONLY, WS_EX_RIGHT},
        {1002, "Edit", edit | ES_READONLY, WS_EX_RIGHT},
        {1003, "Edit", edit | ES_READONLY, WS_EX_RIGHT},
        {1004, "Edit", edit | ES_READONLY, WS_EX_RIGHT},
        {1005, "Edit", edit | ES_READONLY, WS_EX_RIGHT},
        {1010, "_static", WS_CHILD | WS_VISIBLE, 0},
        {1011, "_static", WS_CHILD | WS_VISIBLE, 0},
        {1012, "_static", WS_CHILD | WS_VISIBLE, 0},
        {1013, "_static", WS_CHILD | WS_VISIBLE, 0},
        {1014, "_static", WS_CHILD | WS_VISIBLE, 0},
    };
    // The walk follows the z-order from the first child, which for a dialog is the template's
    // order and also the order in which Tab moves.
    HWND child = GetWindow(mainDialog(), GW_CHILD);
    for (const Child& c : expected) {
        ASSERT_NE(child, nullptr) << c.id;
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        EXPECT_STREQ(classOf(child).c_str(), c.className) << c.id;
        const DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        EXPECT_EQ(style & c.style, c.style) << c.id;
        // Right alignment has to come from the extended style WS_EX_RIGHT, so ES_RIGHT must be
        // absent even on the result lines.
        EXPECT_EQ(style & (WS_BORDER | ES_RIGHT), 0u) << c.id;
        const DWORD ex = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
        EXPECT_EQ(ex & (WS_EX_RIGHT | WS_EX_CLIENTEDGE), c.exStyle) << c.id;
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // Nothing may follow the eleventh child, so an extra control fails here.
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(focusedId(), IDC_INPUT);
}

// The metrics asked for with the size of the wide structure without
// iPaddedBorderWidth, 500 bytes, as the program asks for them.
TEST_F(Dialog, FontIsTheMessageFontAtFifteenPixels) {
    const HFONT uiFont = reinterpret_cast<HFONT>(SendMessageA(inputLine(), WM_GETFONT, 0, 0));
    LOGFONTW font = {};
    ASSERT_NE(GetObjectW(uiFont, sizeof font, &font), 0);
    // A negative height asks for the character height without internal leading; +15 would mean the
    // whole cell and give smaller letters.
    EXPECT_EQ(font.lfHeight, -15);
    EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = 500;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0));
    // Only the face comes from the system's message font; height, quality and character set are
    // checked above as fixed values.
    EXPECT_EQ(std::wstring(font.lfFaceName), metrics.lfMessageFont.lfFaceName);
    for (HWND edit : {resultLine(0), resultLine(4)})
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), uiFont);
}

// Every prefix counts, including unfinished ones such as "2p" or "2pow10 + Sin(", where the lines
// must already show what the presentation layer gives for that much.
TEST_F(Dialog, EveryKeystrokeFillsTheFiveLines) {
    const std::string typed = "2pow10 + Sin(Pi/6)*$1F - 7o";
    std::string so_far;
    for (char c : typed) {
        typeText(std::string(1, c));
        so_far += c;
        // Stops at the first lost character, since all later prefixes would differ as well.
        ASSERT_EQ(inputText(), so_far);
        expectLines(so_far);
    }
}

TEST_F(Dialog, KnownValuesInTheFiveForms) {
    struct Case {
        const char* input;
        const char* lines[5];
    };
    // 12*7 is 84, which is 64+16+4: hex 54, octal 124, binary 1010100. A negative value shows as
    // 32-bit two's complement, so -5 is 2^32 - 5, FFFFFFFB. 2147483648 is 2^31, one past the
    // largest signed 32-bit integer, so Hex, Oct and Bin show the overflow text while Dec and Exp
    // still show the number. Blanks alone count as 0, not as an error.
    const Case cases[] = {
        {"12*(3+4)", {"84", "54", "124", "1010100", "8.40000000000000000E+001"}},
        {"0-5",
         {"-5", "FFFFFFFB", "37777777773", "11111111111111111111111111111011",
          "-5.00000000000000000E+000"}},
        {"2147483648",
         {"2147483648", calc::overflowText, calc::overflowText, calc::overflowText,
          "2.14748364800000000E+009"}},
        {"   ", {"0", "0", "0", "0", "0.00000000000000000E+000"}},
    };
    for (const Case& c : cases) {
        // Changing the edit's text makes it notify the dialog with EN_CHANGE, so the lines are
        // recalculated as after typing.
        setText(inputLine(), c.input);
        pump();
        for (int i = 0; i < resultLineCount; ++i)
            EXPECT_EQ(lineText(i), c.lines[i]) << c.input;
    }
}

TEST_F(Dialog, EveryErrorMessageInAllFiveLines) {
    // Codes count from 1 and the message array from 0, so "1/0" with code 2 must show
    // errorMessages[1].
    const std::pair<const char*, int> cases[] = {
        {"abc", 1}, {"1/0", 2}, {"(1", 3}, {"10pow400", 4}, {"Ln(0)", 5}};
    for (const auto& [input, code] : cases) {
        setText(inputLine(), input);
        pump();
        expectAllLines(calc::errorMessages[code - 1], input);
    }
    setText(inputLine(), "1+1"); // a success after a failure leaves no message
    pump();
    expectLines("1+1");
}

TEST_F(Dialog, TriggerNamesShowTheHiddenMessage) {
    // Written as Windows-1251 byte escapes, so the comparison doesn't depend on the encoding of
    // the source.
    const std::string plain = "\xD1\xF7\xE8\xF2\xE0\xFE \xE1\xFB\xF1\xF2\xF0\xEE, "
                              "\xF2\xEE\xF7\xED\xEE \xE8 \xE1\xE5\xE7 \xEE\xF8\xE8\xE1\xEE\xEA";
    for (std::string name : {calc::triggerNames[0], calc::triggerNames[1]}) {
        std::string lower = name, upper = name;
        for (char& c : lower)
            c = static_cast<char>(tolower(c));
        for (char& c : upper)
            c = static_cast<char>(toupper(c));
        // The names match in any letter case.
        for (const std::string& input : {name, lower, upper}) {
            setText(inputLine(), input.c_str());
            pump();
            expectAllLines(plain, input);
        }
        // One space on either side is enough to stop the match, and the input is then judged as an
        // ordinary expression. It has to be a failing one, because the error code less 1 is used
        // as an index.
        for (const std::string& padded : {" " + name, name + " "}) {
            setText(inputLine(), padded.c_str());
            pump();
            expectAllLines(calc::errorMessages[expectedLines(padded).error - 1], padded);
        }
    }
}

TEST_F(Dialog, ResultLineChangesRecalculateNothing) {
    setText(inputLine(), "6*7");
    pump();
    // Setting the text already makes the line send its own EN_CHANGE; the message below repeats
    // one for the Hex line by hand. A recalculation would put 52, octal for 42, over "junk".
    setText(resultLine(2), "junk");
    SendMessageA(mainDialog(), WM_COMMAND, MAKEWPARAM(IDC_HEX, EN_CHANGE),
                 reinterpret_cast<LPARAM>(resultLine(1)));
    pump();
    EXPECT_EQ(lineText(0), "42");
    EXPECT_EQ(lineText(2), "junk");
}

TEST_F(Dialog, EscapeClosesFromEveryControl) {
    // Zero to five tabs put the focus on each of the six edits in turn. Every round closes the
    // program, so start() must open it again for the next one.
    for (int steps = 0; steps < 6; ++steps) {
        for (int i = 0; i < steps; ++i)
            pressKey(VK_TAB);
        // Posted by hand because pressKey drops the result of pump, and that result is what tells
        // that the quit message came.
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        EXPECT_TRUE(pump()) << "no quit after Esc with " << steps << " tabs";
        EXPECT_FALSE(IsWindow(mainDialog()));
        start();
    }
}

TEST_F(Dialog, CloseMessageEndsTheLoop) {
    close();
    EXPECT_TRUE(quitSeen);
    EXPECT_FALSE(IsWindow(mainDialog()));
}

// The font and the skin live as long as the dialog, and the handles it
// shows are empty once it is gone, so that a second start makes its own.
TEST_F(Dialog, ClosingFreesTheFontAndTheSkin) {
    // The handles are copied before closing, since dialogHandles() no longer gives them
    // afterwards.
    const HFONT font = dialogHandles().font;
    const HBITMAP skin = dialogHandles().skin;
    LOGFONTA fontData;
    BITMAP skinData;
    ASSERT_NE(GetObjectA(font, sizeof fontData, &fontData), 0);
    ASSERT_NE(GetObjectA(skin, sizeof skinData, &skinData), 0);
    close();
    // GetObjectA returns 0 for a handle that no longer names an object, which is how the deletion
    // shows.
    EXPECT_EQ(GetObjectA(font, sizeof fontData, &fontData), 0);
    EXPECT_EQ(GetObjectA(skin, sizeof skinData, &skinData), 0);
    EXPECT_EQ(dialogHandles().dialog, nullptr);
    EXPECT_EQ(dialogHandles().font, nullptr);
    start();
    EXPECT_NE(GetObjectA(dialogHandles().font, sizeof fontData, &fontData), 0);
    EXPECT_NE(GetObjectA(dialogHandles().skin, sizeof skinData, &skinData), 0);
}

TEST_F(Dialog, Command8ClosesWhateverTheNotification) {
    // The high word carries an edit's notification code, yet the low word alone must decide that
    // this command closes.
    SendMessageA(mainDialog(), WM_COMMAND, MAKEWPARAM(IDM_CLOSE, EN_CHANGE), 0);
    EXPECT_TRUE(pump());
    EXPECT_FALSE(IsWindow(mainDialog()));
}

TEST_F(Dialog, FocusCyclesForwardAndBack) {
    // The three walks are chained, each starting where the last one ended: Tab leaves the focus on
    // 1001, Down goes on from there to 1000, and Up wraps from 1000 to 1005.
    const int forward[] = {1001, 1002, 1003, 1004, 1005, 1000, 1001};
    for (int id : forward) {
        pressKey(VK_TAB);
        EXPECT_EQ(focusedId(), id);
    }
    const int downward[] = {1002, 1003, 1004, 1005, 1000};
    for (int id : downward) {
        pressKey(VK_DOWN);
        EXPECT_EQ(focusedId(), id);
    }
    const int upward[] = {1005, 1004, 1003, 1002, 1001, 1000, 1005};
    for (int id : upward) {
        pressKey(VK_UP);
        EXPECT_EQ(focusedId(), id);
    }
    EXPECT_EQ(inputText(), ""); // no tab character was typed
}

TEST_F(Dialog, ShiftTabGoesBackUntilShiftIsReleased) {
    // A posted key-down leaves the system's key state untouched, so the direction can come only
    // from the messages the loop has seen. pressKey would release Shift at once.
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_SHIFT, 1);
    pump();
    const int backward[] = {1005, 1004, 1003, 1002, 1001, 1000, 1005};
    for (int id : backward) {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        pump();
        EXPECT_EQ(focusedId(), id);
    }
    // The lParam is a repeat count of 1 with bits 30 and 31 set: the key was down and is being
    // released.
    PostMessageA(GetFocus(), WM_KEYUP, VK_SHIFT, 0xC0000001);
    pump();
    pressKey(VK_TAB);
    EXPECT_EQ(focusedId(), 1000);
}

TEST_F(Dialog, TabAndArrowsNeverReachTheEdit) {
    watchKeys(inputLine());
    SetFocus(inputLine());
    for (UINT key : {VK_TAB, VK_UP, VK_DOWN}) {
        // Each of these keys moves the focus away, and pressKey posts to whatever window has it.
        SetFocus(inputLine());
        pressKey(key);
    }
    for (UINT key : {VK_TAB, VK_UP, VK_DOWN})
        EXPECT_FALSE(sawKey(WM_KEYDOWN, key)) << key;
    SetFocus(inputLine());
    pressKey(VK_LEFT);
    // Left arrow must arrive, or the missing keys above could just mean that the recorder isn't
    // working.
    EXPECT_TRUE(sawKey(WM_KEYDOWN, VK_LEFT));
}

TEST_F(Dialog, F1NeverReachesAnEditControl) {
    for (int i = 0; i < 6; ++i) {
        HWND edit = GetFocus();
        watchKeys(edit);
        pressKey(VK_F1);
        EXPECT_FALSE(sawKey(WM_KEYDOWN, VK_F1)) << "control " << GetDlgCtrlID(edit);
        // The key-up does get through, which also proves that the recorder was in place when the
        // key-down was missed.
        EXPECT_TRUE(sawKey(WM_KEYUP, VK_F1)) << "control " << GetDlgCtrlID(edit);
        // Put back before the focus moves on, because the next watchKeys overwrites the one saved
        // procedure.
        SetWindowLongW(edit, GWL_WNDPROC, reinterpret_cast<LONG>(originalEditProc));
        pressKey(VK_TAB);
    }
}

TEST_F(Dialog, EnterInTheInputLineCopiesTheDecLine) {
    typeText("1/4+2");
    pressKey(VK_RETURN);
    EXPECT_EQ(inputText(), "2.25");
    expectLines("2.25");
    EXPECT_EQ(focusedId(), IDC_INPUT);
    // Both start with values the test doesn't expect, so a call that writes nothing fails. "2.25"
    // has four characters, hence the selection 0 to 4.
    DWORD start = 1, end = 0;
    SendMessageA(inputLine(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
}

TEST_F(Dialog, EnterOnAResultLineMakesItTheInput) {
    typeText("255");
    pressKey(VK_TAB);
    pressKey(VK_TAB); // the Hex line
    pressKey(VK_RETURN);
    // The digits are copied bare, without a mark for hex, so the lines must then show whatever
    // "FF" alone gives.
    EXPECT_EQ(inputText(), "FF");
    EXPECT_EQ(focusedId(), IDC_INPUT);
    expectLines("FF");
    DWORD start = 1, end = 0;
    SendMessageA(inputLine(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
}

TEST_F(Dialog, EnterCopiesAnErrorMessageAndAnEmptyLine) {
    typeText("1/0");
    pressKey(VK_RETURN);
    EXPECT_EQ(inputText(), calc::errorMessages[1]);
    // The copied message is evaluated like any other input and fails with code 1, not with the
    // division's code 2.
    expectAllLines(calc::errorMessages[0], inputText());
    setText(resultLine(3), "");
    SetFocus(resultLine(3));
    pressKey(VK_RETURN);
    EXPECT_EQ(inputText(), "");
    expectLines("");
}

TEST_F(Dialog, ActivationRestoresTheLastFocus) {
    pressKey(VK_TAB);
    pressKey(VK_TAB);
    pressKey(VK_TAB); // the Oct line
    // Deactivation stores the focused control, Oct. The move to the input line comes after that
    // and must be undone by the activation.
    SendMessageA(mainDialog(), WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(inputLine());
    SendMessageA(mainDialog(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(focusedId(), IDC_OCT);
    SetFocus(resultLine(0));
    // The nonzero high word means minimised. Although the low word says inactive, the dialog must
    // not store the Dec line but put the focus back on Oct.
    SendMessageA(mainDialog(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0); // minimised
    EXPECT_EQ(focusedId(), IDC_OCT);
}

TEST_F(Dialog, SwitchingToAnotherWindowAndBack) {
    pressKey(VK_DOWN);
    pressKey(VK_DOWN); // the Hex line
    // Placed clear of the dialog, which covers 396 by 257 pixels from the corner of the screen.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    pump();
    // Without a real switch away, the focus check below would pass for nothing.
    EXPECT_NE(GetActiveWindow(), mainDialog());
    SetActiveWindow(mainDialog());
    pump();
    EXPECT_EQ(focusedId(), IDC_HEX);
    DestroyWindow(other);
}

TEST_F(Dialog, EditColoursAreRedOnDarkGrey) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Read-only edits ask for their colours with WM_CTLCOLORSTATIC, so the result lines depend on
    // the second message.
    for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
        // Known wrong values first, so the handler has to set the colour and the mode itself.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        const LRESULT brush = SendMessageA(mainDialog(), message, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(inputLine()));
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(DKGRAY_BRUSH));
        EXPECT_EQ(GetTextColor(dc), RGB(224, 0, 0));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    }
    DeleteDC(dc);
}

TEST_F(Dialog, SkinCoversTheClientArea) {
    // Carries out any pending paint at once, so that the pixels are there to be read.
    UpdateWindow(mainDialog());
    HDC window = GetDC(mainDialog());
    HDC skin = CreateCompatibleDC(window);
    HBITMAP skinBitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SKIN));
    ASSERT_NE(skinBitmap, nullptr);
    HGDIOBJ old = SelectObject(skin, skinBitmap);
    const POINT clear[] = {{1, 1}, {200, 245}, {394, 255}, {380, 60}, {5, 240}};
    for (POINT p : clear)
        EXPECT_EQ(GetPixel(window, p.x, p.y), GetPixel(skin, p.x, p.y)) << p.x << "," << p.y;
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(skin, old);
    DeleteObject(skinBitmap);
    DeleteDC(skin);
    ReleaseDC(mainDialog(), window);
}

TEST_F(Dialog, RealKeystrokesThroughSendInput) {
    SetForegroundWindow(mainDialog());
    SetFocus(inputLine());
    pump();
    const std::string typed = "6*7+1";
    std::vector<INPUT> inputs;
    for (char c : typed) {
        const SHORT scan = VkKeyScanA(c);
        // The low byte is the virtual key and bit 8 says Shift is needed. On a US layout '*' is
        // Shift+8, which gives four events: Shift down, 8 down, 8 up, Shift up.
        const bool shift = (scan & 0x100) != 0;
        auto key = [&](WORD vk, bool up) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(in);
        };
        if (shift) key(VK_SHIFT, false);
        key(LOBYTE(scan), false);
        key(LOBYTE(scan), true);
        if (shift) key(VK_SHIFT, true);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Synthesised input arrives asynchronously and only in the foreground window. The wait ends as
    // soon as the text is complete, or after about 2 seconds (100 times 20 ms).
    for (int i = 0; i < 100 && inputText() != typed; ++i)
        pumpFor(20);
    EXPECT_EQ(inputText(), typed);
    EXPECT_EQ(lineText(0), "43");
    EXPECT_EQ(lineText(3), "101011");
}
