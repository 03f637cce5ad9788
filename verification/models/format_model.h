#pragma once
// The result line texts as the formatting rules state them, for comparison
// with the program's formatter. The digits come from glibc, which prints
// every digit of a double exactly; the program cannot rely on that on every
// runtime, this model runs only natively.

#include <string>

namespace calc::model {

// The full text of a finite `value` in format mode 0 to 5.
std::string formatValue(double value, int mode);

} // namespace calc::model
