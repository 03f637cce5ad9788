#include "cli.h"

#include "codepage.h"
#include "display.h"
#include "expression.h"
#include "texts.h"

#include <string_view>

#ifndef CALC_VERSION
#define CALC_VERSION "unknown"
#endif

namespace calc {
namespace {

constexpr const char* labels[resultLineCount] = {"Dec", "Hex", "Oct", "Bin", "Exp"};

constexpr const char* usage =
    "Usage: calc-cli [--raw] [--] [EXPRESSION]...\n"
    "Evaluates each EXPRESSION, or each line of standard input when none is\n"
    "given, and prints its value as the Dec, Hex, Oct, Bin and Exp lines.\n"
    "\n"
    "  --raw      print only the five texts, as the window shows them\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of options; needed before an expression such as -3\n"
    "\n"
    "Exit status: 0 if every expression evaluated, 1 if any failed, 2 on bad usage.\n";

struct Options {
    bool raw = false;
    std::vector<std::string> expressions;
};

class Printer {
  public:
    Printer(std::FILE* out, bool raw) : out(out), raw(raw) {}

    // Prints one block; returns false when the expression failed.
    bool print(std::string_view utf8Expression) {
        ResultLines lines = computeResultLines(expression, utf8ToCp1251(utf8Expression));
        if (printed++ > 0) std::fputc('\n', out);
        for (int i = 0; i < resultLineCount; ++i) {
            std::string text = cp1251ToUtf8(lines.text[i]);
            if (!raw) std::fprintf(out, "%s  ", labels[i]);
            std::fwrite(text.data(), 1, text.size(), out);
            std::fputc('\n', out);
        }
        return lines.error == 0;
    }

  private:
    std::FILE* out;
    bool raw;
    Expression expression;
    int printed = 0;
};

// Reads one line without its end (LF or CR LF); false at the end of input.
bool readLine(std::FILE* in, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n')
        line += static_cast<char>(c);
    if (c == EOF && line.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Returns -1 when the arguments are fine, else the exit status to end with.
int parseOptions(const std::vector<std::string>& args, Options& options, std::FILE* out,
                 std::FILE* err) {
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            options.expressions.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--raw") {
            options.raw = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(usage, out);
            return CliAllEvaluated;
        } else if (arg == "--version") {
            std::fprintf(out, "calc-cli %s\n", CALC_VERSION);
            return CliAllEvaluated;
        } else {
            std::fprintf(err,
                         "calc-cli: unknown option '%s' (put -- before an expression that "
                         "begins with a minus sign; see --help)\n",
                         arg.c_str());
            return CliBadUsage;
        }
    }
    return -1;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    Options options;
    int status = parseOptions(args, options, out, err);
    if (status >= 0) return status;
    restoreHiddenMessage();
    Printer printer(out, options.raw);
    bool allEvaluated = true;
    if (!options.expressions.empty()) {
        for (const std::string& e : options.expressions)
            allEvaluated &= printer.print(e);
    } else {
        std::string line;
        while (readLine(in, line))
            allEvaluated &= printer.print(line);
    }
    std::fflush(out);
    return allEvaluated ? CliAllEvaluated : CliSomeFailed;
}

} // namespace calc
