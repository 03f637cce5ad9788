#pragma once
// The elementary functions on many arguments at once, for the engine's
// lanes: out[i] = f(x[i]) for i < n, with exactly the bits of the
// one-argument functions. Where the processor has AVX2 with the fused
// multiply-add, the fast path runs on four arguments per instruction and
// only the arguments it leaves undecided go through the one-argument
// function; elsewhere every argument does. out may be x.

#include <cmath>

namespace calc::elementary {

// True when the processor and the system support AVX2 and the fused
// multiply-add, which the wide paths need.
bool wideVectorsSupported();

void logLanes(const double* x, double* out, int n);
void log10Lanes(const double* x, double* out, int n);
void sinLanes(const double* x, double* out, int n);
void cosLanes(const double* x, double* out, int n);
void tanLanes(const double* x, double* out, int n);
void atanLanes(const double* x, double* out, int n);

// The ratios whose arctangents give the arcsine and the arccosine of s:
// s / sqrt(1 - s^2) and sqrt(1 - s^2) / s, each operation rounded, so NaN
// beyond |s| = 1. One definition for the callers of one argument and the
// lane forms below.
inline double sineRatio(double s) {
    return s / std::sqrt(1.0 - s * s);
}
inline double cosineRatio(double s) {
    return std::sqrt(1.0 - s * s) / s;
}

// out[i] = atan(sineRatio(s[i])) and atan(cosineRatio(s[i])), the ratios
// computed in the arctangents' own loop; out may be s.
void atanOfSineRatioLanes(const double* s, double* out, int n);
void atanOfCosineRatioLanes(const double* s, double* out, int n);

// out[i] = pow(x[i], y[i]); out may be x or y.
void powLanes(const double* x, const double* y, double* out, int n);
// out[i] = pow(x[i], y) for one exponent y, its facts taken once; out may
// be x.
void powLanes(const double* x, double y, double* out, int n);

} // namespace calc::elementary
