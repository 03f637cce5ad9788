#pragma once
// Reads one operand text as a number: the constants Pi and e, integers in
// radix 16, 8 and 2, and decimals with point and exponent.

#include <string_view>

namespace calc {

// True and `value` set when `text` is a literal; false leaves `value` alone.
bool parseNumber(std::string_view text, double& value);

} // namespace calc
