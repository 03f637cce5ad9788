#pragma once
// Seeded random expressions for comparing the evaluation plan with the
// recursive evaluator: every operator and function, literals in every
// radix, blanks and letter case, brackets balanced and not, commas and
// empty arguments, nested Integral and Derived, and inputs that fail.

#include <cstdint>
#include <random>
#include <string>

class CorpusGenerator {
  public:
    explicit CorpusGenerator(uint64_t seed) : random(seed) {}

    std::string next();

  private:
    void expression(std::string& out, int depth);
    void operand(std::string& out);
    void call(std::string& out, int depth);
    void arguments(std::string& out, int count, int depth);
    void sampling(std::string& out, bool integral, int depth);
    void mutate(std::string& s);
    void name(std::string& out, const char* text);
    int below(int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937_64 random;
    long samples = 1; // points sampled per evaluation of what is generated now
};
