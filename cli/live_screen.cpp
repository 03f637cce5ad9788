// The view on the terminal: the input line on the first row, the five
// labelled result lines below it, a row of keys (or of a note) at the
// bottom. Result texts stand right-aligned as in the window; a text wider
// than its field shows "…" where it is cut. Colours as the window's, red
// on dark grey with dimmer red labels, unless NO_COLOR is set or the
// terminal has none.
#include "cli/live_screen.h"

#include "cli/live_help.h"
#include "cli/result_labels.h"
#include "cli/terminal_probe.h"
#include "cli/text_fit.h"
#include "present/codepage.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <langinfo.h>
#include <string_view>
#include <sys/ioctl.h>

namespace calc {
namespace {

constexpr int fieldColumn = 4; // after a label and a blank
constexpr wchar_t cutMark = L'\u2026';
constexpr const char* computingText = "computing\u2026";
constexpr const char* keysText = "F1 help   Tab next line   Enter copy   Esc leave";

enum ColourPair : short { FieldPair = 1, LabelPair = 2 };

struct Palette {
    int minimum; // colours the terminal must have
    short fieldText, fieldBack, label;
};

// Red 224 on the stock dark grey, as near as each palette has them.
constexpr Palette palettes[] = {
    {256, 160, 238, 124}, // #d70000 on #444444, labels #af0000
    {16, 9, 8, 1},        // bright red on bright black, labels red
    {8, COLOR_RED, COLOR_BLACK, COLOR_RED},
};

// Cells a character takes; one for those the terminal has no width for.
int cellsOf(char32_t c) {
    int w = wcwidth(static_cast<wchar_t>(c));
    return w > 0 ? w : 1;
}

// The cells of each character of `text`, as the terminal shows them.
CellWidths widthsOf(std::u32string_view text) {
    return CellWidths(text, cellsOf);
}

std::u32string fromCp1251(const std::string& text) {
    return utf8ToUtf32(cp1251ToUtf8(text));
}

// The cells of a field: the width after the label column.
int fieldCells() {
    return COLS > fieldColumn + 1 ? COLS - fieldColumn : 1;
}

// One character at a place, with a look and a colour pair.
void put(int row, int column, char32_t c, attr_t attributes, short pair) {
    wchar_t text[2] = {static_cast<wchar_t>(c), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, pair, nullptr);
    mvadd_wch(row, column, &cell);
}

// Characters one after another from a place.
void putText(int row, int column, std::u32string_view text, attr_t attributes, short pair) {
    for (char32_t c : text) {
        put(row, column, c, attributes, pair);
        column += cellsOf(c);
    }
}

// Writes the fitted part of `text` into the field on `row`; a text that fits
// stands at the right end when `right` is set; `extra` is the characters' look.
void putField(int row, std::u32string_view text, const FittedPart& part, bool right, attr_t extra,
              short pair) {
    int cells = fieldCells(), column = fieldColumn;
    for (int i = 0; i < cells; ++i)
        put(row, fieldColumn + i, U' ', A_NORMAL, pair);
    int used = 0;
    for (size_t i = part.begin; i < part.end; ++i)
        used += cellsOf(text[i]);
    if (right && !part.cutLeft && !part.cutRight) column += cells - used;
    if (part.cutLeft) put(row, column++, cutMark, A_BOLD, pair);
    putText(row, column, text.substr(part.begin, part.end - part.begin), extra, pair);
    if (part.cutRight) put(row, fieldColumn + cells - 1, cutMark, A_BOLD, pair);
}

// The view needs the terminal's characters in UTF-8, as line mode writes
// them; only the character type is taken from the user's locale.
void useUtf8() {
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

// NO_COLOR set to anything but nothing turns colours off.
bool noColourWanted() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

// The code the terminal's description gives the key `capability`, or -1.
int keyCodeOf(const char* capability) {
    char* sequence = tigetstr(capability);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return -1;
    int code = key_defined(sequence);
    return code > 0 ? code : -1;
}

} // namespace

bool isTypable(char32_t c) {
    return c >= U' ' && c != 127 && std::iswprint(static_cast<wint_t>(c)) &&
           wcwidth(static_cast<wchar_t>(c)) > 0;
}

// Modes: keys one by one unechoed, as raw as can be (Ctrl+C, Z, S reach the
// view), function keys decoded, no waiting for keys.
bool Screen::open(std::FILE* in, std::FILE* out) {
    if (!terminalCanPlaceCursor(fileno(out))) return false;
    useUtf8();
    screen = newterm(nullptr, out, in);
    if (screen == nullptr) return false;
    inFd = fileno(in);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    typeahead(-1); // each frame goes out whole, not broken off for keys
    // ncurses takes the size signal; it is let in only while waiting, so
    // that one arriving between two waits ends the next one.
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    sigprocmask(SIG_BLOCK, &resize, &original);
    unblocked = original;
    sigdelset(&unblocked, SIGWINCH);

    keyCodes = {keyCodeOf("kLFT5"), keyCodeOf("kRIT5")};
    colours = has_colors() && !noColourWanted();
    if (!colours) return true;
    start_color();
    use_default_colors();
    for (const Palette& p : palettes) {
        if (COLORS < p.minimum) continue;
        init_pair(FieldPair, p.fieldText, p.fieldBack);
        init_pair(LabelPair, p.label, -1);
        break;
    }
    return true;
}

Screen::~Screen() {
    if (screen == nullptr) return;
    endwin();
    delscreen(screen);
    sigprocmask(SIG_SETMASK, &original, nullptr);
}

int Screen::rows() const {
    return LINES;
}

bool Screen::readKey(Key& key) {
    wint_t c;
    int got = wget_wch(stdscr, &c);
    if (got == ERR) return false;
    key = {got == KEY_CODE_YES ? KeyKind::Function : KeyKind::Character, c};
    if (got != OK || c != 27) return true;
    // Alt+key comes as Esc and the key at once; Alt+Backspace's key may be
    // the terminal's Backspace key, and Alt with another function key is that key.
    got = wget_wch(stdscr, &c);
    if (got == OK) key = {KeyKind::Alt, c};
    if (got == KEY_CODE_YES)
        key = c == KEY_BACKSPACE ? Key{KeyKind::Alt, 127} : Key{KeyKind::Function, c};
    return true;
}

void Screen::wait(pollfd* descriptors, int count, int milliseconds) {
    timespec limit = {milliseconds / 1000, milliseconds % 1000 * 1000000L};
    ppoll(descriptors, static_cast<nfds_t>(count), milliseconds < 0 ? nullptr : &limit, &unblocked);
}

// The whole view, sent to the terminal as one update.
bool Screen::inputEnded(const pollfd& keys) const {
    if (keys.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    int waiting = 0;
    return (keys.revents & POLLIN) && (ioctl(inFd, FIONREAD, &waiting) != 0 || waiting == 0);
}

void Screen::drawView(const ViewContents& view) {
    werase(stdscr);
    int cursorColumn = drawInput(view);
    for (int line = 0; line < resultLineCount; ++line)
        drawResult(view, line);
    drawNote(view);
    // The cursor stands in the input line, or is hidden on a result line.
    curs_set(view.focus == 0 ? 1 : 0);
    move(view.focus == 0 ? 0 : view.focus, view.focus == 0 ? cursorColumn : 0);
    wnoutrefresh(stdscr);
    doupdate();
}

// Draws the input line scrolled so that the cursor shows; returns its column.
int Screen::drawInput(const ViewContents& view) {
    short pair = colours ? FieldPair : 0;
    const std::u32string& text = view.input.text();
    CellWidths widths = widthsOf(text);
    view.inputScroll = scrollToCursor(widths, view.inputScroll, view.input.cursor(), fieldCells());
    FittedPart part = fitFrom(widths, view.inputScroll, fieldCells());
    putField(0, text, part, false, view.input.selected() ? A_REVERSE : A_NORMAL, pair);
    int column = fieldColumn + part.cutLeft;
    for (size_t i = part.begin; i < view.input.cursor(); ++i)
        column += widths[i];
    return column;
}

// A label and its field: the text, or "computing" while there is none.
void Screen::drawResult(const ViewContents& view, int line) {
    int row = 1 + line;
    if (row >= LINES) return;
    bool focused = view.focus == 1 + line;
    attr_t labelLook = focused ? A_REVERSE : A_NORMAL;
    putText(row, 0, utf8ToUtf32(resultLabels[line]), labelLook, colours ? LabelPair : 0);
    short pair = colours ? FieldPair : 0;
    if (view.lines == nullptr) {
        std::u32string busy = utf8ToUtf32(computingText);
        putField(row, busy, fitFrom(widthsOf(busy), 0, fieldCells()), true, A_DIM, pair);
        return;
    }
    std::u32string text = fromCp1251(view.lines->text[line]);
    putField(row, text, fitFrom(widthsOf(text), view.lineScroll[line], fieldCells()), true,
             A_NORMAL, pair);
}

// The last row tells the main keys, or a failure while there is one.
void Screen::drawNote(const ViewContents& view) {
    if (LINES < 2 + resultLineCount + 1) return;
    std::u32string text = utf8ToUtf32(view.note.empty() ? keysText : view.note);
    FittedPart part = fitFrom(widthsOf(text), 0, COLS);
    putText(LINES - 1, 0, std::u32string_view(text).substr(0, part.end), A_DIM,
            colours ? LabelPair : 0);
}

// The help page from `firstLine` on, with its keys on the last row.
void Screen::drawHelp(int firstLine) {
    werase(stdscr);
    curs_set(0);
    for (int row = 0; row < LINES - 1 && firstLine + row < liveHelpLineCount; ++row) {
        std::u32string text = utf8ToUtf32(liveHelpLines[firstLine + row]);
        FittedPart part = fitFrom(widthsOf(text), 0, COLS);
        putText(row, 0, std::u32string_view(text).substr(0, part.end), A_NORMAL, 0);
        if (part.cutRight) put(row, COLS - 1, cutMark, A_BOLD, 0);
    }
    putText(LINES - 1, 0, U"Up, Down, Page Up, Page Down: scroll   any other key: back", A_DIM,
            colours ? LabelPair : 0);
    wnoutrefresh(stdscr);
    doupdate();
}

size_t Screen::lastScroll(const std::string& text) const {
    std::u32string characters = fromCp1251(text);
    CellWidths widths = widthsOf(characters);
    size_t first = 0;
    while (first < widths.size() && fitFrom(widths, first, fieldCells()).cutRight)
        ++first;
    return first;
}

// Ctrl+L and a resize: the next update redraws every cell.
void Screen::redrawAll() {
    clearok(curscr, TRUE);
}

// Ctrl+Z: the terminal as it was while stopped, the view again after.
void Screen::suspend() {
    endwin();
    std::raise(SIGTSTP);
    reset_prog_mode();
    clearok(curscr, TRUE);
}

} // namespace calc
