#pragma once
// The terminal of the live view, through ncurses: its modes, its keys, its
// colours and the drawing of the view and of the help page.

#include "cli/line_editor.h"
#include "present/display.h"

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <string>

#include <curses.h>

namespace calc {

enum class KeyKind { Character, Function, Alt };

struct Key {
    KeyKind kind = KeyKind::Character;
    char32_t code = 0; // a character, or ncurses' KEY_ code of a function key
};

// Key codes that terminals differ in, looked up in the terminal's description.
struct KeyCodes {
    int wordLeft = -1, wordRight = -1; // Ctrl+Left, Ctrl+Right
};

// Characters that the input line takes: printable ones that take cells.
bool isTypable(char32_t c);

// What the view shows; `lines` is null while the value is being computed.
struct ViewContents {
    const LineEditor& input;
    size_t& inputScroll;
    const ResultLines* lines;
    const size_t* lineScroll;
    int focus; // 0 the input line, 1 to 5 the result lines
    const std::string& note;
};

class Screen {
  public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen(); // gives the terminal back as it was

    // Takes over the terminal; false when it cannot address the cursor.
    bool open(std::FILE* in, std::FILE* out);

    int inputDescriptor() const { return inFd; }
    const KeyCodes& codes() const { return keyCodes; }
    int rows() const;

    // The next key that has arrived, without waiting; false when none has.
    bool readKey(Key& key);

    // Waits up to `milliseconds` (-1: no limit) for `count` descriptors; a
    // change of the terminal's size ends the wait as well, never missed.
    void wait(pollfd* descriptors, int count, int milliseconds);
    // After a wait: true when the keys' side has ended (hung up, or ready
    // with nothing to read), so that no more keys can come.
    bool inputEnded(const pollfd& keys) const;

    void drawView(const ViewContents& view);
    void drawHelp(int firstLine);
    // The greatest first character of a result line's view (Windows-1251 text).
    size_t lastScroll(const std::string& text) const;

    void redrawAll();
    void suspend();

  private:
    int drawInput(const ViewContents& view);
    void drawResult(const ViewContents& view, int line);
    void drawNote(const ViewContents& view);

    SCREEN* screen = nullptr;
    int inFd = -1;
    KeyCodes keyCodes;
    bool colours = false;
    sigset_t original;  // the signal mask before
    sigset_t unblocked; // the mask while waiting: with the size signal
};

} // namespace calc
