// The browser of the help tests: the shell starts it for .htm files, and it
// appends its own command line, in UTF-8, to the file named by CALC_HELP_LOG.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    const char* log = std::getenv("CALC_HELP_LOG");
    if (log == nullptr) return 2;
    std::FILE* f = std::fopen(log, "ab");
    if (f == nullptr) return 2;
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8.data(), size, nullptr, nullptr);
    std::fprintf(f, "%s\n", utf8.c_str());
    return std::fclose(f) == 0 ? 0 : 2;
}
