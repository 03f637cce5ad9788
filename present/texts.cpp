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

// Scrambled until the first call of hiddenMessage lowers it.
HiddenBytes hiddenBytes = scrambledMessage;

} // namespace

const char errorMessages[5][errorMessageSlot] = {
    "Ошибка выражения",   "Ошибка деления на ноль", "Ошибка в скобках",
    "Ошибка переполения", "Ошибка в параметрах",
};

const char overflowText[] = "Переполнение";

const char* const triggerNames[2] = {"Dark Matter", "Blue Planet"};

const char windowTitle[] = "Калькулятор";

void unscramble(char* text, unsigned char offset) {
    for (; *text != '\0'; ++text)
        *text = static_cast<char>(static_cast<unsigned char>(*text) - offset);
}

const char* hiddenMessage() {
    // Lowered once, by whichever thread asks first.
    static const bool lowered = (unscramble(hiddenBytes.data(), scrambleOffset), true);
    (void)lowered;
    return hiddenBytes.data();
}

} // namespace calc
