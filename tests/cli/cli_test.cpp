// Tests of calc-cli's line mode: options, labelled and raw output, exit status.
#include "cli/cli.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_file.h"

#include <cstdio>
#include <string>

using namespace calc;

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        s += static_cast<char>(c);
    return s;
}

CliRun run(const std::vector<std::string>& args, const std::string& input = "") {
    ScratchFile in, out, err;
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::rewind(in.get());
    CliRun r;
    r.status = runCli(args, in.get(), out.get(), err.get());
    r.out = readAll(out.get());
    r.err = readAll(err.get());
    return r;
}

const std::string expressionError = "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 "
                                    "\xD0\xB2\xD1\x8B\xD1\x80\xD0\xB0\xD0\xB6\xD0\xB5\xD0\xBD"
                                    "\xD0\xB8\xD1\x8F"; // "Ошибка выражения" in UTF-8

std::string fiveTimes(const std::string& line) {
    std::string s;
    for (int i = 0; i < 5; ++i)
        s += line + "\n";
    return s;
}

} // namespace

TEST(Cli, LabelledLines) {
    CliRun r = run({"0x1F"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Dec  31\nHex  1F\nOct  37\nBin  11111\nExp  3.10000000000000000E+001\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, RawBlocksAreSeparatedByOneEmptyLine) {
    CliRun r = run({"--raw", "1", "abc"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1\n1\n1\n1\n1.00000000000000000E+000\n\n" + fiveTimes(expressionError));
}

TEST(Cli, StandardInputOneExpressionPerLine) {
    CliRun r = run({"--raw"}, "2pow3\r\n1 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "8\n8\n10\n1000\n8.00000000000000000E+000\n\n"
                     "12\nC\n14\n1100\n1.20000000000000000E+001\n");
    CliRun last = run({"--raw"}, "7");
    EXPECT_EQ(last.out, "7\n7\n7\n111\n7.00000000000000000E+000\n");
}

// A NUL or a malformed byte is operand text the engine rejects, not the end of the line.
TEST(Cli, NulAndInvalidUtf8AreRejectedNotCut) {
    EXPECT_EQ(run({"--raw"}, std::string("1\0"
                                         "2\n",
                                         4))
                  .out,
              fiveTimes(expressionError));
    EXPECT_EQ(run({"--raw", "1+\xFF"}).out, fiveTimes(expressionError));
    EXPECT_EQ(run({"--raw", "\xD0\xA1in(0)"}).out, fiveTimes(expressionError)); // Cyrillic С
}

TEST(Cli, OptionsAndUsage) {
    const struct {
        std::vector<std::string> args;
        int status;
        bool outputEmpty, errorEmpty;
    } cases[] = {
        {{"--", "-3"}, 0, false, true},     {{"-3"}, 2, true, false},
        {{"--bogus", "1"}, 2, true, false}, {{"--help"}, 0, false, true},
        {{"--version"}, 0, false, true},    {{"--raw", "--", "--raw"}, 1, false, true},
    };
    for (const auto& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(r.out.empty(), c.outputEmpty) << c.args[0];
        EXPECT_EQ(r.err.empty(), c.errorEmpty) << c.args[0];
    }
    EXPECT_EQ(run({"--", "-3"}).out.substr(0, 8), "Dec  -3\n");
    EXPECT_NE(run({"-3"}).err.find("--"), std::string::npos);
}

#ifdef CALC_LIVE_VIEW
// Files are no terminal, so without an option the lines come as always;
// --lines says so explicitly and --live takes no expression.
TEST(Cli, ModeOptions) {
    EXPECT_EQ(run({"--lines", "0x1F"}).out, run({"0x1F"}).out);
    EXPECT_EQ(run({"--lines"}, "1\n").out, run({}, "1\n").out);
    CliRun live = run({"--live", "1"});
    EXPECT_EQ(live.status, CliBadUsage);
    EXPECT_EQ(live.out, "");
    EXPECT_NE(live.err.find("--live"), std::string::npos);
}

// Two modes at once are refused, whichever comes last; a repeated one is fine.
TEST(Cli, ContradictoryModesAreRefused) {
    const std::vector<std::vector<std::string>> contradictions = {
        {"--raw", "--live"}, {"--live", "--raw"}, {"--lines", "--live"}, {"--live", "--lines"}};
    for (const auto& args : contradictions) {
        CliRun r = run(args);
        EXPECT_EQ(r.status, CliBadUsage) << args[0] << " " << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(args[1]), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({"--lines", "--lines", "1"}).status, 0);
    EXPECT_EQ(run({"--raw", "--lines", "1"}).out, run({"--raw", "1"}).out);
}
#endif

// A byte order mark before the first line (as editors on Windows write
// UTF-8) is no part of the expression; anywhere else it is.
TEST(Cli, ALeadingByteOrderMarkIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    CliRun marked = run({"--raw"}, mark + "1+1\n2\n");
    EXPECT_EQ(marked.status, 0);
    EXPECT_EQ(marked.out, run({"--raw"}, "1+1\n2\n").out);
    CliRun inside = run({"--raw"}, "1\n" + mark + "2\n");
    EXPECT_EQ(inside.status, 1);
    EXPECT_EQ(inside.out.substr(inside.out.size() - 5 * (expressionError.size() + 1)),
              fiveTimes(expressionError));
}

// The scratch file opened again, for reading only: writes to it fail.
struct ReadOnly {
    ScratchFile file;
    std::FILE* stream = std::fopen(file.path().string().c_str(), "rb");
    ~ReadOnly() {
        if (stream != nullptr) std::fclose(stream);
    }
};

// An output that takes nothing: the failure on standard error and status
// 2, for the lines of arguments, of standard input, and for --help.
TEST(Cli, AnOutputThatCannotBeWrittenFails) {
    const std::vector<std::vector<std::string>> runs = {
        {"1+1"}, {"--raw", "1", "2"}, {"--help"}, {}};
    for (const auto& args : runs) {
        ScratchFile in, err;
        std::fputs("1\n2\n3\n", in.get());
        std::rewind(in.get());
        ReadOnly out;
        ASSERT_NE(out.stream, nullptr);
        int status = runCli(args, in.get(), out.stream, err.get());
        std::string what = args.empty() ? "standard input" : args[0];
        EXPECT_EQ(status, CliBadUsage) << what;
        EXPECT_NE(readAll(err.get()).find("the output could not be written"), std::string::npos)
            << what;
    }
}
