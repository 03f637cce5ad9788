// Whether the processor has AVX and FMA, for the choice between fused and plain
// variants (x86 only; other targets take the plain variants).
#include "mathlib/arithmetic/cpu_features.h"

#include "mathlib/lanes.h"

namespace calc {

#if CALC_PROCESSOR_PROBE
bool fusedMultiplyAddSupported() {
    // May run from a static initialiser, before the runtime's own probe.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
}
#endif

} // namespace calc

namespace calc::elementary {

bool wideVectorsSupported() {
#if CALC_PROCESSOR_PROBE
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

} // namespace calc::elementary
