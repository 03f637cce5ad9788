#pragma once
// The number-literal rules read as they are written, for comparison with the
// engine's reader: each term is formed by its own k multiplications, so the
// cost grows with the square of the text's length.

#include <optional>
#include <string_view>

namespace calc::model {

// The value of the operand text, or nothing when it is no literal.
std::optional<double> parseNumber(std::string_view text);

} // namespace calc::model
