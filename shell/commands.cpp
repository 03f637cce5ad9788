// The dialog's commands: Esc closes the window, and every change of the
// input line fills the five result lines from the engine.
#include "shell/shell.h"

#include <cstdlib>
#include <new>

#include "engine/expression.h"
#include "present/display.h"
#include "resources/resource_ids.h"

static_assert(resultLineCount == calc::resultLineCount);

// The engine object lives for the whole process; the runtime constructs it
// before WinMain and destroys it after WinMain returns.
static calc::Expression expression;

namespace {

// The five texts of `input`; false when memory ran out on the way. No
// exception may leave a window procedure: it would end the program.
bool evaluateInput(std::string_view input, calc::ResultLines& lines) {
    try {
        lines = calc::computeResultLines(expression, input);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Reads the input line, evaluates it and writes lines 1001 to 1005 in order.
// When memory runs out (for the copy or the evaluation) the lines keep what
// they show.
void recalculate() {
    const DialogHandles& h = dialogHandles();
    const int length = GetWindowTextLengthA(h.inputLine);
    char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (copy == nullptr) return;
    const int read = GetWindowTextA(h.inputLine, copy, length + 1);
    calc::ResultLines lines;
    const bool done = evaluateInput(std::string_view(copy, read > 0 ? read : 0), lines);
    std::free(copy);
    if (!done) return;
    for (int i = 0; i < resultLineCount; ++i)
        SetWindowTextA(h.resultLines[i], lines.text[i].c_str());
}

} // namespace

// The result lines' own change notifications come back here while
// recalculate writes them, and are ignored like every other combination.
void onCommand(HWND dialog, int id, HWND, int notification) {
    if (id == IDM_CLOSE) {
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        return;
    }
    if (id == IDC_INPUT && notification == EN_CHANGE) recalculate();
}
