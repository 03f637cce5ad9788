// Stands in for Calc.exe at F1 in the help tests: runs the program's own
// openHelp with whatever command line it was started with, and writes the
// help path built from that command line as openHelp builds it, in UTF-8,
// to the file named by CALC_HELP_PATH.

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "shell/shell.h"

int main() {
    openHelp();
    const char* out = std::getenv("CALC_HELP_PATH");
    if (out == nullptr) return 2;
    std::FILE* f = std::fopen(out, "wb");
    if (f == nullptr) return 2;
    wchar_t helpPath[calc::helpPathSize];
    std::wmemset(helpPath, L'#', calc::helpPathSize);
    calc::buildHelpPath(GetCommandLineW(), calc::helpFileName, helpPath, calc::helpPathSize);
    // Up to the terminator, which must lie inside the buffer.
    if (std::wmemchr(helpPath, L'\0', calc::helpPathSize) == nullptr) return std::fclose(f), 3;
    char utf8[calc::helpPathSize * 4];
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, helpPath, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (bytes > 1) std::fwrite(utf8, 1, static_cast<size_t>(bytes - 1), f);
    return std::fclose(f) == 0 ? 0 : 2;
}
