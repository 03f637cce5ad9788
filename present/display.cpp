// computeResultLines: an input's five result lines, or its error message five times.
#include "present/display.h"

#include "engine/expression.h"
#include "present/format.h"
#include "present/texts.h"

namespace calc {
namespace {

unsigned char lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

} // namespace

bool isTriggerName(std::string_view input) {
    bool found = false;
    for (const char* name : triggerNames)
        found |= equalsIgnoringAsciiCase(input, name);
    return found;
}

ResultLines computeResultLines(Expression& expression, std::string_view input) {
    ResultLines lines;
    double value = expression.evaluate(input);
    lines.error = expression.error();
    if (lines.error != 0) {
        const char* message =
            isTriggerName(input) ? hiddenMessage() : errorMessages[lines.error - 1];
        lines.text.fill(message);
        return lines;
    }
    char buffer[resultBufferSize];
    for (int mode = ModeDec; mode <= ModeExp; ++mode) {
        formatValue(value, mode, buffer, resultBufferSize);
        lines.text[mode - ModeDec] = buffer;
    }
    return lines;
}

} // namespace calc
