#pragma once
// Every text the program shows, as Windows-1251 bytes.

#include <array>

namespace calc {

constexpr int errorMessageSlot = 25; // at most 24 characters and the terminator
constexpr int hiddenMessageLength = 33;

// Indexed by error code - 1.
extern const char errorMessages[5][errorMessageSlot];

// The text the integer lines show when the rounded value needs more than 32 bits.
extern const char overflowText[];

// Two names that the engine rejects; after a failed evaluation either one,
// in any letter case, shows the hidden message.
extern const char* const triggerNames[2];

// The message a trigger name shows, plain. It is stored raised by a
// scramble offset so that it does not show in the binary, and lowered in
// place the first time it is asked for.
const char* hiddenMessage();

// Lowers every byte before the first zero by `offset`.
void unscramble(char* text, unsigned char offset);

// The window's title.
extern const char windowTitle[];

} // namespace calc
