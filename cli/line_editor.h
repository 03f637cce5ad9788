#pragma once
// The live view's input line: a text of code points, a cursor, and the
// whole-text selection that a copied result leaves, as the window does;
// with the line editors' undo and their yank of the text the kill keys
// removed.

#include <cstddef>
#include <string>
#include <vector>

namespace calc {

enum class Edit {
    Insert,          // the given text at the cursor, over the selection
    Left,            // one character
    Right,           //
    Home,            // start of the line
    End,             // end of the line
    WordLeft,        // to the start of this or the previous word
    WordRight,       // to the end of this or the next word
    Backspace,       // the character before the cursor
    Delete,          // the character at the cursor
    KillToStart,     // everything before the cursor
    KillToEnd,       // everything from the cursor on
    KillWordBack,    // back to the start of this or the previous word
    KillWordForward, // on to the end of this or the next word
    Yank,            // the text the last kills removed, at the cursor
    Undo,            // back to the text before the last change
};

class LineEditor {
  public:
    static constexpr size_t atEnd = std::u32string::npos;

    const std::u32string& text() const { return now.line; }
    size_t cursor() const { return now.at; }
    bool selected() const { return now.wholeSelected; }
    // True while the text is a copied result that no key has changed since.
    bool copiedUnchanged() const { return now.copied; }

    // Replaces the text (an undoable change); the cursor goes to `cursor`
    // or the end. A copied result comes selected.
    void setText(std::u32string text, bool copied, size_t cursor = atEnd);

    // Applies one edit; returns true when the text changed.
    bool apply(Edit edit, std::u32string_view inserted = {});

  private:
    struct State {
        std::u32string line;
        size_t at = 0;
        bool wholeSelected = false;
        bool copied = false;
    };

    bool change(Edit edit, std::u32string_view inserted);
    size_t wordStartBefore(size_t from) const;
    size_t wordEndAfter(size_t from) const;
    bool erase(size_t from, size_t to);
    bool kill(size_t from, size_t to);
    void remember(State before);
    bool undo();

    State now;
    std::vector<State> undoable; // the states before each change, oldest first
    bool typing = false;         // the last change typed one character
    bool killing = false;        // the last change was a kill
    std::u32string killed;
};

} // namespace calc
