#pragma once
// The label's own copy of its text: a zero-terminated heap block that the
// label replaces on every new text and releases when it goes away. For
// characters of any width: the window's labels hold UTF-16.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace calc {

// Where new blocks come from; its blocks must be releasable by std::free.
using Allocate = void* (*)(std::size_t);

// Returns the block now holding `text`: a fresh copy, with `old` released.
// When no block can be had, `old` stays stored and is returned unchanged, so
// the label keeps showing what it showed. A null `text` stores an empty text.
template <class Char>
Char* replaceLabelText(Char* old, std::type_identity_t<const Char*> text,
                       Allocate allocate = nullptr) {
    static constexpr Char empty[1] = {};
    if (text == nullptr) text = empty;
    const std::size_t bytes = (std::char_traits<Char>::length(text) + 1) * sizeof(Char);
    void* block = allocate != nullptr ? allocate(bytes) : std::malloc(bytes);
    if (block == nullptr) return old;
    std::memcpy(block, text, bytes);
    std::free(old);
    return static_cast<Char*>(block);
}

// Releases a block returned by replaceLabelText (null is allowed).
inline void releaseLabelText(void* text) {
    std::free(text);
}

// Copies at most size - 1 characters of `text` into `buffer` and ends them
// with a zero; returns the number copied. With size 0 (or no buffer)
// nothing is written; with no text stored the buffer gets an empty text.
template <class Char>
std::size_t readLabelText(std::type_identity_t<const Char*> text, Char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    std::size_t count = 0;
    if (text != nullptr)
        while (count + 1 < size && text[count] != Char())
            ++count;
    if (count > 0) std::char_traits<Char>::copy(buffer, text, count);
    buffer[count] = Char();
    return count;
}

} // namespace calc
