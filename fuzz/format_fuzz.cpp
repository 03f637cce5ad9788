// Any double, any mode (also outside 0 to 5) and any buffer size for the
// formatter: the text is the rules' text cut to the buffer, terminated, and
// nothing outside it is written.

#include "fuzz/check.h"
#include "present/format.h"
#include "present/texts.h"
#include "verification/models/format_model.h"
#include "verification/models/line_forms.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned char fill = 0xA5;

struct Call {
    double value;
    int mode;
    int size;
};

// The value, the mode and the buffer size as they lie in the bytes (little
// endian); sizes above 1000 are taken modulo 1000 to keep buffers small.
Call decode(const uint8_t* data) {
    Call c;
    int32_t mode, size;
    std::memcpy(&c.value, data, sizeof c.value);
    std::memcpy(&mode, data + 8, sizeof mode);
    std::memcpy(&size, data + 12, sizeof size);
    c.mode = mode;
    c.size = size > 1000 ? size % 1000 : size;
    return c;
}

// The whole text the call should produce, before the buffer cuts it.
std::string expectedText(const Call& c) {
    if (c.mode < 0 || c.mode > 5) return "";
    if (!std::isfinite(c.value)) return calc::overflowText;
    return calc::model::formatValue(c.value, c.mode);
}

bool untouchedFrom(const std::vector<unsigned char>& buffer, size_t from) {
    for (size_t i = from; i < buffer.size(); ++i)
        if (buffer[i] != fill) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using calc::fuzz::require;
    if (size < 16) return 0;
    Call c = decode(data);
    // Exactly the size offered, so that the sanitizer sees any byte beyond it.
    std::vector<unsigned char> buffer(c.size > 0 ? c.size : 16, fill);
    int n = calc::formatValue(c.value, c.mode, reinterpret_cast<char*>(buffer.data()), c.size);
    std::string full = expectedText(c);
    if (c.size <= 0 || full.empty())
        return require(n == 0 && untouchedFrom(buffer, 0), "no room or no mode writes nothing"), 0;
    size_t kept = std::min(full.size(), static_cast<size_t>(c.size) - 1);
    require(n == static_cast<int>(kept), "the result is the length of the text that fits");
    std::string text(reinterpret_cast<const char*>(buffer.data()), kept);
    require(text == full.substr(0, kept) && buffer[kept] == 0, "the text is the rules' text", full);
    require(untouchedFrom(buffer, kept + 1), "nothing is written after the terminator");
    if (std::isfinite(c.value) && kept == full.size())
        require(calc::forms::formProblem(c.mode, text).empty(), "the text has its mode's shape",
                text);
    return 0;
}
