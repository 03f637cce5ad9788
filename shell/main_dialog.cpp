// The main dialog: a borderless window covered by the skin, six edit
// controls and five labels. It is the dialog procedure while the dialog is
// created and the window procedure afterwards.
#include "shell/shell.h"

#include <cstddef>

#include "present/texts.h"
#include "resources/resource_ids.h"
#include "shell/mouse_point.h"
#include "shell/window_text.h"

namespace {

DialogHandles handles;
HWND savedFocus = nullptr; // the control to focus again at activation
NONCLIENTMETRICSW nonClientMetrics = {};
int32_t optionsWord = 0; // kept from start to close, unused between
int32_t dragging = 0;
calc::Point grabPoint; // where the drag took the window, client coordinates
RECT dragRect = {};    // the window's place at the last handled move

// Without iPaddedBorderWidth, which systems before Vista refuse.
constexpr UINT nonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
constexpr COLORREF editTextColour = RGB(224, 0, 0);
constexpr int resultLineIds[resultLineCount] = {IDC_DEC, IDC_HEX, IDC_OCT, IDC_BIN, IDC_EXP};

// The message-box font at 15 pixels, proof quality, Cyrillic; every other
// member as the system gives it.
void buildFont() {
    nonClientMetrics.cbSize = nonClientMetricsSize;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &nonClientMetrics, 0);
    LOGFONTW& font = nonClientMetrics.lfMessageFont;
    font.lfHeight = -15;
    font.lfQuality = PROOF_QUALITY;
    font.lfCharSet = RUSSIAN_CHARSET;
    handles.font = CreateFontIndirectW(&font);
    SendMessageW(handles.inputLine, WM_SETFONT, reinterpret_cast<WPARAM>(handles.font), TRUE);
    for (HWND line : handles.resultLines)
        SendMessageW(line, WM_SETFONT, reinterpret_cast<WPARAM>(handles.font), TRUE);
}

// Controls, skin, settings and the stored position; the position overrides
// the centring of the template.
LRESULT initDialog(HWND hwnd, HINSTANCE module) {
    handles.module = module;
    handles.dialog = hwnd;
    handles.inputLine = GetDlgItem(hwnd, IDC_INPUT);
    for (int i = 0; i < resultLineCount; ++i)
        handles.resultLines[i] = GetDlgItem(hwnd, resultLineIds[i]);
    savedFocus = handles.inputLine;
    handles.skin = LoadBitmapW(module, MAKEINTRESOURCEW(IDB_SKIN));
    openSettings();
    optionsWord = readSetting("Options");
    const int32_t x = readSetting("CoorX1");
    const int32_t y = readSetting("CoorY1");
    SetClassLongW(hwnd, GCL_HICON,
                  reinterpret_cast<LONG>(LoadIconW(module, MAKEINTRESOURCEW(IDI_APP))));
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE);
    setWindowText(hwnd, calc::windowTitle);
    buildFont();
    return 1;
}

// Activation gives the focus back to the control that had it last.
LRESULT activate(WPARAM wParam) {
    if (wParam != 0)
        SetFocus(savedFocus);
    else
        savedFocus = GetFocus();
    return 1;
}

// The whole client area from the skin, beneath the children too.
LRESULT paintSkin(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC windowDc = BeginPaint(hwnd, &ps);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ previous = SelectObject(memoryDc, handles.skin);
    BitBlt(windowDc, 0, 0, rc.right, rc.bottom, memoryDc, 0, 0, SRCCOPY);
    SelectObject(memoryDc, previous);
    DeleteDC(memoryDc);
    EndPaint(hwnd, &ps);
    return 1;
}

// Red text on dark grey for the input line and the result lines alike.
LRESULT controlColours(WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, editTextColour);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(DKGRAY_BRUSH));
}

// The normal position, also when minimised, and the options word; the
// font goes once no control uses it any more.
LRESULT closeDialog(HWND hwnd) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd, &placement);
    writeSetting("CoorX1", placement.rcNormalPosition.left);
    writeSetting("CoorY1", placement.rcNormalPosition.top);
    writeSetting("Options", optionsWord);
    closeSettings();
    DestroyWindow(hwnd);
    DeleteObject(handles.skin);
    DeleteObject(handles.font);
    handles = {};
    PostQuitMessage(0);
    return 1;
}

LRESULT dragStart(HWND hwnd, WPARAM keys, calc::Point at) {
    if ((keys & MK_LBUTTON) == 0) return 0;
    grabPoint = at;
    GetWindowRect(hwnd, &dragRect);
    SetCapture(hwnd);
    dragging = 1;
    return 0;
}

LRESULT dragMove(HWND hwnd, WPARAM keys, calc::Point at) {
    if ((keys & MK_LBUTTON) == 0 || dragging == 0) return 0;
    GetWindowRect(hwnd, &dragRect);
    const calc::Point to = calc::dragTarget({dragRect.left, dragRect.top}, at, grabPoint);
    SetWindowPos(hwnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE);
    return 0;
}

// The window goes back to where the last handled move (or the press) read it.
LRESULT dragEnd(HWND hwnd, WPARAM keys) {
    if ((keys & MK_LBUTTON) != 0 || dragging == 0) return 0;
    dragging = 0;
    SetWindowPos(hwnd, nullptr, dragRect.left, dragRect.top, 0, 0, SWP_NOSIZE);
    ReleaseCapture();
    return 0;
}

calc::Point pointOf(LPARAM lParam) {
    return calc::mousePoint(static_cast<uint32_t>(lParam));
}

} // namespace

const DialogHandles& dialogHandles() {
    return handles;
}

LRESULT CALLBACK mainDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE: return activate(wParam);
    case WM_PAINT: return paintSkin(hwnd);
    case WM_CLOSE: return closeDialog(hwnd);
    case WM_INITDIALOG: return initDialog(hwnd, reinterpret_cast<HINSTANCE>(lParam));
    case WM_COMMAND:
        onCommand(hwnd, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return controlColours(wParam);
    case WM_MOUSEMOVE: return dragMove(hwnd, wParam, pointOf(lParam));
    case WM_LBUTTONDOWN: return dragStart(hwnd, wParam, pointOf(lParam));
    case WM_LBUTTONUP: return dragEnd(hwnd, wParam);
    case WM_RBUTTONDOWN: return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
