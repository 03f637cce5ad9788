// The token table: every operator's and function's name, in token-code order.
#include "engine/tokens/token_table.h"

namespace calc {

const char* const tokenTable[tokenTableSize] = {
    "||", "&&", "|", "^", "&", "!=", "==", ">>", "<<", ">", "<", "+", "-", "*", "/", "%",
    "pow", "~", "!",
    "Sin", "Cos", "Tg", "Ctg", "ArcTg", "ArcSin", "ArcCos", "Sqrt", "Sqr", "Ln", "Lg", "Log",
    "Rad", "Grad", "Sum", "Avr", "Integral", "Derived",
    "(", ")", ",",
};

static bool isAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool matchesEntry(const char* entry, const char* text, int32_t length, int32_t position) {
    for (int32_t i = 0; entry[i] != '\0'; ++i) {
        if (position + i >= length) return false;
        unsigned char e = static_cast<unsigned char>(entry[i]);
        unsigned char t = static_cast<unsigned char>(text[position + i]);
        bool same = isAsciiLetter(e) ? (e | 32) == (t | 32) : e == t;
        if (!same) return false;
    }
    return true;
}

} // namespace calc
