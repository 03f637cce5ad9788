// The browser of the help tests: the shell starts it for .htm files, and it
// appends its own command line to the file named by CALC_HELP_LOG.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
    const char* log = std::getenv("CALC_HELP_LOG");
    if (log == nullptr) return 2;
    std::FILE* f = std::fopen(log, "ab");
    if (f == nullptr) return 2;
    std::fprintf(f, "%s\n", GetCommandLineA());
    return std::fclose(f) == 0 ? 0 : 2;
}
