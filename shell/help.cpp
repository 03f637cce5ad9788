// F1: opens Calc.htm beside the executable with the shell's associated
// program, or Calc.Htm from the current directory when that fails.
#include "shell/shell.h"

#include <shellapi.h>

namespace {

// The shell reports success with a value above 32.
bool shellOpen(const wchar_t* file) {
    const INT_PTR result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(dialogHandles().dialog, L"open", file, L"", L"", SW_HIDE));
    return result > 32;
}

} // namespace

// The wide command line and the wide call, so that a folder named in any
// script opens. A path too long for the buffer is never opened cut short:
// the relative fallback is tried straight away.
void openHelp() {
    wchar_t helpPath[calc::helpPathSize];
    if (calc::buildHelpPath(GetCommandLineW(), calc::helpFileName, helpPath, calc::helpPathSize) &&
        shellOpen(helpPath))
        return;
    wchar_t fallback[calc::helpPathSize] = {}; // the name alone: appended to an empty text
    calc::appendFileName(fallback, calc::helpPathSize, calc::helpFallbackName);
    shellOpen(fallback);
}
