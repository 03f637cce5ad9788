// "_static": a label that paints only its text, red over a dark red shadow,
// straight onto the dialog's skin, and hands its mouse input to the dialog.
// A wide window: it keeps its text in UTF-16.
#include "shell/shell.h"

#include <cwchar>

#include "shell/label_text.h"
#include "shell/mouse_point.h"

namespace {

constexpr COLORREF textColour = RGB(255, 0, 0);
constexpr COLORREF shadowColour = RGB(128, 0, 0);

wchar_t* storedText(HWND hwnd) {
    return reinterpret_cast<wchar_t*>(GetWindowLongW(hwnd, GWL_USERDATA));
}

// The label's window rectangle measured from its parent's window rectangle.
RECT placeInParent(HWND hwnd) {
    RECT label, parent;
    GetWindowRect(hwnd, &label);
    GetWindowRect(GetParent(hwnd), &parent);
    OffsetRect(&label, -parent.left, -parent.top);
    return label;
}

// A failed allocation keeps the old text and the old picture, and says so.
LRESULT setText(HWND hwnd, const wchar_t* text) {
    wchar_t* old = storedText(hwnd);
    wchar_t* now = calc::replaceLabelText(old, text);
    if (now == old) return FALSE;
    SetWindowLongW(hwnd, GWL_USERDATA, reinterpret_cast<LONG>(now));
    const RECT place = placeInParent(hwnd);
    InvalidateRect(GetParent(hwnd), &place, FALSE);
    return 1;
}

// The text twice: its shadow one pixel down and to the right, then itself.
void drawShadowText(HDC dc, const wchar_t* text, int length, const RECT* rect, COLORREF colour) {
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previous = SelectObject(dc, dialogHandles().font);
    RECT shadow;
    CopyRect(&shadow, rect);
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, shadowColour);
    DrawTextW(dc, text, length, &shadow, DT_WORDBREAK);
    RECT area;
    CopyRect(&area, rect);
    SetTextColor(dc, colour);
    DrawTextW(dc, text, length, &area, DT_WORDBREAK);
    SelectObject(dc, previous);
}

// No background at all: the skin shows between the letters.
LRESULT paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area;
    GetWindowRect(hwnd, &area);
    SetRect(&area, 0, 0, area.right - area.left - 1, area.bottom - area.top - 1);
    const wchar_t* text = storedText(hwnd);
    if (text != nullptr)
        drawShadowText(dc, text, static_cast<int>(std::wcslen(text)), &area, textColour);
    EndPaint(hwnd, &ps);
    return 1;
}

// The parent gets the message at its own client coordinates, so a press on
// a label starts a drag of the window.
LRESULT forwardMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RECT label, parent;
    HWND dialog = GetParent(hwnd);
    GetWindowRect(hwnd, &label);
    GetWindowRect(dialog, &parent);
    const uint32_t moved = calc::toParentCoordinates(
        static_cast<uint32_t>(lParam), {label.left, label.top}, {parent.left, parent.top});
    return SendMessageW(dialog, message, wParam, static_cast<LPARAM>(moved));
}

} // namespace

// Every message it does not name is answered 1 without default processing.
LRESULT CALLBACK shadowLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        SetWindowTextW(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam)->lpszName);
        return 0;
    case WM_DESTROY: calc::releaseLabelText(storedText(hwnd)); return 1;
    case WM_SETTEXT: return setText(hwnd, reinterpret_cast<const wchar_t*>(lParam));
    case WM_GETTEXT:
        return static_cast<LRESULT>(
            calc::readLabelText(storedText(hwnd), reinterpret_cast<wchar_t*>(lParam), wParam));
    case WM_PAINT: return paint(hwnd);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return forwardMouse(hwnd, message, wParam, lParam);
    default: return 1;
    }
}
