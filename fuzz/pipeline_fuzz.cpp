// Any bytes as the input line, through the engine and the formatter to the
// five line texts: one message five times or five agreeing forms, and the
// same lines for the same text whatever came before it.

#include "engine/expression.h"
#include "fuzz/check.h"
#include "fuzz/sampling_cost.h"
#include "present/display.h"
#include "present/texts.h"
#include "verification/models/line_forms.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using calc::fuzz::require;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!calc::fuzz::affordable(input)) return 0;
    // One object for every text, as in the window.
    static calc::Expression shared;
    calc::ResultLines lines = calc::computeResultLines(shared, input);
    std::string problem = calc::forms::linesProblem(lines, input);
    require(problem.empty(), "the five lines are a message or valid forms", problem);
    calc::Expression fresh;
    calc::ResultLines again = calc::computeResultLines(fresh, input);
    require(again.error == lines.error && again.text == lines.text,
            "the same text gives the same lines on a fresh object");
    return 0;
}
