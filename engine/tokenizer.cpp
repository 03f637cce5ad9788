#include "expression.h"
#include "number_literal.h"
#include "token_table.h"

#include <array>
#include <bit>
#include <string>

namespace calc {
namespace {

std::string withoutBlanks(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ') s += c;
    return s;
}

using EntrySet = uint64_t; // bit i stands for tokenTable[i]
static_assert(tokenTableSize <= 64, "an EntrySet holds every entry");

// For every byte, the entries whose first character it matches. Every
// position of the text is tried, most of them digits that begin nothing,
// so only these few entries are compared in full.
std::array<EntrySet, 256> entriesByFirstByte() {
    std::array<EntrySet, 256> sets{};
    for (int32_t i = 0; i < tokenTableSize; ++i) {
        const char first[2] = {tokenTable[i][0], '\0'};
        for (int b = 0; b < 256; ++b) {
            const char text = static_cast<char>(b);
            if (matchesEntry(first, &text, 1, 0)) sets[b] |= EntrySet{1} << i;
        }
    }
    return sets;
}

const std::array<EntrySet, 256> firstByteEntries = entriesByFirstByte();

// Index of the first entry of `count` that matches at p, or -1.
int32_t matchAt(const std::string& s, int32_t p, int32_t count) {
    EntrySet below = (EntrySet{1} << count) - 1;
    EntrySet candidates = firstByteEntries[static_cast<unsigned char>(s[p])] & below;
    for (; candidates != 0; candidates &= candidates - 1) {
        int32_t i = std::countr_zero(candidates);
        if (matchesEntry(tokenTable[i], s.data(), static_cast<int32_t>(s.size()), p)) return i;
    }
    return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A sign right after a digit and an "e" belongs to the exponent of 1e-5.
bool isExponentSign(const std::string& s, int32_t p, int32_t q) {
    return (s[q] == '+' || s[q] == '-') && q - 2 >= p && isDigit(s[q - 2]) &&
           (s[q - 1] | 32) == 'e';
}

// An operand runs up to the first position where any table text begins.
int32_t operandEnd(const std::string& s, int32_t p) {
    int32_t n = static_cast<int32_t>(s.size());
    for (int32_t q = p + 1; q < n; ++q)
        if (matchAt(s, q, tokenTableSize) >= 0 && !isExponentSign(s, p, q)) return q;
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

} // namespace

void Expression::tokenize(std::string_view text) {
    error = NoError;
    argCount = 0;  // a count left over from the last text must not leak into this one
    std::string s = withoutBlanks(text);
    int32_t n = static_cast<int32_t>(s.size());
    // Every slot read later is written first, so the arrays need no zeroing.
    tokens = std::make_unique_for_overwrite<int32_t[]>(n);
    constPool = std::make_unique_for_overwrite<double[]>(n);
    tokenCount = constCount = 0;
    for (int32_t p = 0; p < n;) {
        int32_t code = matchAt(s, p, recognisedEntries);
        if (code >= 0) {
            tokens[tokenCount++] = code;
            p += static_cast<int32_t>(std::char_traits<char>::length(tokenTable[code]));
        } else if ((code = bracketOrComma(s[p])) >= 0) {
            tokens[tokenCount++] = code;
            ++p;
        } else {
            int32_t e = operandEnd(s, p);
            std::string_view operand(s.data() + p, e - p);
            if (operand.size() == 1 && (operand[0] | 32) == 'x') {
                tokens[tokenCount++] = VariableX;
            } else {
                double value = 0.0;
                if (!parseNumber(operand, value)) error = ExpressionError;
                tokens[tokenCount++] = FirstConstant + constCount;
                constPool[constCount++] = value;
            }
            p = e;
        }
    }
}

double Expression::evaluate(std::string_view text) {
    tokenize(text);
    return evaluateAll();
}

} // namespace calc
