#pragma once
// The terminal of the live view: its modes, its keys (read and decoded
// here, whatever the terminal's description lists), its signals, its
// colours and the drawing of the view and of the help page through ncurses.

#include "cli/key_decoder.h"
#include "cli/line_editor.h"
#include "present/display.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

namespace calc {

// Characters that stand for themselves on the screen: printable ones that
// take cells. Others are shown by a stand-in (see live_screen.cpp).
bool isTypable(char32_t c);

// What the view shows; `lines` is null while the value is being computed.
struct ViewContents {
    const LineEditor& input;
    size_t& inputScroll;
    const ResultLines* lines;
    const size_t* lineScroll;
    int focus;               // 0 the input line, 1 to 5 the result lines
    const std::string& note; // on the last row instead of the keys, or before them
    bool noteWithKeys;       // the keys follow the note where there is room
};

// What ended a wait.
struct Wakeup {
    bool other = false; // the other descriptor is ready
};

class Screen {
  public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen(); // gives the terminal back as it was

    // Takes over the terminal; false when it cannot address the cursor.
    bool open(std::FILE* in, std::FILE* out);
    // Gives the terminal back; the destructor does it too.
    void close();

    // Waits up to `milliseconds` (-1: no limit) for keys, for `other` (-1:
    // none), for the end of an unfinished key sequence, for a change of
    // the terminal's size (redrawn at once) or for a leaving signal; none
    // is ever missed.
    Wakeup wait(int other, int milliseconds);

    // The keys that have arrived, without waiting.
    void readKeys(std::vector<Key>& keys);
    // True once no more keys can come: the terminal hung up, failed or ended.
    bool ended() const { return gone; }
    // The leaving signal that came, or 0.
    int caughtSignal() const;

    void drawView(const ViewContents& view);
    // The help page from `firstLine` on; returns the greatest first line.
    int drawHelp(int firstLine);
    int helpLinesPerPage() const;
    // The greatest first character of a result line's view (Windows-1251 text).
    size_t lastScroll(const std::string& text) const;

    // Sends `utf8` to the system clipboard through the terminal (OSC 52);
    // false when the terminal cannot take it.
    bool copyToClipboard(const std::string& utf8);

    void redrawAll();
    void suspend();

  private:
    using Clock = std::chrono::steady_clock;

    int drawInput(const ViewContents& view);
    void drawResult(const ViewContents& view, int line);
    void drawNote(const ViewContents& view);
    void send(std::string_view bytes);
    void setModes(bool on);
    int keyWaitLimit() const;
    void resizeIfAsked();

    SCREEN* screen = nullptr;
    int inFd = -1, outFd = -1;
    bool colours = false;
    attr_t bright = A_NORMAL; // added to the coloured texts
    bool gone = false;
    KeyDecoder decoder;
    Clock::time_point lastBytes; // when the unfinished part of the keys came
    int escapeDelay = 0;         // milliseconds
    std::string clipboardFormat; // the terminal's OSC 52 sequence, or empty
    sigset_t original;           // the signal mask before
    sigset_t unblocked;          // the mask while waiting
};

} // namespace calc
