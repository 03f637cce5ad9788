#pragma once
// Powers of one base: x^y for a fixed x and many y, with the same bits as
// pow(x, y), the logarithm of x taken once instead of at every y.

namespace calc::elementary {

class PowerOfBase {
  public:
    explicit PowerOfBase(double x);
    // pow(x, y), bit for bit.
    double operator()(double y) const;
    // out[i] = pow(x, y[i]) for i < n, bit for bit: four exponents at a time
    // where the processor has AVX2 with the fused multiply-add (mathlib/lanes.h),
    // one at a time elsewhere. out may be y.
    void powers(const double* y, double* out, int n) const;

  private:
    double x;
    bool computed; // x is positive and normal: the logarithm below is x's
    double logHi = 0.0, logLo = 0.0, r3 = 0.0;
};

} // namespace calc::elementary
