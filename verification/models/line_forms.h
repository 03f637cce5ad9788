#pragma once
// What a result line may look like, whatever the input: the shape of each
// format mode's text, and what a set of five lines must be. Shared by the
// fuzz targets and the bad-input tests, which check outcomes they cannot
// know in advance.

#include <string>
#include <string_view>

namespace calc {

struct ResultLines;

namespace forms {

// Empty when `text` has the shape of format mode `mode` (0 to 5) for some
// finite value, else what is wrong with it.
std::string formProblem(int mode, std::string_view text);

// Empty when the lines are either one message five times (the message of
// `lines.error`, or the hidden message when `input` is a trigger name) or
// five valid forms of one value that agree with each other; else what is
// wrong.
std::string linesProblem(const ResultLines& lines, std::string_view input);

} // namespace forms
} // namespace calc
