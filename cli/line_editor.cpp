// Editing the input line. Words are runs of letters, digits and points (a
// number such as 1.5e3 or a name such as ArcTg is one word); a selection
// is always the whole text: typing replaces it, deleting clears it, a move
// drops it.
#include "cli/line_editor.h"

#include <cwctype>

namespace calc {
namespace {

bool isWordCharacter(char32_t c) {
    return c == U'.' || std::iswalnum(static_cast<wint_t>(c));
}

bool isDeletion(Edit edit) {
    return edit == Edit::Backspace || edit == Edit::Delete || edit == Edit::KillToStart ||
           edit == Edit::KillToEnd || edit == Edit::KillWordBack || edit == Edit::KillWordForward;
}

} // namespace

void LineEditor::setText(std::u32string text, bool select) {
    line = std::move(text);
    at = line.size();
    wholeSelected = select && !line.empty();
}

size_t LineEditor::wordStartBefore(size_t from) const {
    while (from > 0 && !isWordCharacter(line[from - 1]))
        --from;
    while (from > 0 && isWordCharacter(line[from - 1]))
        --from;
    return from;
}

size_t LineEditor::wordEndAfter(size_t from) const {
    while (from < line.size() && !isWordCharacter(line[from]))
        ++from;
    while (from < line.size() && isWordCharacter(line[from]))
        ++from;
    return from;
}

// Removes [from, to) and leaves the cursor at `from`.
bool LineEditor::erase(size_t from, size_t to) {
    line.erase(from, to - from);
    at = from;
    return to > from;
}

bool LineEditor::apply(Edit edit, std::u32string_view inserted) {
    bool replaced = false;
    if (wholeSelected) {
        wholeSelected = false;
        if (edit == Edit::Insert || isDeletion(edit)) {
            line.clear();
            at = 0;
            replaced = true;
            if (edit != Edit::Insert) return true;
        } else if (edit == Edit::Left) {
            at = 0;
            return false;
        } else if (edit == Edit::Right) {
            return false;
        }
    }
    switch (edit) {
    case Edit::Insert:
        line.insert(at, inserted);
        at += inserted.size();
        return replaced || !inserted.empty();
    case Edit::Left: at -= at > 0; return false;
    case Edit::Right: at += at < line.size(); return false;
    case Edit::Home: at = 0; return false;
    case Edit::End: at = line.size(); return false;
    case Edit::WordLeft: at = wordStartBefore(at); return false;
    case Edit::WordRight: at = wordEndAfter(at); return false;
    case Edit::Backspace: return at > 0 && erase(at - 1, at);
    case Edit::Delete: return at < line.size() && erase(at, at + 1);
    case Edit::KillToStart: return erase(0, at);
    case Edit::KillToEnd: return erase(at, line.size());
    case Edit::KillWordBack: return erase(wordStartBefore(at), at);
    case Edit::KillWordForward: return erase(at, wordEndAfter(at));
    }
    return false;
}

} // namespace calc
