// The dialog test fixture: starting, pumping, typing and closing.
#include "tests/shell/shell_fixture.h"

#include <vector>

#include "present/codepage.h"

namespace shelltest {

// Runs the program's dialog on the test's own thread and lets tests drive and read it. SetUp
// clears the settings and start opens the dialog; posted input then waits in the queue until pump
// hands it to the program's loop function. Texts are read and written as UTF-16 and converted to
// and from Windows-1251 for the tests. The quit message ends up as pump's result, which close
// keeps in quitSeen. The registry helpers work on the current user's settings, which TearDown
// deletes again.
bool pump() {
    bool quit = false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Quit doesn't end the loop: the queue is still emptied, so nothing stale is left for a
        // later start().
        if (msg.message == WM_QUIT)
            quit = true;
        else
            handleLoopMessage(msg);
    }
    return quit;
}

bool pumpFor(int ms) {
    bool quit = false;
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    // The signed difference stays right when the 32-bit tick count wraps past zero during the
    // wait.
    while (static_cast<int>(end - GetTickCount()) > 0) {
        quit |= pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // A plain | makes the last pump run even when quit was already seen; || would skip it.
    return quit | pump();
}

std::u16string wideTextOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXTLENGTH leaves out the terminator, hence the extra element. The length may also be
    // too large, so the count WM_GETTEXT returns sets the size of the result.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    const LRESULT read =
        SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()),
                          static_cast<size_t>(read > 0 ? read : 0));
}

std::u16string wideLineText(int index) {
    return wideTextOf(resultLine(index));
}

std::string textOf(HWND window) {
    return calc::utf16ToCp1251(wideTextOf(window));
}

void setText(HWND window, const std::string& cp1251) {
    const std::u16string text = calc::cp1251ToUtf16(cp1251);
    SetWindowTextW(window, reinterpret_cast<const wchar_t*>(text.c_str()));
}

std::string inputText() {
    return textOf(inputLine());
}

std::string lineText(int index) {
    return textOf(resultLine(index));
}

void pressKey(UINT key) {
    HWND target = GetFocus();
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // The lParam holds a repeat count of 1 and the scan code from bit 16; Tab, scan code 0x0F,
    // gives 0x000F0001. Both messages are queued before pumping, so the key-up goes to the same
    // window even if the key-down moves the focus.
    PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
    pump();
}

void typeWide(const std::u16string& text) {
    for (char16_t c : text) {
        PostMessageW(inputLine(), WM_CHAR, c, 1);
        pump();
    }
}

void typeText(const std::string& text) {
    typeWide(calc::cp1251ToUtf16(text));
}

int focusedId() {
    return GetDlgCtrlID(GetFocus());
}

void deleteSettings() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Brevandolix");
}

namespace {

bool queryValue(const char* name, DWORD& type, std::vector<BYTE>& data) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settingsPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    // The first call asks only for type and size, the second fetches the data. If the first fails,
    // the second is skipped, but the key is still closed.
    bool ok = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.resize(size);
    ok = ok && RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

} // namespace

bool readDword(const char* name, DWORD& value) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!queryValue(name, type, data) || type != REG_DWORD || data.size() != 4) return false;
    // Lowest byte first: 01 02 00 00 gives 513. The cast keeps the top byte from being shifted
    // into the sign of an int.
    value = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24);
    return true;
}

bool readString(const char* name, std::string& value) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!queryValue(name, type, data) || type != REG_SZ) return false;
    // The bytes are taken as stored, so a terminator in the registry value counts as the last
    // character of the string.
    value.assign(data.begin(), data.end());
    return true;
}

void writeValue(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    RegCreateKeyExA(HKEY_CURRENT_USER, settingsPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

RECT windowRect() {
    RECT rc = {};
    GetWindowRect(mainDialog(), &rc);
    return rc;
}

void Calculator::SetUp() {
    deleteSettings();
    start();
}

void Calculator::TearDown() {
    // Some tests close the dialog themselves, and then there is no window left to send WM_CLOSE
    // to.
    if (IsWindow(mainDialog())) close();
    deleteSettings();
}

void Calculator::start() {
    quitSeen = false;
    ASSERT_TRUE(startCalculator(GetModuleHandleA(nullptr)));
    ASSERT_TRUE(IsWindow(mainDialog()));
    pump();
}

void Calculator::close() {
    // Sent, not posted, so WM_CLOSE has been handled by the time pump looks for the quit message.
    SendMessageW(mainDialog(), WM_CLOSE, 0, 0);
    quitSeen = pump();
}

} // namespace shelltest
