// Prints, per elementary function, a digest of its results on a fixed set of
// a million arguments per function: ordinary ranges, neighbours of multiples
// of pi/2, any bit pattern (tiny, huge, subnormal), and for pow both operands.
// The arguments come from integer arithmetic and exact scalings, so both
// builds draw the same ones; equal digests mean equal bits on every call.
//
//   elementary_digest [count]

#include "mathlib/elementary.h"
#include "verification/elementary/random_bits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

namespace el = calc::elementary;

// k pi/2 for k up to 2^40, as the double nearest the product of doubles.
double nearMultipleOfPiOver2(Bits& b) {
    const double k = static_cast<double>(b.next() >> (24 + b.next() % 40));
    return b.nudged(k * 0x1.921fb54442d18p+0 + 1e-300);
}

double trigArgument(Bits& b) {
    switch (b.next() % 4) {
    case 0: return b.uniform(-10.0, 10.0);
    case 1: return nearMultipleOfPiOver2(b);
    case 2: return b.anyFinite();
    default: return b.uniform(-1e6, 1e6);
    }
}

double atanArgument(Bits& b) {
    switch (b.next() % 3) {
    case 0: return b.uniform(-2.0, 2.0);
    case 1: return b.anyFinite();
    default: return b.uniform(-100.0, 100.0);
    }
}

double logArgument(Bits& b) {
    switch (b.next() % 4) {
    case 0: return b.uniform(0.0, 10.0);
    case 1: return std::fabs(b.anyFinite());
    case 2: return b.nudged(1.0);
    default: return b.uniform(0.5, 2.0);
    }
}

struct PowArguments {
    double x, y;
};

PowArguments powArguments(Bits& b) {
    switch (b.next() % 4) {
    case 0: return {b.uniform(0.0, 100.0), b.uniform(-50.0, 50.0)};
    case 1: return {b.uniform(-20.0, 20.0), static_cast<double>(b.next() % 81) - 40.0};
    case 2: return {b.nudged(1.0), b.uniform(-1e6, 1e6)};
    default: return {std::fabs(b.anyFinite()), b.uniform(-2.0, 2.0)};
    }
}

// FNV-1a over the bits of every result.
struct Digest {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void add(double v) {
        const std::uint64_t bits =
            std::isnan(v) ? 0x7ff8000000000000ull : std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 64; i += 8)
            h = (h ^ ((bits >> i) & 0xff)) * 0x100000001b3ull;
    }
};

template <class Draw, class Call> void report(const char* name, long count, Draw draw, Call call) {
    Bits b{0x5eed0000ull ^ static_cast<std::uint64_t>(name[0]) << 8 ^ name[1]};
    Digest d;
    for (long i = 0; i < count; ++i)
        d.add(call(draw(b)));
    std::printf("%-6s %ld %016llx\n", name, count, static_cast<unsigned long long>(d.h));
}

} // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
    report("sin", n, trigArgument, [](double x) { return el::sin(x); });
    report("cos", n, trigArgument, [](double x) { return el::cos(x); });
    report("tan", n, trigArgument, [](double x) { return el::tan(x); });
    report("atan", n, atanArgument, [](double x) { return el::atan(x); });
    report("log", n, logArgument, [](double x) { return el::log(x); });
    report("log10", n, logArgument, [](double x) { return el::log10(x); });
    report("pow", n, powArguments, [](PowArguments a) { return el::pow(a.x, a.y); });
    return 0;
}
