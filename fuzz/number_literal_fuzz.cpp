// Any bytes as one operand text for the literal reader: it agrees bit for
// bit with the rules read literally, and a failed reading leaves the value
// as it was.

#include "engine/tokens/number_literal.h"
#include "fuzz/check.h"
#include "verification/models/literal_model.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Equal bits, or both not a number (the payload of 0 times infinity is the
// processor's business).
bool same(double a, double b) {
    return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using calc::fuzz::require;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const double untouched = -std::nan("0x5eed");
    double value = untouched;
    bool read = calc::parseNumber(text, value);
    std::optional<double> expected = calc::model::parseNumber(text);
    require(read == expected.has_value(),
            read ? "no literal was read as one" : "a literal was refused");
    if (!read)
        return require(bitsOf(value) == bitsOf(untouched), "a failed reading keeps the value"), 0;
    require(same(value, *expected), "the value is the sum of rounded terms");
    return 0;
}
