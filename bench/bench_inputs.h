#pragma once
// The inputs the evaluation benchmarks time, shared by the benchmark
// programs so that every figure names the same text.

#include <string>

namespace bench {

// One integrand in both languages: this calculator's and muparser's.
struct Integrand {
    const char* name;
    const char* calc;
    const char* muparser;
};

constexpr int integrandCount = 14;
extern const Integrand integrands[integrandCount];

constexpr int editLimit = 32767;      // characters an edit control takes
constexpr int millionChain = 1000001; // 1-1-... of a million tokens and one

std::string typicalInput();         // 20 characters
std::string chainInput(int length); // 1-1-1-...
std::string nestedInput();          // 16,000 bracket pairs
std::string sumInput();             // Sum of 5,000 arguments
std::string longIntegrand();        // 500 characters
std::string integralInput();        // Integral(0, 1, longIntegrand())-0-0...

} // namespace bench
