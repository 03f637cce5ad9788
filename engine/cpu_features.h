#pragma once
// What the processor offers beyond the baseline the program is built for.

namespace calc {

// True when the processor and the system support the fused multiply-add
// (and with it the three-operand AVX encoding).
bool hasFusedMultiplyAdd();

} // namespace calc
