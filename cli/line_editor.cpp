// Editing the input line. Words are runs of letters, digits and points (a
// number such as 1.5e3 or a name such as ArcTg is one word); a selection
// is always the whole text: typing replaces it, deleting clears it, a move
// drops it. As in readline, a run of typed characters is undone at once,
// and kills in a row gather into one text for the yank.
#include "cli/line_editor.h"

#include <cwctype>

namespace calc {
namespace {

// Changes remembered for undo; the oldest go first.
constexpr size_t undoLimit = 500;

bool isWordCharacter(char32_t c) {
    return c == U'.' || std::iswalnum(static_cast<wint_t>(c));
}

bool isKill(Edit edit) {
    return edit == Edit::KillToStart || edit == Edit::KillToEnd || edit == Edit::KillWordBack ||
           edit == Edit::KillWordForward;
}

bool isMove(Edit edit) {
    return edit == Edit::Left || edit == Edit::Right || edit == Edit::Home || edit == Edit::End ||
           edit == Edit::WordLeft || edit == Edit::WordRight;
}

bool isDeletion(Edit edit) {
    return edit == Edit::Backspace || edit == Edit::Delete || isKill(edit);
}

} // namespace

void LineEditor::setText(std::u32string text, bool copied, size_t cursor) {
    if (text != now.line) remember(now);
    typing = killing = false;
    now.line = std::move(text);
    now.at = cursor < now.line.size() ? cursor : now.line.size();
    now.wholeSelected = copied && !now.line.empty();
    now.copied = copied;
}

size_t LineEditor::wordStartBefore(size_t from) const {
    while (from > 0 && !isWordCharacter(now.line[from - 1]))
        --from;
    while (from > 0 && isWordCharacter(now.line[from - 1]))
        --from;
    return from;
}

size_t LineEditor::wordEndAfter(size_t from) const {
    while (from < now.line.size() && !isWordCharacter(now.line[from]))
        ++from;
    while (from < now.line.size() && isWordCharacter(now.line[from]))
        ++from;
    return from;
}

// Removes [from, to) and leaves the cursor at `from`.
bool LineEditor::erase(size_t from, size_t to) {
    now.line.erase(from, to - from);
    now.at = from;
    return to > from;
}

// A kill keeps what it removes; right after another kill it adds to that
// text, before it when it removed backwards.
bool LineEditor::kill(size_t from, size_t to) {
    std::u32string part = now.line.substr(from, to - from);
    if (!killing)
        killed = part;
    else if (from < now.at)
        killed = part + killed;
    else
        killed += part;
    return erase(from, to);
}

void LineEditor::remember(State before) {
    if (undoable.size() == undoLimit) undoable.erase(undoable.begin());
    undoable.push_back(std::move(before));
}

bool LineEditor::undo() {
    typing = killing = false;
    if (undoable.empty()) return false;
    now = undoable.back();
    undoable.pop_back();
    return true;
}

bool LineEditor::apply(Edit edit, std::u32string_view inserted) {
    if (edit == Edit::Undo) return undo();
    bool typed = edit == Edit::Insert && inserted.size() == 1 && !now.wholeSelected;
    // The state before is kept only for a change that starts a step of its
    // own: a long line is not copied for every key typed or every move.
    bool ownStep = !isMove(edit) && !(typed && typing);
    State before;
    if (ownStep) before = now;
    killing = isKill(edit) && killing;
    bool changed = change(edit, inserted);
    killing = isKill(edit);
    if (changed && ownStep) remember(std::move(before));
    if (changed) now.copied = false;
    typing = typed && changed;
    return changed;
}

// The edit itself; the cursor moves drop the selection.
bool LineEditor::change(Edit edit, std::u32string_view inserted) {
    if (edit == Edit::Yank) {
        edit = Edit::Insert;
        inserted = killed;
    }
    bool replaced = false;
    if (now.wholeSelected) {
        now.wholeSelected = false;
        if (edit == Edit::Insert || isDeletion(edit)) {
            if (isKill(edit)) killed = now.line;
            now.line.clear();
            now.at = 0;
            replaced = true;
            if (edit != Edit::Insert) return true;
        } else if (edit == Edit::Left) {
            now.at = 0;
            return false;
        } else if (edit == Edit::Right) {
            return false;
        }
    }
    size_t& at = now.at;
    switch (edit) {
    case Edit::Insert:
        now.line.insert(at, inserted);
        at += inserted.size();
        return replaced || !inserted.empty();
    case Edit::Left: at -= at > 0; return false;
    case Edit::Right: at += at < now.line.size(); return false;
    case Edit::Home: at = 0; return false;
    case Edit::End: at = now.line.size(); return false;
    case Edit::WordLeft: at = wordStartBefore(at); return false;
    case Edit::WordRight: at = wordEndAfter(at); return false;
    case Edit::Backspace: return at > 0 && erase(at - 1, at);
    case Edit::Delete: return at < now.line.size() && erase(at, at + 1);
    case Edit::KillToStart: return kill(0, at);
    case Edit::KillToEnd: return kill(at, now.line.size());
    case Edit::KillWordBack: return kill(wordStartBefore(at), at);
    case Edit::KillWordForward: return kill(at, wordEndAfter(at));
    case Edit::Yank:
    case Edit::Undo: return false;
    }
    return false;
}

} // namespace calc
