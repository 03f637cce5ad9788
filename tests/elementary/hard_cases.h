#pragma once
// The hard-to-round cases, read the same way on both builds: each case as
// 64-bit little-endian words (see hard-cases.md). Each function's file is in
// hard-cases/ in the folder of its family, named as mathlib's.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct HardCase {
    double x, y, expected; // y only for pow
};

// The folder of the family of `fn` (sin, cos, tan, atan, log, log10, pow).
inline std::string familyOf(const std::string& fn) {
    if (fn == "sin" || fn == "cos" || fn == "tan") return "trig";
    if (fn == "log10") return "log";
    if (fn == "pow") return "exp_pow";
    return fn;
}

// Every case of one function; empty when its file cannot be read.
inline std::vector<HardCase> readHardCases(const std::string& fn) {
    // stdio rather than streams: the WebAssembly build's libc++ has no file streams.
    const std::string path =
        std::string(CALC_ELEMENTARY_TESTS) + "/" + familyOf(fn) + "/hard-cases/" + fn + ".bin";
    std::vector<unsigned char> bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[4096]; // small: a WebAssembly stack is 64 kB
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(in);
    }
    std::vector<double> words;
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        for (int b = 7; b >= 0; --b)
            w = w << 8 | bytes[i + b];
        words.push_back(std::bit_cast<double>(w));
    }
    const std::size_t width = fn == "pow" ? 3 : 2;
    std::vector<HardCase> cases;
    for (std::size_t i = 0; i + width <= words.size(); i += width)
        cases.push_back({words[i], width == 3 ? words[i + 1] : 0.0, words[i + width - 1]});
    return cases;
}
