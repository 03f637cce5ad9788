#pragma once
// Mouse positions as the mouse messages carry them, and the arithmetic of
// forwarding them from a label and of dragging the window.

#include <cstdint>

namespace calc {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// A mouse message's position: x the low word, y the high word, each
// sign-extended from 16 bits.
Point mousePoint(uint32_t lParam);

// The inverse: both coordinates cut to 16 bits and packed.
uint32_t packMousePoint(Point point);

// A label's mouse position moved into its parent's coordinates: shifted by
// the label's origin minus the parent's, both taken from window rectangles.
uint32_t toParentCoordinates(uint32_t lParam, Point labelOrigin, Point parentOrigin);

// Where a drag move puts the window's top-left corner so that the cursor
// (client coordinates) is over the grab point again.
Point dragTarget(Point windowOrigin, Point cursor, Point grabPoint);

} // namespace calc
