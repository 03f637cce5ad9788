#pragma once
// The label's own copy of its text: a zero-terminated heap block that the
// label replaces on every new text and releases when it goes away.

#include <cstddef>

namespace calc {

// Where new blocks come from; its blocks must be releasable by std::free.
using Allocate = void* (*)(std::size_t);

// Returns the block now holding `text`: a fresh copy, with `old` released.
// When no block can be had, `old` stays stored and is returned unchanged, so
// the label keeps showing what it showed. A null `text` stores an empty text.
char* replaceLabelText(char* old, const char* text, Allocate allocate = nullptr);

// Releases a block returned by replaceLabelText (null is allowed).
void releaseLabelText(char* text);

// Copies at most size - 1 characters of `text` into `buffer` and ends them
// with a zero byte; returns the number copied. With size 0 (or no buffer)
// nothing is written; with no text stored the buffer gets an empty text.
std::size_t readLabelText(const char* text, char* buffer, std::size_t size);

} // namespace calc
