#pragma once
// What the processor offers beyond the baseline the program is built for,
// and the choice between a function's fused and plain variants.

#include <atomic>

// Only x86 processors are asked; elsewhere (WebAssembly) every function
// takes its plain variant, which gives the same bits.
#if defined(__i386__) || defined(__x86_64__)
#define CALC_PROCESSOR_PROBE 1
#else
#define CALC_PROCESSOR_PROBE 0
#endif

namespace calc {

#if CALC_PROCESSOR_PROBE
// True when the processor and the system support the fused multiply-add
// (and with it the three-operand AVX encoding). Asks the processor, so it
// answers even from a static initialiser.
bool fusedMultiplyAddSupported();
#endif

// A function with a fused and a plain variant that give the same bits,
// called through a pointer to the one this processor runs best. The first
// call chooses (so it works from any static initialiser); every call after
// it is one indirect jump, where a stored answer tested on each call costs a
// load, a compare and a branch.
template <auto kFused, auto kPlain> class ProcessorVariant;

#if CALC_PROCESSOR_PROBE
template <class R, class... A, R (*kFused)(A...), R (*kPlain)(A...)>
class ProcessorVariant<kFused, kPlain> {
  public:
    static R call(A... a) { return chosen.load(std::memory_order_relaxed)(a...); }

  private:
    static R chooseAndCall(A... a) {
        R (*const f)(A...) = fusedMultiplyAddSupported() ? kFused : kPlain;
        chosen.store(f, std::memory_order_relaxed); // every thread stores the same
        return f(a...);
    }
    static inline std::atomic<R (*)(A...)> chosen{chooseAndCall};
};
#else
template <class R, class... A, R (*kFused)(A...), R (*kPlain)(A...)>
class ProcessorVariant<kFused, kPlain> {
  public:
    static R call(A... a) { return kPlain(a...); }
};
#endif

} // namespace calc
