// calc-cli's line mode: the options, and the five labelled (or raw) lines of every expression.
#include "cli/cli.h"

#include "cli/result_labels.h"
#include "engine/expression.h"
#include "present/codepage.h"
#include "present/display.h"
#include "present/texts.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#ifdef CALC_LIVE_VIEW
#include "cli/live_view.h"

#include <unistd.h>
#endif

#ifndef CALC_VERSION
#define CALC_VERSION "unknown"
#endif

namespace calc {
namespace {

// The help text in parts: the build with the live view has more to say.
#ifdef CALC_LIVE_VIEW
constexpr const char* synopsis =
    "Usage: calc-cli [--raw] [--live | --lines] [--] [EXPRESSION]...\n";
constexpr const char* modes =
    "Without an EXPRESSION on a terminal (standard input and output both),\n"
    "it opens the live view instead: type, and the five lines follow every\n"
    "key; F1 or Ctrl+G there shows the keys, Esc leaves. A terminal that\n"
    "cannot place the cursor (TERM=dumb) gets line mode.\n";
constexpr const char* modeOptions =
    "  --live     the live view, even when standard input or output is not a terminal\n"
    "  --lines    line mode, even on a terminal\n";
constexpr const char* exitStatus =
    "Exit status: 0 if every expression evaluated (and after the live view),\n"
    "1 if any failed, 2 on bad usage, an output that cannot be written or a\n"
    "terminal that cannot show the view.\n";
#else
constexpr const char* synopsis = "Usage: calc-cli [--raw] [--] [EXPRESSION]...\n";
constexpr const char* modes =
    "This Windows build has line mode only; the live view is in the Linux build.\n";
constexpr const char* modeOptions = "";
constexpr const char* exitStatus =
    "Exit status: 0 if every expression evaluated, 1 if any failed, 2 on bad usage\n"
    "or an output that cannot be written.\n";
#endif
constexpr const char* description =
    "Evaluates each EXPRESSION, or each line of standard input when none is\n"
    "given, and prints its value as the Dec, Hex, Oct, Bin and Exp lines.\n";
constexpr const char* commonOptions =
    "  --raw      print only the five texts, as the window shows them (line mode)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of options; needed before an expression such as -3\n";

void printUsage(std::FILE* out) {
    for (const char* part :
         {synopsis, description, modes, "\n", modeOptions, commonOptions, "\n", exitStatus})
        std::fputs(part, out);
}

enum class Mode { Automatic, Live, Lines };

struct Options {
    bool raw = false;
    Mode mode = Mode::Automatic;
    std::string modeOption; // as given, for the message when two contradict
    std::vector<std::string> expressions;
};

// A UTF-8 byte order mark, which editors on Windows put before the text.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

class Printer {
  public:
    Printer(std::FILE* out, bool raw) : out(out), raw(raw) {}

    // Prints one block; returns false when the expression failed.
    bool print(std::string_view utf8Expression) {
        ResultLines lines = computeResultLines(expression, utf8ToCp1251(utf8Expression));
        if (printed++ > 0) std::fputc('\n', out);
        for (int i = 0; i < resultLineCount; ++i) {
            std::string text = cp1251ToUtf8(lines.text[i]);
            if (!raw) std::fprintf(out, "%s  ", resultLabels[i]);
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
#ifdef CALC_LIVE_VIEW
        } else if (arg == "--live" || arg == "--lines") {
            Mode mode = arg == "--live" ? Mode::Live : Mode::Lines;
            if (options.mode != Mode::Automatic && options.mode != mode) {
                std::fprintf(err, "calc-cli: %s and %s contradict each other (see --help)\n",
                             options.modeOption.c_str(), arg.c_str());
                return CliBadUsage;
            }
            options.mode = mode;
            options.modeOption = arg;
#endif
        } else if (arg == "--help" || arg == "-h") {
            printUsage(out);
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
    if (options.mode == Mode::Live && !options.expressions.empty()) {
        std::fputs("calc-cli: --live takes no EXPRESSION (see --help)\n", err);
        return CliBadUsage;
    }
    if (options.mode == Mode::Live && options.raw) {
        std::fputs("calc-cli: --raw is a form of line mode and contradicts --live (see --help)\n",
                   err);
        return CliBadUsage;
    }
    return -1;
}

#ifdef CALC_LIVE_VIEW
// The live view without expressions (and without --raw) on a terminal, or
// when asked for.
bool wantsLiveView(const Options& options, std::FILE* in, std::FILE* out) {
    if (options.mode != Mode::Automatic || !options.expressions.empty() || options.raw)
        return options.mode == Mode::Live;
    return isatty(fileno(in)) && isatty(fileno(out));
}
#endif

// Everything written reaches the output, or the failure is told and the
// status says so.
int finish(std::FILE* out, std::FILE* err, int status) {
    if (std::fflush(out) == 0 && !std::ferror(out)) return status;
    std::fprintf(err, "calc-cli: the output could not be written: %s\n", std::strerror(errno));
    return CliBadUsage;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    Options options;
    int status = parseOptions(args, options, out, err);
    if (status >= 0) return finish(out, err, status);
#ifdef CALC_LIVE_VIEW
    if (wantsLiveView(options, in, out)) {
        int viewStatus = runLiveView(in, out);
        if (viewStatus != liveViewUnavailable) return viewStatus;
        if (options.mode == Mode::Live) {
            std::fputs("calc-cli: this terminal cannot show the live view\n", err);
            return CliBadUsage;
        }
    }
#endif
    Printer printer(out, options.raw);
    bool allEvaluated = true;
    // Stops at the first output that cannot be written.
    if (!options.expressions.empty()) {
        for (size_t i = 0; i < options.expressions.size() && !std::ferror(out); ++i)
            allEvaluated &= printer.print(options.expressions[i]);
    } else {
        std::string line;
        for (bool first = true; !std::ferror(out) && readLine(in, line); first = false) {
            if (first && line.starts_with(byteOrderMark)) line.erase(0, byteOrderMark.size());
            allEvaluated &= printer.print(line);
        }
    }
    return finish(out, err, allEvaluated ? CliAllEvaluated : CliSomeFailed);
}

} // namespace calc
