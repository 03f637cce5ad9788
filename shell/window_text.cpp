// The window's texts through the wide calls, converted by the program's own
// Windows-1251 table.
#include "shell/window_text.h"

#include <new>

#include "present/codepage.h"

// Asks for one unit more than the reported length, because GetWindowTextW counts the terminator in
// the size it is given.
std::u16string readWindowText(HWND window) {
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    const int read = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()),
                                    static_cast<int>(text.size()));
    // Drops the terminator and any excess in the reported length; a read of 0 gives an empty text.
    text.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return text;
}

bool setWindowText(HWND window, std::string_view cp1251) {
    try {
        const std::u16string text = calc::cp1251ToUtf16(cp1251);
        return SetWindowTextW(window, wideChars(text)) != 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
