// Any sequence of label operations (new texts, failed allocations, reads
// into buffers of any size): the store always holds the last text it could
// copy, reads give its first size - 1 bytes, and nothing leaks.

#include "fuzz/check.h"
#include "shell/label_text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

void* noMemory(std::size_t) {
    return nullptr;
}

class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // The bytes up to the next zero byte (or the end), without it.
    std::string text() {
        std::string s;
        while (at < size && data[at] != 0)
            s += static_cast<char>(data[at++]);
        ++at;
        return s;
    }

  private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// Reads into a buffer of exactly `size` bytes and compares with `stored`.
void requireRead(const char* block, const std::string& stored, size_t size) {
    using calc::fuzz::require;
    std::vector<char> buffer(size, 'G');
    size_t n = calc::readLabelText(block, buffer.data(), size);
    size_t expected = size == 0 ? 0 : std::min(stored.size(), size - 1);
    require(n == expected, "a read copies at most size - 1 characters");
    if (size == 0) return;
    require(std::string(buffer.data(), n) == stored.substr(0, n) && buffer[n] == '\0',
            "a read gives the start of the text, terminated");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using calc::fuzz::require;
    Reader in(data, size);
    char* block = nullptr;
    std::string stored; // what the label must be showing
    while (!in.done()) {
        switch (in.byte() % 4) {
        case 0:
            stored = in.text();
            block = calc::replaceLabelText(block, stored.c_str());
            break;
        case 1: {
            char* kept = calc::replaceLabelText(block, in.text().c_str(), noMemory);
            require(kept == block, "without memory the old block stays");
            break;
        }
        case 2: {
            size_t low = in.byte(), high = in.byte() % 2u;
            requireRead(block, stored, low + high * 256u);
            break;
        }
        default:
            stored.clear();
            block = calc::replaceLabelText(block, nullptr);
            break;
        }
        require(block == nullptr || stored == block, "the store holds the last text copied");
    }
    calc::releaseLabelText(block);
    return 0;
}
