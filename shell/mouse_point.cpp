// The mouse messages' coordinates unpacked, moved into the parent, and the drag's arithmetic.
#include "shell/mouse_point.h"

namespace calc {

Point mousePoint(uint32_t lParam) {
    return {static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>(lParam >> 16)};
}

uint32_t packMousePoint(Point point) {
    return (static_cast<uint32_t>(point.x) & 0xFFFF) | (static_cast<uint32_t>(point.y) << 16);
}

uint32_t toParentCoordinates(uint32_t lParam, Point labelOrigin, Point parentOrigin) {
    const Point p = mousePoint(lParam);
    return packMousePoint(
        {p.x + labelOrigin.x - parentOrigin.x, p.y + labelOrigin.y - parentOrigin.y});
}

Point dragTarget(Point windowOrigin, Point cursor, Point grabPoint) {
    return {windowOrigin.x + cursor.x - grabPoint.x, windowOrigin.y + cursor.y - grabPoint.y};
}

} // namespace calc
