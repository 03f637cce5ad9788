#pragma once
// The window's texts at the boundary: the program's Windows-1251 texts reach
// the windows as UTF-16, decoded by the program's own table, and the input
// line comes back the same way, so that every system code page shows them
// alike.

#include <windows.h>

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

// A UTF-16 text as the wide calls take it.
inline const wchar_t* wideChars(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The window's whole text; throws std::bad_alloc when memory runs out.
std::u16string readWindowText(HWND window);

// Sets the window's text from Windows-1251 bytes; false when memory ran out
// on the way (the window then keeps its text).
bool setWindowText(HWND window, std::string_view cp1251);
