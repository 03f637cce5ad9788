// F1: opens Calc.htm beside the executable with the shell's associated
// program, or Calc.Htm from the current directory when that fails.
#include "shell.h"

#include <shellapi.h>

char helpPath[calc::helpPathSize] = {};

int getExeDirectory(char* buffer) {
    return calc::getExeDirectory(GetCommandLineA(), buffer, calc::helpPathSize);
}

int appendFileName(char* buffer, const char* name) {
    return calc::appendFileName(buffer, calc::helpPathSize, name);
}

namespace {

// The shell reports success with a value above 32.
bool shellOpen(const char* file) {
    const INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(mainDialog, "open", file, "", "", SW_HIDE));
    return result > 32;
}

} // namespace

// A path too long for helpPath is never opened cut short: the relative
// fallback is tried straight away.
void openHelp() {
    const bool fits =
        getExeDirectory(helpPath) >= 0 && appendFileName(helpPath, calc::helpFileName) >= 0;
    if (fits && shellOpen(helpPath)) return;
    shellOpen(calc::helpFallbackName);
}
