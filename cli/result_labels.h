#pragma once
// The names of the five result lines, in both of calc-cli's modes.

#include "present/display.h"

namespace calc {

inline constexpr const char* resultLabels[resultLineCount] = {"Dec", "Hex", "Oct", "Bin", "Exp"};

} // namespace calc
