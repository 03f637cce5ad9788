// The WebAssembly module behind the page: a UTF-8 text in, the five result
// lines out, through the same engine and formatter as the window and
// calc-cli. The page's script writes the text into the input buffer, calls
// calc_evaluate and reads the lines from the output buffer; for a plot it
// asks for the input's value with x at a sample point.
#include "engine/expression.h"
#include "engine/outside_sharing.h"
#include "present/codepage.h"
#include "present/display.h"

#include <cstdint>
#include <string>

namespace {

calc::Expression expression;
std::string input;  // UTF-8, written by the page
std::string output; // the five lines in UTF-8, each ended by a line feed
std::int32_t valueError = 0;
calc::OutsideSharing sharing; // with the page's other workers, when there are any

} // namespace

// Room for a text of `length` bytes; the page writes it there.
extern "C" [[clang::export_name("calc_input")]] char* calcInput(std::uint32_t length) {
    input.resize(length);
    return input.data();
}

// Evaluates the input and returns the engine's error code; the lines are
// then at calc_output, calc_output_length bytes long.
extern "C" [[clang::export_name("calc_evaluate")]] std::int32_t calcEvaluate() {
    sharing.split = false;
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

// The page's script, told that this evaluation met an integral to share.
extern "C" [[clang::import_module("page"), clang::import_name("share_reached")]] void
shareReached();

// The next evaluations are part `part` of `parts` workers' (1: alone), with
// no integral given yet.
extern "C" [[clang::export_name("calc_share_start")]] void calcShareStart(std::int32_t parts,
                                                                          std::int32_t part) {
    sharing = calc::OutsideSharing{};
    sharing.parts = parts;
    sharing.part = part;
    sharing.reached = shareReached;
    calc::shareOutside(parts > 1 ? &sharing : nullptr);
}

// Room for the next part of a shared integral already computed (its
// parts given in order, the first of them with `newIntegral` set).
extern "C" [[clang::export_name("calc_share_give")]] double*
calcShareGive(std::int32_t newIntegral, std::int32_t firstItem, std::uint32_t count,
              std::int32_t firstFailed) {
    if (newIntegral || sharing.given.empty()) sharing.given.emplace_back();
    sharing.given.back().push_back({firstItem, std::vector<double>(count), firstFailed});
    return sharing.given.back().back().values.data();
}

// After calc_evaluate: whether it stopped at an integral to share (its
// lines then mean nothing), and this part's samples of it.
extern "C" [[clang::export_name("calc_share_split")]] std::int32_t calcShareSplit() {
    return sharing.split ? 1 : 0;
}

extern "C" [[clang::export_name("calc_share_first_item")]] std::int32_t calcShareFirstItem() {
    return sharing.taken.firstItem;
}

extern "C" [[clang::export_name("calc_share_first_failed")]] std::int32_t calcShareFirstFailed() {
    return sharing.taken.firstFailed;
}

extern "C" [[clang::export_name("calc_share_values")]] const double* calcShareValues() {
    return sharing.taken.values.data();
}

extern "C" [[clang::export_name("calc_share_count")]] std::uint32_t calcShareCount() {
    return static_cast<std::uint32_t>(sharing.taken.values.size());
}
