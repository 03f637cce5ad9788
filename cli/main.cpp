// calc-cli's entry: on Windows the console and the arguments in UTF-8 first, then the tool.
#include "cli/cli.h"

#ifdef _WIN32
#include "cli/console_windows.h"
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    // The console's own code page would mangle both the arguments and the
    // UTF-8 output, so both go around it.
    calc::prepareUtf8Console();
    std::vector<std::string> args = calc::utf8Arguments();
#else
    std::vector<std::string> args(argv + 1, argv + argc);
#endif
    return calc::runCli(args, stdin, stdout, stderr);
}
