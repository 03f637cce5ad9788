// The view on the terminal: the input line on the first row, the five
// labelled result lines below it, a row of keys (or of a note) at the
// bottom. Result texts stand right-aligned as in the window; a text wider
// than its field shows "…" where it is cut. Colours as the window's, red
// on dark grey with dimmer red labels, in shades that stay readable,
// unless NO_COLOR is set or the terminal has none.
//
// ncurses draws; the keys are read from the terminal here and decoded by
// KeyDecoder, so that no key depends on the terminal's description.
#include "cli/live_screen.h"

#include "cli/base64.h"
#include "cli/leaving_signals.h"
#include "cli/live_help.h"
#include "cli/result_labels.h"
#include "cli/terminal_probe.h"
#include "cli/text_fit.h"
#include "present/codepage.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <langinfo.h>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace calc {
namespace {

constexpr int fieldColumn = 4; // after a label and a blank
constexpr wchar_t cutMark = L'\u2026';
constexpr char32_t markBase = U'\u25CC'; // a dotted circle, under a lone combining mark
constexpr char32_t noGlyph = U'\uFFFD';  // for a character that cannot be shown
constexpr const char* computingText = "computing\u2026";
constexpr const char* bracketedPasteOn = "\033[?2004h";
constexpr const char* bracketedPasteOff = "\033[?2004l";
// The clipboard sequence of xterm, for tmux when its description has none.
constexpr const char* standardClipboard = "\033]52;%p1%s;%p2%s\007";

// A wait for the rest of a key sequence: ESCDELAY milliseconds, as ncurses
// reads it, else long enough for a slow link.
constexpr int defaultEscapeDelay = 300;
constexpr int maximumEscapeDelay = 10000;
// A paste whose end mark does not come ends after this silence.
constexpr int pasteSilence = 2000;

// The keys on the last row, most needed first where the row is short.
struct FooterKey {
    const char* text;
    int rank; // 0 the last to go
};
constexpr FooterKey viewKeys[] = {
    {"F1/Ctrl+G help", 0},  {"Tab next line", 4}, {"Enter copy", 2},
    {"Alt+W clipboard", 3}, {"Esc leave", 1},
};
constexpr FooterKey helpKeys[] = {{"Up, Down, PgUp, PgDn: scroll", 1}, {"other keys: back", 0}};

enum ColourPair : short { FieldPair = 1, LabelPair = 2 };

struct Palette {
    int minimum; // colours the terminal must have
    short fieldText, fieldBack, label;
    attr_t bright; // what the fields need to reach their shade
};

// Red on dark grey, as near as each palette has it at a contrast of 4.5:1
// for the texts and 3:1 for the labels (WCAG 2's ratios, with xterm's
// colour values; tests/live_view_test.py computes them).
constexpr Palette palettes[] = {
    {256, 203, 235, 196, A_NORMAL}, // #ff5f5f on #262626 5.1:1, labels #ff0000 3.8:1
    {16, 9, 0, 1, A_NORMAL},        // #ff0000 on black 5.3:1, labels #cd0000 3.6:1
    {8, COLOR_RED, COLOR_BLACK, COLOR_RED, A_BOLD}, // bold: the bright red
};

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t resizeAsked = 0;

extern "C" void onLeavingSignal(int signal) {
    caught = signal;
}

extern "C" void onResize(int) {
    resizeAsked = 1;
}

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

// The blocks of combining diacritical marks.
bool isCombiningMark(char32_t c) {
    const struct {
        char32_t first, last;
    } blocks[] = {
        {0x300, 0x36F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};
    for (const auto& b : blocks)
        if (c >= b.first && c <= b.last) return wcwidth(static_cast<wchar_t>(c)) == 0;
    return false;
}

// A combining mark (it takes no cell of its own) is shown on a dotted
// circle, and anything else that has no glyph of its own as U+FFFD, so
// that every character of the input takes a cell and the cursor can stand
// before each.
void put(int row, int column, char32_t c, attr_t attributes, short pair) {
    wchar_t text[3] = {static_cast<wchar_t>(c), L'\0', L'\0'};
    if (!isTypable(c)) {
        bool combining = isCombiningMark(c);
        text[0] = static_cast<wchar_t>(combining ? markBase : noGlyph);
        if (combining) text[1] = static_cast<wchar_t>(c);
    }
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
    if (part.cutLeft) put(row, column++, cutMark, A_BOLD | extra, pair);
    putText(row, column, text.substr(part.begin, part.end - part.begin), extra, pair);
    if (part.cutRight) put(row, fieldColumn + cells - 1, cutMark, A_BOLD | extra, pair);
}

// `lead` (if any) and the keys that fit in `columns`, dropping the least
// needed first; only `lead` and the first key are cut, when even they do not fit.
template <size_t n>
std::string footerText(const std::string& lead, const FooterKey (&keys)[n], int columns) {
    for (int rank = static_cast<int>(n) - 1; rank >= -1; --rank) {
        for (const char* gap : {"   ", "  "}) {
            std::string text = lead;
            for (const FooterKey& k : keys)
                if (k.rank <= rank) text += (text.empty() ? "" : gap) + std::string(k.text);
            if (utf8ToUtf32(text).size() <= static_cast<size_t>(columns)) return text;
        }
    }
    return lead.empty() ? keys[0].text : lead;
}

// Puts a row's text from its start, cut where the terminal ends.
void putRow(int row, const std::string& utf8, attr_t attributes, short pair) {
    std::u32string text = utf8ToUtf32(utf8);
    FittedPart part = fitFrom(widthsOf(text), 0, COLS);
    putText(row, 0, std::u32string_view(text).substr(0, part.end), attributes, pair);
    if (part.cutRight) put(row, COLS - 1, cutMark, A_BOLD | attributes, pair);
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

int escapeDelayWanted() {
    const char* value = std::getenv("ESCDELAY");
    if (value == nullptr || value[0] < '0' || value[0] > '9') return defaultEscapeDelay;
    long ms = std::strtol(value, nullptr, 10);
    return ms > maximumEscapeDelay ? maximumEscapeDelay : static_cast<int>(ms);
}

// The terminal's own clipboard sequence (the extended capability Ms), the
// standard one inside tmux, or none.
std::string clipboardFormatOf() {
    char* format = tigetstr("Ms");
    if (format != nullptr && format != reinterpret_cast<char*>(-1)) return format;
    const char* tmux = std::getenv("TMUX");
    return tmux != nullptr && tmux[0] != '\0' ? standardClipboard : "";
}

// The handlers, set before ncurses starts so that it keeps its own out.
void catchSignals() {
    struct sigaction action = {};
    sigfillset(&action.sa_mask);
    action.sa_handler = onLeavingSignal;
    for (int signal : leavingSignals)
        sigaction(signal, &action, nullptr);
    action.sa_handler = onResize;
    sigaction(SIGWINCH, &action, nullptr);
}

void releaseSignals() {
    for (int signal : leavingSignals)
        std::signal(signal, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
}

} // namespace

bool isTypable(char32_t c) {
    return c >= U' ' && c != 127 && std::iswprint(static_cast<wint_t>(c)) &&
           wcwidth(static_cast<wchar_t>(c)) > 0;
}

// Modes: keys one by one unechoed, as raw as can be (Ctrl+C, Z, S reach the
// view), the keypad's application mode as the description asks, bracketed paste.
bool Screen::open(std::FILE* in, std::FILE* out) {
    if (!terminalCanPlaceCursor(fileno(out))) return false;
    useUtf8();
    // The leaving signals and the size signal are let in only while
    // waiting, so that one arriving between two waits ends the next one.
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : leavingSignals)
        sigaddset(&handled, signal);
    sigaddset(&handled, SIGWINCH);
    sigprocmask(SIG_BLOCK, &handled, &original);
    unblocked = original;
    for (int signal : leavingSignals)
        sigdelset(&unblocked, signal);
    sigdelset(&unblocked, SIGWINCH);
    catchSignals();
    screen = newterm(nullptr, out, in);
    if (screen == nullptr) {
        releaseSignals();
        sigprocmask(SIG_SETMASK, &original, nullptr);
        return false;
    }
    inFd = fileno(in);
    outFd = fileno(out);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    typeahead(-1); // each frame goes out whole, not broken off for keys
    setModes(true);
    escapeDelay = escapeDelayWanted();
    clipboardFormat = clipboardFormatOf();

    colours = has_colors() && !noColourWanted();
    if (!colours) return true;
    start_color();
    use_default_colors();
    for (const Palette& p : palettes) {
        if (COLORS < p.minimum) continue;
        init_pair(FieldPair, p.fieldText, p.fieldBack);
        init_pair(LabelPair, p.label, p.fieldBack);
        bright = p.bright;
        break;
    }
    return true;
}

Screen::~Screen() {
    close();
}

void Screen::close() {
    if (screen == nullptr) return;
    setModes(false);
    endwin();
    delscreen(screen);
    screen = nullptr;
    releaseSignals();
    sigprocmask(SIG_SETMASK, &original, nullptr);
}

// Between two updates, when ncurses has sent all it had.
void Screen::send(std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(outFd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void Screen::setModes(bool on) {
    send(on ? bracketedPasteOn : bracketedPasteOff);
}

int Screen::caughtSignal() const {
    return caught;
}

// Milliseconds until the unfinished part of the keys is taken as it is; -1
// when there is none.
int Screen::keyWaitLimit() const {
    Unfinished part = decoder.unfinished();
    if (part == Unfinished::Nothing) return -1;
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastBytes);
    int limit = part == Unfinished::Paste ? pasteSilence : escapeDelay;
    return waited.count() >= limit ? 0 : limit - static_cast<int>(waited.count());
}

Wakeup Screen::wait(int other, int milliseconds) {
    int keysLimit = keyWaitLimit();
    if (keysLimit >= 0 && (milliseconds < 0 || keysLimit < milliseconds)) milliseconds = keysLimit;
    // The output's side too, for a hang-up where it is another terminal.
    pollfd waits[3] = {{inFd, POLLIN, 0}, {other, POLLIN, 0}, {outFd, 0, 0}};
    timespec limit = {milliseconds / 1000, milliseconds % 1000 * 1000000L};
    int ready =
        ppoll(waits, outFd == inFd ? 2 : 3, milliseconds < 0 ? nullptr : &limit, &unblocked);
    resizeIfAsked();
    if (ready > 0 && outFd != inFd && (waits[2].revents & (POLLHUP | POLLERR | POLLNVAL)))
        gone = true;
    return {ready > 0 && other >= 0 && waits[1].revents != 0};
}

// A change of size: ncurses takes the new one, and the next update redraws.
void Screen::resizeIfAsked() {
    if (!resizeAsked) return;
    resizeAsked = 0;
    winsize size = {};
    if (ioctl(outFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);
}

// Reads all that has arrived, as one burst for the decoder; an end of
// file, a read error or a hang-up ends the keys.
void Screen::readKeys(std::vector<Key>& keys) {
    std::string burst;
    char buffer[4096];
    pollfd ready = {inFd, POLLIN, 0};
    while (!gone && poll(&ready, 1, 0) > 0) {
        if (!(ready.revents & POLLIN)) {
            gone = true;
            break;
        }
        ssize_t n = read(inFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            gone = true;
            break;
        }
        burst.append(buffer, static_cast<size_t>(n));
    }
    if (!burst.empty()) {
        decoder.feed(burst, keys);
        lastBytes = Clock::now();
    }
    if (gone || keyWaitLimit() == 0) decoder.expire(keys);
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
    attr_t look = bright | (view.input.selected() ? A_REVERSE : A_NORMAL);
    putField(0, text, part, false, look, pair);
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
    attr_t labelLook = bright | (focused ? A_REVERSE : A_NORMAL);
    putText(row, 0, utf8ToUtf32(resultLabels[line]), labelLook, colours ? LabelPair : 0);
    short pair = colours ? FieldPair : 0;
    if (view.lines == nullptr) {
        std::u32string busy = utf8ToUtf32(computingText);
        putField(row, busy, fitFrom(widthsOf(busy), 0, fieldCells()), true,
                 colours ? bright : A_DIM, pair);
        return;
    }
    std::u32string text = fromCp1251(view.lines->text[line]);
    putField(row, text, fitFrom(widthsOf(text), view.lineScroll[line], fieldCells()), true, bright,
             pair);
}

// The last row tells the main keys, or a note (and the keys where they fit).
void Screen::drawNote(const ViewContents& view) {
    if (LINES < 2 + resultLineCount + 1) return;
    std::string text =
        view.noteWithKeys || view.note.empty() ? footerText(view.note, viewKeys, COLS) : view.note;
    putRow(LINES - 1, text, colours ? bright : A_DIM, colours ? LabelPair : 0);
}

int Screen::helpLinesPerPage() const {
    return LINES > 1 ? LINES - 1 : 1;
}

// The help page wrapped to the terminal from `firstLine` on, with its keys
// on the last row.
int Screen::drawHelp(int firstLine) {
    std::vector<std::string> lines = wrappedHelp(COLS);
    int page = helpLinesPerPage();
    int last = static_cast<int>(lines.size()) > page ? static_cast<int>(lines.size()) - page : 0;
    firstLine = firstLine < 0 ? 0 : firstLine > last ? last : firstLine;
    werase(stdscr);
    curs_set(0);
    for (int row = 0; row < page && firstLine + row < static_cast<int>(lines.size()); ++row)
        putRow(row, lines[firstLine + row], A_NORMAL, 0);
    putRow(LINES - 1, footerText("", helpKeys, COLS), colours ? bright : A_DIM,
           colours ? LabelPair : 0);
    wnoutrefresh(stdscr);
    doupdate();
    return firstLine;
}

size_t Screen::lastScroll(const std::string& text) const {
    std::u32string characters = fromCp1251(text);
    CellWidths widths = widthsOf(characters);
    size_t first = 0;
    while (first < widths.size() && fitFrom(widths, first, fieldCells()).cutRight)
        ++first;
    return first;
}

bool Screen::copyToClipboard(const std::string& utf8) {
    if (clipboardFormat.empty()) return false;
    std::string encoded = base64(utf8);
    const char* sequence = tiparm(clipboardFormat.c_str(), "c", encoded.c_str());
    if (sequence == nullptr) return false;
    send(sequence);
    return true;
}

// Ctrl+L and a resize: the next update redraws every cell.
void Screen::redrawAll() {
    clearok(curscr, TRUE);
}

// Ctrl+Z: the terminal as it was while stopped, the view again after.
void Screen::suspend() {
    setModes(false);
    endwin();
    std::raise(SIGTSTP);
    reset_prog_mode();
    setModes(true);
    clearok(curscr, TRUE);
}

} // namespace calc
