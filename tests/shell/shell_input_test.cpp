// Tests of the mouse arithmetic and the message loop's key rules.
#include "shell/key_rules.h"
#include "shell/mouse_point.h"

#include <gtest/gtest.h>

using namespace calc;

// Checks the shell's input arithmetic and key rules as plain functions, with no window needed. The
// mouse tests unpack a message's packed coordinates, shift them from a label to its parent, and
// work out where a dragged window goes. The key tests cover two steps: decideLoopMessage picks an
// action and says whether the message is passed on, and focusTarget turns a focus action into the
// place that receives the focus.
TEST(MousePoint, WordsAreSignExtended) {
    struct Case {
        uint32_t lParam;
        int32_t x, y;
    };
    // The low word is x and the high word is y, each a signed 16-bit number: 0x0001FFF6 gives x =
    // -10 from FFF6 and y = 1. Without sign extension a cursor left of or above the window would
    // land far to the right or below.
    const Case cases[] = {{0x00000000, 0, 0},
                          {0x00140003, 3, 20},
                          {0xFFFFFFFF, -1, -1},
                          {0x80007FFF, 32767, -32768},
                          {0x0001FFF6, -10, 1}};
    for (const Case& c : cases) {
        const Point p = mousePoint(c.lParam);
        EXPECT_EQ(p.x, c.x) << std::hex << c.lParam;
        EXPECT_EQ(p.y, c.y) << std::hex << c.lParam;
        // Packing must give back the same 32 bits, or forwarded coordinates would drift.
        EXPECT_EQ(packMousePoint(p), c.lParam);
    }
}

TEST(MousePoint, LabelPositionsMoveIntoTheParent) {
    struct Case {
        Point cursor, label, parent, expected;
    };
    // The expected point is cursor + label - parent, with both corners in the same coordinates: 3
    // + 110 - 100 = 13 and 4 + 70 - 50 = 24.
    const Case cases[] = {
        {{3, 4}, {110, 70}, {100, 50}, {13, 24}},
        {{0, 0}, {10, 81}, {0, 0}, {10, 81}},
        {{5, 6}, {-300, -200}, {-310, -281}, {15, 87}}, // window left of and above the screen
    };
    for (const Case& c : cases) {
        // toParentCoordinates takes and returns the packed form, so its result can serve directly
        // as a message parameter.
        const Point moved =
            mousePoint(toParentCoordinates(packMousePoint(c.cursor), c.label, c.parent));
        EXPECT_EQ(moved.x, c.expected.x);
        EXPECT_EQ(moved.y, c.expected.y);
    }
}

TEST(MousePoint, DragKeepsTheCursorOverTheGrabPoint) {
    struct Case {
        Point window, cursor, grab, expected;
    };
    // The expected corner is window + cursor - grab: 100 + 30 - 20 = 110 and 50 + 40 - 10 = 80. A
    // cursor on the grab point leaves the window where it is.
    const Case cases[] = {
        {{100, 50}, {30, 40}, {20, 10}, {110, 80}},
        {{0, 0}, {-5, -7}, {20, 10}, {-25, -17}},
        {{300, 300}, {20, 10}, {20, 10}, {300, 300}},
    };
    for (const Case& c : cases) {
        const Point to = dragTarget(c.window, c.cursor, c.grab);
        EXPECT_EQ(to.x, c.expected.x);
        EXPECT_EQ(to.y, c.expected.y);
    }
}

TEST(KeyRules, TheLoopsOwnKeys) {
    constexpr uint32_t charMessage = 0x0102, sysKeyDown = 0x0104, escapeKey = 0x1B, letterA = 0x41;
    constexpr uint32_t leftKey = 0x25;
    struct Case {
        uint32_t message, key;
        bool shiftDown;
        LoopAction action;
        bool passOn;
    };
    // Help and focus keys are consumed, while Return and Shift act and still travel on. Shift
    // reverses Tab but not the arrows. A Return press also produces a character message, which
    // must do nothing, or the copy would happen twice.
    const Case cases[] = {
        {keyDownMessage, helpKey, false, LoopAction::OpenHelp, false},
        {keyDownMessage, helpKey, true, LoopAction::OpenHelp, false},
        {keyUpMessage, helpKey, false, LoopAction::None, true},
        {keyDownMessage, returnKey, false, LoopAction::CopyToInput, true},
        {charMessage, returnKey, false, LoopAction::None, true},
        {keyDownMessage, tabKey, false, LoopAction::FocusNext, false},
        {keyDownMessage, tabKey, true, LoopAction::FocusPrevious, false},
        {keyDownMessage, downKey, false, LoopAction::FocusNext, false},
        {keyDownMessage, downKey, true, LoopAction::FocusNext, false},
        {keyDownMessage, upKey, false, LoopAction::FocusPrevious, false},
        {keyDownMessage, upKey, true, LoopAction::FocusPrevious, false},
        {keyUpMessage, tabKey, false, LoopAction::None, true},
        {keyDownMessage, shiftKey, false, LoopAction::ShiftDown, true},
        {keyDownMessage, shiftKey, true, LoopAction::ShiftDown, true},
        {keyUpMessage, shiftKey, true, LoopAction::ShiftUp, true},
        {keyDownMessage, escapeKey, false, LoopAction::None, true},
        {keyDownMessage, letterA, false, LoopAction::None, true},
        {keyDownMessage, leftKey, false, LoopAction::None, true},
        {sysKeyDown, helpKey, false, LoopAction::None, true},
        {charMessage, tabKey, false, LoopAction::None, true},
    };
    for (const Case& c : cases) {
        const LoopDecision d = decideLoopMessage(c.message, c.key, c.shiftDown);
        EXPECT_EQ(d.action, c.action)
            << std::hex << c.message << " " << c.key << " " << c.shiftDown;
        EXPECT_EQ(d.passOn, c.passOn) << std::hex << c.message << " " << c.key;
    }
}

TEST(KeyRules, FocusCycleWrapsAtBothEnds) {
    struct Case {
        LoopAction step;
        // Both are false when the focus is on neither end of the cycle; the step then goes to a
        // plain sibling.
        bool onInput, onExp;
        FocusTarget target;
    };
    const Case cases[] = {
        {LoopAction::FocusNext, false, true, FocusTarget::InputLine},
        {LoopAction::FocusNext, true, false, FocusTarget::NextSibling},
        {LoopAction::FocusNext, false, false, FocusTarget::NextSibling},
        {LoopAction::FocusPrevious, true, false, FocusTarget::ExpLine},
        {LoopAction::FocusPrevious, false, true, FocusTarget::PreviousSibling},
        {LoopAction::FocusPrevious, false, false, FocusTarget::PreviousSibling},
    };
    for (const Case& c : cases)
        EXPECT_EQ(focusTarget(c.step, c.onInput, c.onExp), c.target);
}
