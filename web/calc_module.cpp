// The WebAssembly module behind the page: a UTF-8 text in, the five result
// lines out, through the same engine and formatter as the window and
// calc-cli. The page's script writes the text into the input buffer, calls
// calc_evaluate and reads the lines from the output buffer; for a plot it
// asks for the input's value with x at a sample point.
#include "engine/expression.h"
#include "present/codepage.h"
#include "present/display.h"

#include <cstdint>
#include <string>

namespace {

calc::Expression expression;
std::string input;  // UTF-8, written by the page
std::string output; // the five lines in UTF-8, each ended by a line feed
std::int32_t valueError = 0;

} // namespace

// Room for a text of `length` bytes; the page writes it there.
extern "C" [[clang::export_name("calc_input")]] char* calcInput(std::uint32_t length) {
    input.resize(length);
    return input.data();
}

// Evaluates the input and returns the engine's error code; the lines are
// then at calc_output, calc_output_length bytes long.
extern "C" [[clang::export_name("calc_evaluate")]] std::int32_t calcEvaluate() {
    const calc::ResultLines lines = calc::computeResultLines(expression, calc::utf8ToCp1251(input));
    output.clear();
    for (const std::string& text : lines.text)
        output += calc::cp1251ToUtf8(text) + '\n';
    return lines.error;
}

extern "C" [[clang::export_name("calc_output")]] const char* calcOutput() {
    return output.data();
}

extern "C" [[clang::export_name("calc_output_length")]] std::uint32_t calcOutputLength() {
    return static_cast<std::uint32_t>(output.size());
}

// The input's value with the variable x at `x`, as Integral and Derived
// sample an integrand; calc_value_error tells whether it failed.
extern "C" [[clang::export_name("calc_value_at")]] double calcValueAt(double x) {
    const double value = expression.evaluateAt(calc::utf8ToCp1251(input), x);
    valueError = expression.error();
    return value;
}

extern "C" [[clang::export_name("calc_value_error")]] std::int32_t calcValueError() {
    return valueError;
}
