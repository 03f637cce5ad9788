// Stands in for Calc.exe at F1 in the help tests: runs the program's own
// openHelp with whatever command line it was started with, and writes the
// help path built from that command line as openHelp builds it, as raw
// bytes, to the file named by CALC_HELP_PATH.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/shell.h"

int main() {
    openHelp();
    const char* out = std::getenv("CALC_HELP_PATH");
    if (out == nullptr) return 2;
    std::FILE* f = std::fopen(out, "wb");
    if (f == nullptr) return 2;
    char helpPath[calc::helpPathSize];
    std::memset(helpPath, '#', sizeof helpPath);
    calc::buildHelpPath(GetCommandLineA(), calc::helpFileName, helpPath, sizeof helpPath);
    // Up to the terminator, which must lie inside the buffer.
    const void* end = std::memchr(helpPath, '\0', sizeof helpPath);
    if (end == nullptr) return std::fclose(f), 3;
    std::fwrite(helpPath, 1, static_cast<const char*>(end) - helpPath, f);
    return std::fclose(f) == 0 ? 0 : 2;
}
