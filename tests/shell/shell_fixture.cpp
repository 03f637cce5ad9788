#include "tests/shell/shell_fixture.h"

#include <vector>

namespace shelltest {

bool pump() {
    bool quit = false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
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
    while (static_cast<int>(end - GetTickCount()) > 0) {
        quit |= pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return quit | pump();
}

std::string textOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    const int read = GetWindowTextA(window, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<size_t>(read > 0 ? read : 0));
}

std::string inputText() {
    return textOf(inputLine());
}

std::string lineText(int index) {
    return textOf(resultLine(index));
}

void pressKey(UINT key) {
    HWND target = GetFocus();
    const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    PostMessageA(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageA(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
    pump();
}

void typeText(const std::string& text) {
    for (char c : text) {
        PostMessageA(inputLine(), WM_CHAR, static_cast<unsigned char>(c), 1);
        pump();
    }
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
    value = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24);
    return true;
}

bool readString(const char* name, std::string& value) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!queryValue(name, type, data) || type != REG_SZ) return false;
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
    SendMessageA(mainDialog(), WM_CLOSE, 0, 0);
    quitSeen = pump();
}

} // namespace shelltest
