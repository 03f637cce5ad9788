// Any bytes as the input line, through the engine and the formatter to the
// five line texts: one message five times or five agreeing forms, x back at
// 0, and the same lines for the same text whatever came before it.

#include "check.h"
#include "display.h"
#include "expression.h"
#include "line_forms.h"
#include "texts.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Occurrences of a lower-case `word` in `text`, ASCII letters in any case.
int countWord(const std::string& text, std::string_view word) {
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Sampling nests: each Integral multiplies the work by 8000 and each Derived
// by 5. Texts that could nest beyond about 200,000 samples are timed by the
// benchmarks, not here.
bool affordable(std::string_view input) {
    std::string folded;
    for (char c : input)
        if (c != ' ') folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    double samples = std::pow(8000.0, countWord(folded, "integral")) *
                     std::pow(5.0, countWord(folded, "derived"));
    return samples <= 200000.0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    calc::restoreHiddenMessage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using calc::fuzz::require;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!affordable(input)) return 0;
    // One object for every text, as in the window.
    static calc::Expression shared;
    calc::ResultLines lines = calc::computeResultLines(shared, input);
    require(shared.x == 0.0 && !std::signbit(shared.x), "x is 0.0 after the evaluation");
    std::string problem = calc::forms::linesProblem(lines, input);
    require(problem.empty(), "the five lines are a message or valid forms", problem);
    calc::Expression fresh;
    calc::ResultLines again = calc::computeResultLines(fresh, input);
    require(again.error == lines.error && again.text == lines.text,
            "the same text gives the same lines on a fresh object");
    return 0;
}
