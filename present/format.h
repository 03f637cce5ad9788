#pragma once
// Writes one value as the text of one result line.

namespace calc {

// Format modes; the result lines use Dec to Exp.
enum FormatMode {
    ModeInteger = 0, // signed decimal of the rounded 32-bit integer
    ModeDec = 1,     // integer part, point, up to 12 truncated fraction digits
    ModeHex = 2,     // the rounded integer's 32 bits in hexadecimal
    ModeOct = 3,     // ... in octal
    ModeBin = 4,     // ... in binary, from the highest set bit
    ModeExp = 5,     // 18 significant digits (the 18th always 0), 3-digit exponent
};

// Writes `value` in `mode` into `buffer` (at most size - 1 characters and a
// terminator) and returns the length written. A mode outside 0 to 5 writes
// nothing and returns 0. The longest text, mode 1 of -DBL_MAX, is 310
// characters.
int formatValue(double value, int mode, char* buffer, int size);

// The integer modes' rounding: a fraction above two fifths rounds up, so
// negative values always go toward zero.
double roundForInteger(double value);

} // namespace calc
