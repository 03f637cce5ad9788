#include "mathlib/arithmetic/cpu_features.h"

#include "mathlib/lanes.h"

namespace calc {

bool fusedMultiplyAddSupported() {
    // May run from a static initialiser, before the runtime's own probe.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
}

} // namespace calc

namespace calc::elementary {

bool wideVectorsSupported() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

} // namespace calc::elementary
