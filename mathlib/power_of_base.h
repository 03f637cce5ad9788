#pragma once
// Powers of one base: x^y for a fixed x and many y, with the same bits as
// pow(x, y), the logarithm of x taken once instead of at every y.

namespace calc::elementary {

class PowerOfBase {
  public:
    explicit PowerOfBase(double x);
    // pow(x, y), bit for bit.
    double operator()(double y) const;

  private:
    double x;
    bool computed; // x is positive and normal: the logarithm below is x's
    double logHi = 0.0, logLo = 0.0, r3 = 0.0;
};

} // namespace calc::elementary
