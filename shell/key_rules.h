#pragma once
// The message loop's own keys: which retrieved messages it acts on, and
// whether they go on to the accelerator table and the windows afterwards.

#include <cstdint>

namespace calc {

constexpr uint32_t keyDownMessage = 0x0100; // WM_KEYDOWN
constexpr uint32_t keyUpMessage = 0x0101;   // WM_KEYUP
constexpr uint32_t tabKey = 0x09;           // VK_TAB
constexpr uint32_t returnKey = 0x0D;        // VK_RETURN
constexpr uint32_t shiftKey = 0x10;         // VK_SHIFT
constexpr uint32_t upKey = 0x26;            // VK_UP
constexpr uint32_t downKey = 0x28;          // VK_DOWN
constexpr uint32_t helpKey = 0x70;          // VK_F1

enum class LoopAction { None, OpenHelp, CopyToInput, FocusNext, FocusPrevious, ShiftDown, ShiftUp };

struct LoopDecision {
    LoopAction action = LoopAction::None;
    bool passOn = true; // false: neither translated nor dispatched
};

// The rule for one retrieved message; the first rule that matches wins.
LoopDecision decideLoopMessage(uint32_t message, uint32_t key, bool shiftDown);

enum class FocusTarget { InputLine, ExpLine, NextSibling, PreviousSibling };

// Where a focus step goes: the cycle wraps from the Exp line to the input
// line and back; elsewhere it follows the sibling order.
FocusTarget focusTarget(LoopAction step, bool onInputLine, bool onExpLine);

} // namespace calc
