// This file is compiled with -fexec-charset=CP1251: its literals become the
// Windows-1251 bytes that the window shows.
#include "present/texts.h"

#include <array>

namespace calc {
namespace {

constexpr unsigned char scrambleOffset = 0x07;

using HiddenBytes = std::array<char, hiddenMessageLength + 1>;

constexpr HiddenBytes scramble(const char (&text)[hiddenMessageLength + 1]) {
    HiddenBytes out{};
    for (int i = 0; i < hiddenMessageLength; ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(text[i]) + scrambleOffset);
    return out;
}

constexpr bool hasNoZeroBefore(const HiddenBytes& bytes, int length) {
    for (int i = 0; i < length; ++i)
        if (bytes[i] == 0) return false;
    return bytes[length] == 0;
}

constexpr HiddenBytes scrambledMessage = scramble("Считаю быстро, точно и без ошибок");
static_assert(hasNoZeroBefore(scrambledMessage, hiddenMessageLength),
              "no scrambled byte may end the message early");

bool restored = false;

} // namespace

const char errorMessages[5][errorMessageSlot] = {
    "Ошибка выражения",   "Ошибка деления на ноль", "Ошибка в скобках",
    "Ошибка переполения", "Ошибка в параметрах",
};

const char overflowText[] = "Переполнение";

const char* const triggerNames[2] = {"Dark Matter", "Blue Planet"};

std::array<char, hiddenMessageLength + 1> hiddenMessage = scrambledMessage;

const char windowTitle[] = "Калькулятор";

void unscramble(char* text, unsigned char offset) {
    for (; *text != '\0'; ++text)
        *text = static_cast<char>(static_cast<unsigned char>(*text) - offset);
}

void restoreHiddenMessage() {
    if (restored) return;
    restored = true;
    unscramble(hiddenMessage.data(), scrambleOffset);
}

} // namespace calc
