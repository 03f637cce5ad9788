#include "shell/label_text.h"

#include <cstdlib>
#include <cstring>

namespace calc {

char* replaceLabelText(char* old, const char* text, Allocate allocate) {
    if (text == nullptr) text = "";
    const std::size_t bytes = std::strlen(text) + 1;
    void* block = allocate != nullptr ? allocate(bytes) : std::malloc(bytes);
    if (block == nullptr) return old;
    std::memcpy(block, text, bytes);
    std::free(old);
    return static_cast<char*>(block);
}

void releaseLabelText(char* text) {
    std::free(text);
}

std::size_t readLabelText(const char* text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    std::size_t count = 0;
    if (text != nullptr)
        while (count + 1 < size && text[count] != '\0')
            ++count;
    if (count > 0) std::memcpy(buffer, text, count);
    buffer[count] = '\0';
    return count;
}

} // namespace calc
