// The dialog's commands: Esc closes the window, and every change of the
// input line fills the five result lines from the engine.
#include "shell/shell.h"

#include <array>
#include <new>
#include <string>

#include "engine/expression.h"
#include "present/codepage.h"
#include "present/display.h"
#include "resources/resource_ids.h"
#include "shell/window_text.h"

static_assert(resultLineCount == calc::resultLineCount);

// The engine object lives for the whole process; the runtime constructs it
// before WinMain and destroys it after WinMain returns.
static calc::Expression expression;

namespace {

using WideLines = std::array<std::u16string, resultLineCount>;

// The input line's text, evaluated, and the five texts as the window takes
// them; false when memory ran out on the way. No exception may leave a
// window procedure: it would end the program. A character of the input
// that Windows-1251 lacks reaches the engine as "?", which it refuses.
bool evaluateInput(WideLines& wide) {
    try {
        const std::string input = calc::utf16ToCp1251(readWindowText(dialogHandles().inputLine));
        const calc::ResultLines lines = calc::computeResultLines(expression, input);
        for (int i = 0; i < resultLineCount; ++i)
            wide[i] = calc::cp1251ToUtf16(lines.text[i]);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Reads the input line, evaluates it and writes lines 1001 to 1005 in order.
// When memory runs out (for the copy or the evaluation) the lines keep what
// they show.
void recalculate() {
    WideLines wide;
    if (!evaluateInput(wide)) return;
    const DialogHandles& h = dialogHandles();
    for (int i = 0; i < resultLineCount; ++i)
        SetWindowTextW(h.resultLines[i], wideChars(wide[i]));
}

} // namespace

// The result lines' own change notifications come back here while
// recalculate writes them, and are ignored like every other combination.
void onCommand(HWND dialog, int id, HWND, int notification) {
    if (id == IDM_CLOSE) {
        SendMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    if (id == IDC_INPUT && notification == EN_CHANGE) recalculate();
}
