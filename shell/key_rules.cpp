// The message loop's key rules, as plain functions of a message.
#include "shell/key_rules.h"

#include <array>

namespace calc {
namespace {

enum class Shift { Any, Up, Down };

struct Rule {
    uint32_t message;
    uint32_t key;
    Shift shift;
    LoopDecision decision;
};

constexpr std::array<Rule, 8> rules{{
    {keyDownMessage, helpKey, Shift::Any, {LoopAction::OpenHelp, false}},
    {keyDownMessage, returnKey, Shift::Any, {LoopAction::CopyToInput, true}},
    {keyDownMessage, tabKey, Shift::Up, {LoopAction::FocusNext, false}},
    {keyDownMessage, downKey, Shift::Any, {LoopAction::FocusNext, false}},
    {keyDownMessage, tabKey, Shift::Down, {LoopAction::FocusPrevious, false}},
    {keyDownMessage, upKey, Shift::Any, {LoopAction::FocusPrevious, false}},
    {keyDownMessage, shiftKey, Shift::Any, {LoopAction::ShiftDown, true}},
    {keyUpMessage, shiftKey, Shift::Any, {LoopAction::ShiftUp, true}},
}};

bool shiftMatches(Shift wanted, bool shiftDown) {
    return wanted == Shift::Any || (wanted == Shift::Down) == shiftDown;
}

} // namespace

LoopDecision decideLoopMessage(uint32_t message, uint32_t key, bool shiftDown) {
    for (const Rule& rule : rules)
        if (rule.message == message && rule.key == key && shiftMatches(rule.shift, shiftDown))
            return rule.decision;
    return {};
}

FocusTarget focusTarget(LoopAction step, bool onInputLine, bool onExpLine) {
    if (step == LoopAction::FocusNext)
        return onExpLine ? FocusTarget::InputLine : FocusTarget::NextSibling;
    return onInputLine ? FocusTarget::ExpLine : FocusTarget::PreviousSibling;
}

} // namespace calc
