#pragma once
// Long test inputs made of one piece over and over.

#include <cstddef>
#include <string>

// `piece` `times` times in a row.
inline std::string repeat(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}
