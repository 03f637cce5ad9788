// F1: opens Calc.htm beside the executable with the shell's associated
// program, or Calc.Htm from the current directory when that fails.
#include "shell/shell.h"

#include <shellapi.h>

namespace {

// The shell reports success with a value above 32.
bool shellOpen(const char* file) {
    const INT_PTR result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(dialogHandles().dialog, "open", file, "", "", SW_HIDE));
    return result > 32;
}

} // namespace

// A path too long for the buffer is never opened cut short: the relative
// fallback is tried straight away.
void openHelp() {
    char helpPath[calc::helpPathSize];
    if (calc::buildHelpPath(GetCommandLineA(), calc::helpFileName, helpPath, sizeof helpPath) &&
        shellOpen(helpPath))
        return;
    shellOpen(calc::helpFallbackName);
}
