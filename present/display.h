#pragma once
// From an input text to the five result lines (Dec, Hex, Oct, Bin, Exp),
// exactly as the window writes them.

#include <array>
#include <string>
#include <string_view>

namespace calc {

class Expression;

constexpr int resultLineCount = 5;
constexpr int resultBufferSize = 400;

struct ResultLines {
    std::array<std::string, resultLineCount> text; // Windows-1251 bytes
    int error = 0;                                 // the engine's error code
};

// Evaluates `input` (Windows-1251) with `expression` and returns the five
// line texts: the value in format modes 1 to 5, or one message five times.
ResultLines computeResultLines(Expression& expression, std::string_view input);

// True when `input` is one of the trigger names, ASCII letters in any case.
bool isTriggerName(std::string_view input);

} // namespace calc
