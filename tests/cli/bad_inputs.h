#pragma once
// Inputs meant to break the calculator, each with the outcome it must end
// with: huge, deep, malformed and non-ASCII texts, numbers at the edges of
// the double range, and near misses of the trigger names. The bad-input
// tests run them in-process and the memcheck script runs them through
// calc-cli under valgrind.

#include <string>
#include <vector>

namespace calc {

struct ResultLines;

namespace bad_inputs {

struct Outcome {
    int error = 0;       // 0: a value
    std::string dec;     // the Dec line of a value
    bool hidden = false; // the hidden message instead of the error message
};

struct BadInput {
    std::string name;
    std::string text; // the input line's bytes; never holds a line feed
    Outcome expected;
};

// The whole table, built afresh (some texts are a megabyte long).
std::vector<BadInput> badInputs();

// Empty when `lines` are the expected outcome of `input`, else what differs.
std::string outcomeProblem(const BadInput& input, const ResultLines& lines);

// Checks the output of `calc-cli --raw` run over the table's texts, one per
// line in table order; returns one description per block that is wrong.
std::vector<std::string> cliOutputProblems(const std::string& output);

} // namespace bad_inputs
} // namespace calc
