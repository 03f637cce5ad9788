// The table of bad inputs: each ends with its value or its error message,
// in a fresh engine, in one engine used for all of them in turn, and
// through calc-cli reading them as lines.

#include "cli/cli.h"
#include "engine/expression.h"
#include "present/display.h"
#include "present/texts.h"
#include "tests/cli/bad_inputs.h"
#include "tests/engine/plan_outcome.h"
#include "tests/support/scratch_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace calc;
using calc::bad_inputs::BadInput;

namespace {

class BadInputTest : public testing::Test {
  protected:
    const std::vector<BadInput> table = bad_inputs::badInputs();
};

std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        s.append(chunk, n);
    return s;
}

} // namespace

TEST_F(BadInputTest, EachEndsWithItsOutcomeInAFreshEngine) {
    for (const BadInput& input : table) {
        Expression e;
        ResultLines lines = computeResultLines(e, input.text);
        EXPECT_EQ(bad_inputs::outcomeProblem(input, lines), "") << input.name;
        EXPECT_EQ(throughPlan(input.text).xBits, 0u) << input.name;
    }
}

// As in the window, one engine sees every text; none may disturb the next.
TEST_F(BadInputTest, OneEngineForAllOfThemInTurn) {
    Expression e;
    for (int round = 0; round < 2; ++round)
        for (const BadInput& input : table)
            EXPECT_EQ(bad_inputs::outcomeProblem(input, computeResultLines(e, input.text)), "")
                << input.name << ", round " << round + 1;
}

TEST_F(BadInputTest, ThroughCalcCliAsLines) {
    ScratchFile in, out, err;
    for (const BadInput& input : table) {
        std::fwrite(input.text.data(), 1, input.text.size(), in.get());
        std::fputc('\n', in.get());
    }
    std::rewind(in.get());
    EXPECT_EQ(runCli({"--raw"}, in.get(), out.get(), err.get()), CliSomeFailed);
    for (const std::string& problem : bad_inputs::cliOutputProblems(readAll(out.get())))
        ADD_FAILURE() << problem;
    EXPECT_EQ(readAll(err.get()), "");
}

// The table itself: no text holds a line feed, so every one is one line.
TEST_F(BadInputTest, EveryTextIsOneLine) {
    for (const BadInput& input : table)
        EXPECT_EQ(input.text.find('\n'), std::string::npos) << input.name;
}
