// The part of a text that fits a field of terminal cells, with the marks where it goes on.
#include "cli/text_fit.h"

namespace calc {

FittedPart fitFrom(const CellWidths& widths, size_t first, int cells) {
    FittedPart part;
    part.begin = first < widths.size() ? first : widths.size();
    part.cutLeft = part.begin > 0;
    int room = cells - part.cutLeft, rest = 0;
    // Only as far as the field reaches: beyond that the rest is cut anyway.
    for (size_t i = part.begin; i < widths.size() && rest <= room; ++i)
        rest += widths[i];
    part.cutRight = rest > room;
    room -= part.cutRight;
    part.end = part.begin;
    for (int used = 0; part.end < widths.size() && used + widths[part.end] <= room; ++part.end)
        used += widths[part.end];
    return part;
}

namespace {

// At the end of the text the cursor needs a free cell of its own.
bool cursorShown(const CellWidths& widths, size_t first, size_t cursor, int cells) {
    FittedPart part = fitFrom(widths, first, cells);
    if (cursor < widths.size()) return cursor < part.end;
    int used = part.cutLeft;
    for (size_t i = part.begin; i < part.end; ++i)
        used += widths[i];
    return !part.cutRight && used < cells;
}

} // namespace

size_t scrollToCursor(const CellWidths& widths, size_t first, size_t cursor, int cells) {
    if (cursor < first) first = cursor;
    // The least start from `first` on that shows the cursor: the later the
    // start, the nearer the cursor, so a halving search finds it.
    for (size_t high = cursor; first < high;) {
        size_t middle = first + (high - first) / 2;
        if (cursorShown(widths, middle, cursor, cells))
            high = middle;
        else
            first = middle + 1;
    }
    // Room left after the end of the text goes to what lies before.
    while (first > 0 && !fitFrom(widths, first - 1, cells).cutRight &&
           cursorShown(widths, first - 1, cursor, cells))
        --first;
    return first;
}

} // namespace calc
