// Start-up and the one message loop. The loop keeps the dialog manager's
// keyboard interface out: it handles F1, Enter, Tab, Shift+Tab, Up and Down
// itself, and Esc reaches the dialog through the accelerator table.
#include "shell/shell.h"

#include <cstdlib>

#include "resources/resource_ids.h"
#include "shell/key_rules.h"

static constexpr const wchar_t* labelClassName = L"_static";
static HACCEL accelTable = nullptr; // the keys of the loop's accelerator table
static int32_t shiftDown = 0;       // Shift held, as the loop saw its key messages

static_assert(calc::keyDownMessage == WM_KEYDOWN && calc::keyUpMessage == WM_KEYUP);
static_assert(calc::tabKey == VK_TAB && calc::returnKey == VK_RETURN && calc::shiftKey == VK_SHIFT);
static_assert(calc::upKey == VK_UP && calc::downKey == VK_DOWN && calc::helpKey == VK_F1);

namespace {

// The labels' class: no icon, cursor, background or double clicks.
void registerLabelClass(HINSTANCE instance) {
    WNDCLASSW labelClass = {};
    labelClass.lpfnWndProc = shadowLabelProc;
    labelClass.hInstance = instance;
    labelClass.lpszClassName = labelClassName;
    RegisterClassW(&labelClass);
}

// Enter: the focused line's text (the Dec line's, from the input line)
// becomes the input, wholly selected; it stays UTF-16 on the way. Without a
// heap block nothing changes.
void copyIntoInputLine() {
    const DialogHandles& h = dialogHandles();
    HWND focus = GetFocus();
    HWND source = focus == h.inputLine ? h.resultLines[0] : focus;
    const int length = GetWindowTextLengthW(source);
    auto* block =
        static_cast<wchar_t*>(std::malloc((static_cast<size_t>(length) + 1) * sizeof(wchar_t)));
    if (block == nullptr) return;
    block[0] = L'\0';
    GetWindowTextW(source, block, length + 1);
    SetWindowTextW(h.inputLine, block);
    SetFocus(h.inputLine);
    SendMessageW(h.inputLine, EM_SETSEL, 0, -1);
    std::free(block);
}

// One step of the focus cycle over the six edit controls.
void moveFocus(calc::LoopAction step) {
    const DialogHandles& h = dialogHandles();
    HWND focus = GetFocus();
    HWND expLine = h.resultLines[resultLineCount - 1];
    switch (calc::focusTarget(step, focus == h.inputLine, focus == expLine)) {
    case calc::FocusTarget::InputLine: SetFocus(h.inputLine); break;
    case calc::FocusTarget::ExpLine: SetFocus(expLine); break;
    case calc::FocusTarget::NextSibling: SetFocus(GetWindow(focus, GW_HWNDNEXT)); break;
    case calc::FocusTarget::PreviousSibling: SetFocus(GetWindow(focus, GW_HWNDPREV)); break;
    }
}

void act(calc::LoopAction action) {
    switch (action) {
    case calc::LoopAction::None: break;
    case calc::LoopAction::OpenHelp: openHelp(); break;
    case calc::LoopAction::CopyToInput: copyIntoInputLine(); break;
    case calc::LoopAction::FocusNext:
    case calc::LoopAction::FocusPrevious: moveFocus(action); break;
    case calc::LoopAction::ShiftDown: shiftDown = 1; break;
    case calc::LoopAction::ShiftUp: shiftDown = 0; break;
    }
}

} // namespace

bool startCalculator(HINSTANCE instance) {
    registerLabelClass(instance);
    HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr,
                                     reinterpret_cast<DLGPROC>(mainDialogProc),
                                     reinterpret_cast<LPARAM>(instance));
    if (dialog == nullptr) return false;
    SetWindowLongW(dialog, GWL_WNDPROC, reinterpret_cast<LONG>(mainDialogProc));
    ShowWindow(dialog, SW_SHOW);
    accelTable = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_KEYS));
    return true;
}

void handleLoopMessage(MSG& msg) {
    const calc::LoopDecision decision =
        calc::decideLoopMessage(msg.message, static_cast<uint32_t>(msg.wParam), shiftDown != 0);
    act(decision.action);
    if (!decision.passOn) return;
    if (TranslateAcceleratorW(dialogHandles().dialog, accelTable, &msg) != 0) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void runMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        handleLoopMessage(msg);
}
