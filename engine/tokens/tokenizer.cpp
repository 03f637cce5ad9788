// tokenize: a text cut into token codes and a pool of constants in one pass.
#include "engine/tokens/tokenizer.h"

#include "engine/tokens/number_literal.h"
#include "engine/tokens/token_table.h"

#include <array>
#include <bit>
#include <string>

namespace calc {
namespace {

// The text without its blanks; a text without any is used as it is.
std::string_view withoutBlanks(std::string_view text, std::string& copy) {
    if (text.find(' ') == std::string_view::npos) return text;
    copy.clear();
    copy.reserve(text.size());
    for (char c : text)
        if (c != ' ') copy += c;
    return copy;
}

using EntrySet = uint64_t; // bit i stands for tokenTable[i]
static_assert(tokenTableSize <= 64, "an EntrySet holds every entry");

// What each byte can begin. Every position of the text is tried, most of
// them digits that begin nothing, so only the few entries a byte can begin
// are compared in full; a byte that is a whole entry by itself and begins
// no other (an operator such as -, a bracket, a comma) needs no comparison.
struct ByteEntries {
    std::array<EntrySet, 256> candidates{};
    std::array<int8_t, 256> sole{}; // index of that one-byte entry, or -1
    std::array<int8_t, tokenTableSize> length{};
};

ByteEntries byteEntries() {
    ByteEntries table;
    for (int32_t i = 0; i < tokenTableSize; ++i) {
        table.length[i] = static_cast<int8_t>(std::char_traits<char>::length(tokenTable[i]));
        const char first[2] = {tokenTable[i][0], '\0'};
        for (int b = 0; b < 256; ++b) {
            const char text = static_cast<char>(b);
            if (matchesEntry(first, &text, 1, 0)) table.candidates[b] |= EntrySet{1} << i;
        }
    }
    for (int b = 0; b < 256; ++b) {
        EntrySet set = table.candidates[b];
        bool one = set != 0 && (set & (set - 1)) == 0;
        int32_t i = one ? std::countr_zero(set) : -1;
        table.sole[b] = static_cast<int8_t>(i >= 0 && table.length[i] == 1 ? i : -1);
    }
    return table;
}

const ByteEntries entries = byteEntries();

// Index of the first entry of `count` that matches at p, or -1.
int32_t matchAt(std::string_view s, int32_t p, int32_t count) {
    unsigned char c = static_cast<unsigned char>(s[p]);
    int32_t sole = entries.sole[c];
    if (sole >= 0) return sole < count ? sole : -1;
    EntrySet candidates = entries.candidates[c] & ((EntrySet{1} << count) - 1);
    for (; candidates != 0; candidates &= candidates - 1) {
        int32_t i = std::countr_zero(candidates);
        if (matchesEntry(tokenTable[i], s.data(), static_cast<int32_t>(s.size()), p)) return i;
    }
    return -1;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A sign right after a digit and an "e" belongs to the exponent of 1e-5.
bool isExponentSign(std::string_view s, int32_t p, int32_t q) {
    return (s[q] == '+' || s[q] == '-') && q - 2 >= p && isDigit(s[q - 2]) &&
           (s[q - 1] | 32) == 'e';
}

// An operand runs up to the first position where any table text begins.
int32_t operandEnd(std::string_view s, int32_t p) {
    int32_t n = static_cast<int32_t>(s.size());
    for (int32_t q = p + 1; q < n; ++q)
        if (entries.candidates[static_cast<unsigned char>(s[q])] != 0 &&
            matchAt(s, q, tokenTableSize) >= 0 && !isExponentSign(s, p, q))
            return q;
    return n;
}

int32_t bracketOrComma(char c) {
    switch (c) {
    case '(': return OpenBracket;
    case ')': return CloseBracket;
    case ',': return Comma;
    default: return -1;
    }
}

struct Counts {
    int32_t tokens = 0, constants = 0;
    bool unreadable = false; // some operand is no literal
};

// Splits s into token codes and constants. The counts live here rather
// than in the list, so that they stay in registers while the arrays are
// written.
Counts scan(std::string_view s, int32_t* tokens, double* pool) {
    Counts c;
    int32_t n = static_cast<int32_t>(s.size());
    for (int32_t p = 0; p < n;) {
        int32_t code = matchAt(s, p, recognisedEntries);
        if (code >= 0) {
            tokens[c.tokens++] = code;
            p += entries.length[code];
        } else if ((code = bracketOrComma(s[p])) >= 0) {
            tokens[c.tokens++] = code;
            ++p;
        } else {
            int32_t e = operandEnd(s, p);
            std::string_view operand(s.data() + p, e - p);
            if (operand.size() == 1 && (operand[0] | 32) == 'x') {
                tokens[c.tokens++] = VariableX;
            } else {
                double value = 0.0;
                if (!parseNumber(operand, value)) c.unreadable = true;
                tokens[c.tokens++] = FirstConstant + c.constants;
                pool[c.constants++] = value;
            }
            p = e;
        }
    }
    return c;
}

} // namespace

void tokenize(std::string_view text, TokenList& list) {
    std::string copy;
    std::string_view s = withoutBlanks(text, copy);
    // Every slot read later is written first, so the arrays need no zeroing.
    list.tokens = std::make_unique_for_overwrite<int32_t[]>(s.size());
    list.constPool = std::make_unique_for_overwrite<double[]>(s.size());
    Counts c = scan(s, list.tokens.get(), list.constPool.get());
    list.tokenCount = c.tokens;
    list.constCount = c.constants;
    list.unreadable = c.unreadable;
}

} // namespace calc
