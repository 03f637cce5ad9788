// A small Windows helper for the session tests: looks at a running Calc.exe
// from another process, and stands in for the browser that F1 starts.
//
//   shell_probe state FILE     the window's place and its six texts
//   shell_probe minimise       minimises the window
//   shell_probe close          sends it WM_CLOSE
//   shell_probe record FILE .. appends its own command line to FILE
//   shell_probe launch CMD ..  starts CMD with exactly that command line (no
//                              quotes added) and waits for it to end
//
// Texts are read through the wide calls and written as the hexadecimal bytes
// of their UTF-16 (little-endian), command lines as UTF-8: both survive
// every system code page.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "resources/resource_ids.h"

namespace {

constexpr int controlIds[] = {IDC_INPUT, IDC_DEC, IDC_HEX, IDC_OCT, IDC_BIN, IDC_EXP};

// The calculator's dialog: the visible top-level dialog with our input line.
HWND findCalculator() {
    for (int attempt = 0; attempt < 200; ++attempt) {
        HWND window = nullptr;
        while ((window = FindWindowExA(nullptr, window, "#32770", nullptr)) != nullptr)
            if (IsWindowVisible(window) && GetDlgItem(window, IDC_LABEL_EXP) != nullptr)
                return window;
        Sleep(50);
    }
    return nullptr;
}

// WM_GETTEXT itself: GetWindowTextW would give another process's controls'
// system caption, not the edit's text.
std::string hexText(HWND window) {
    wchar_t text[512] = {};
    const int length =
        static_cast<int>(SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text)));
    std::string out;
    char unit[5];
    for (int i = 0; i < length; ++i) {
        const unsigned u = static_cast<unsigned>(text[i]);
        std::snprintf(unit, sizeof unit, "%02X%02X", u & 0xFF, u >> 8);
        out += unit;
    }
    return out;
}

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.empty() ? 0 : out.size() - 1);
    return out;
}

int writeState(HWND dialog, const char* file) {
    FILE* out = std::fopen(file, "w");
    if (out == nullptr) return 2;
    RECT rc;
    GetWindowRect(dialog, &rc);
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui);
    std::fprintf(out, "rect %ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left,
                 rc.bottom - rc.top);
    std::fprintf(out, "iconic %d\n", IsIconic(dialog) ? 1 : 0);
    std::fprintf(out, "focus %d\n", gui.hwndFocus ? GetDlgCtrlID(gui.hwndFocus) : 0);
    for (int id : controlIds)
        std::fprintf(out, "text %d %s\n", id, hexText(GetDlgItem(dialog, id)).c_str());
    return std::fclose(out) == 0 ? 0 : 2;
}

int record(const char* file) {
    FILE* out = std::fopen(file, "a");
    if (out == nullptr) return 2;
    std::fprintf(out, "%s\n", utf8(GetCommandLineW()).c_str());
    return std::fclose(out) == 0 ? 0 : 2;
}

// Everything after " launch " of this process's own command line.
int launch() {
    const wchar_t* rest = std::wcsstr(GetCommandLineW(), L" launch ");
    if (rest == nullptr) return 1;
    std::wstring command = rest + std::wcslen(L" launch ");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 4;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 4;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "record") == 0) return record(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "launch") == 0) return launch();
    HWND dialog = findCalculator();
    if (dialog == nullptr) return 3;
    if (argc == 3 && std::strcmp(argv[1], "state") == 0) return writeState(dialog, argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "minimise") == 0) {
        ShowWindow(dialog, SW_MINIMIZE);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "close") == 0) {
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        return 0;
    }
    std::fprintf(stderr, "usage: shell_probe state FILE | minimise | close | record FILE ... | "
                         "launch COMMAND ...\n");
    return 1;
}
