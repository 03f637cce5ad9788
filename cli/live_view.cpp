// The live view's loop: wait for a key or for the running evaluation, apply
// what came, draw. Keys are read as soon as they arrive and edit the input
// at once; each change abandons the evaluation under way and starts one of
// the new text. The lines are drawn when its value arrives, or after a
// short grace as "computing", so that a fast value never flickers.
//
// Enter needs the value of the text before it: while that is still being
// computed the keys after Enter wait in order behind it (leaving does not).
#include "cli/live_view.h"

#include "cli/background_evaluation.h"
#include "cli/history.h"
#include "cli/line_editor.h"
#include "cli/live_screen.h"
#include "engine/expression.h"
#include "present/codepage.h"
#include "present/texts.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <deque>

namespace calc {
namespace {

using Clock = std::chrono::steady_clock;

// A value that takes longer than this is shown as being computed.
constexpr auto grace = std::chrono::milliseconds(5);

constexpr int inputFocus = 0; // then 1 to 5: the Dec to Exp lines
constexpr int focusCount = 1 + resultLineCount;

enum class Action {
    None,
    Edit,
    Character,
    Paste,
    FocusNext,
    FocusPrevious,
    Copy,
    Clipboard,
    Help,
    Search,
    Leave,
    LeaveIfEmpty, // Ctrl+D: leaves on an empty input line, else deletes
    Older,        // Ctrl+P, Ctrl+N: through all entries
    Newer,
    UpOrOlder, // Up: older with the same start on the input line, the previous line elsewhere
    DownOrNewer,
    Redraw,
    Suspend,
};

struct Binding {
    Action action;
    Edit edit;
};

constexpr char32_t ctrl(char letter) {
    return static_cast<char32_t>(letter & 0x1F);
}

// What a key does; the edits apply on the input line, and on a result line
// the moves scroll its text. A function key held with Ctrl or Alt does
// what its entry with `modified` says, else what it does alone.
Binding bindingOf(const Key& key) {
    struct Entry {
        KeyKind kind;
        char32_t code;
        FunctionKey function;
        bool modified;
        Action action;
        Edit edit;
    };
    using K = KeyKind;
    using F = FunctionKey;
    static const Entry table[] = {
        {K::Character, U'\t', F::None, false, Action::FocusNext, Edit::Insert},
        {K::Function, 0, F::BackTab, false, Action::FocusPrevious, Edit::Insert},
        {K::Character, U'\r', F::None, false, Action::Copy, Edit::Insert},
        {K::Character, U'\n', F::None, false, Action::Copy, Edit::Insert},
        {K::Alt, U'w', F::None, false, Action::Clipboard, Edit::Insert},
        {K::Function, 0, F::F1, false, Action::Help, Edit::Insert},
        {K::Character, ctrl('G'), F::None, false, Action::Help, Edit::Insert},
        {K::Character, ctrl('R'), F::None, false, Action::Search, Edit::Insert},
        {K::Character, 27, F::None, false, Action::Leave, Edit::Insert},
        {K::Character, ctrl('C'), F::None, false, Action::Leave, Edit::Insert},
        {K::Character, ctrl('D'), F::None, false, Action::LeaveIfEmpty, Edit::Delete},
        {K::Function, 0, F::Up, false, Action::UpOrOlder, Edit::Insert},
        {K::Function, 0, F::Down, false, Action::DownOrNewer, Edit::Insert},
        {K::Character, ctrl('P'), F::None, false, Action::Older, Edit::Insert},
        {K::Character, ctrl('N'), F::None, false, Action::Newer, Edit::Insert},
        {K::Character, ctrl('L'), F::None, false, Action::Redraw, Edit::Insert},
        {K::Character, ctrl('Z'), F::None, false, Action::Suspend, Edit::Insert},
        {K::Function, 0, F::Left, false, Action::Edit, Edit::Left},
        {K::Function, 0, F::Left, true, Action::Edit, Edit::WordLeft},
        {K::Character, ctrl('B'), F::None, false, Action::Edit, Edit::Left},
        {K::Function, 0, F::Right, false, Action::Edit, Edit::Right},
        {K::Function, 0, F::Right, true, Action::Edit, Edit::WordRight},
        {K::Character, ctrl('F'), F::None, false, Action::Edit, Edit::Right},
        {K::Function, 0, F::Home, false, Action::Edit, Edit::Home},
        {K::Character, ctrl('A'), F::None, false, Action::Edit, Edit::Home},
        {K::Function, 0, F::End, false, Action::Edit, Edit::End},
        {K::Character, ctrl('E'), F::None, false, Action::Edit, Edit::End},
        {K::Character, 127, F::None, false, Action::Edit, Edit::Backspace},
        {K::Character, ctrl('H'), F::None, false, Action::Edit, Edit::Backspace},
        {K::Function, 0, F::Delete, false, Action::Edit, Edit::Delete},
        {K::Function, 0, F::Delete, true, Action::Edit, Edit::KillWordForward},
        {K::Character, ctrl('U'), F::None, false, Action::Edit, Edit::KillToStart},
        {K::Character, ctrl('K'), F::None, false, Action::Edit, Edit::KillToEnd},
        {K::Character, ctrl('W'), F::None, false, Action::Edit, Edit::KillWordBack},
        {K::Alt, 127, F::None, false, Action::Edit, Edit::KillWordBack},
        {K::Alt, ctrl('H'), F::None, false, Action::Edit, Edit::KillWordBack},
        {K::Alt, U'd', F::None, false, Action::Edit, Edit::KillWordForward},
        {K::Alt, U'b', F::None, false, Action::Edit, Edit::WordLeft},
        {K::Alt, U'f', F::None, false, Action::Edit, Edit::WordRight},
        {K::Character, ctrl('Y'), F::None, false, Action::Edit, Edit::Yank},
        {K::Character, ctrl('_'), F::None, false, Action::Edit, Edit::Undo},
    };
    if (key.kind == K::Paste) return {Action::Paste, Edit::Insert};
    if (key.kind == K::Character && key.code >= 0x20 && key.code != 127)
        return {Action::Character, Edit::Insert};
    bool modified = key.kind == K::Function && (key.modifiers & (CtrlHeld | AltHeld)) != 0;
    for (bool withModifier : {modified, false}) {
        for (const Entry& e : table) {
            bool same = key.kind == K::Function ? e.function == key.function : e.code == key.code;
            if (e.kind == key.kind && same && e.modified == withModifier) return {e.action, e.edit};
        }
    }
    return {Action::None, Edit::Insert};
}

// The state of Ctrl+R, reverse incremental search through the history.
struct Search {
    bool on = false;
    std::u32string query;
    size_t match = 0; // the entry shown; the number of entries before the first
    bool failing = false;
    LineEditor before; // the input line as it was, for Ctrl+G
};

class LiveView {
  public:
    LiveView(Screen& screen) : screen(screen), history(History::defaultPath()) {
        if (History::defaultPath().empty())
            historyNote = "History off: neither HOME nor XDG_STATE_HOME is set.";
    }

    void run();

  private:
    void readKeys();
    void processQueue();
    void handle(const Key& key);
    void handleHelpKey(const Key& key);
    bool handleSearchKey(const Key& key);
    void seek(size_t from, bool backwards);
    void endSearch(bool keep);
    void edit(Edit e, std::u32string_view inserted = {});
    void scrollLine(Edit e);
    void moveFocus(int step);
    void browseHistory(bool older, bool byStart);
    void copyLine();
    void copyToClipboard();
    void record();
    void textChanged();
    void collectResult();
    bool settled() const;
    int waitLimit() const;
    std::string footer(bool& withKeys) const;
    void draw();

    Screen& screen;
    History history;
    LineEditor input;
    BackgroundEvaluation evaluation;
    std::deque<Key> keys;
    ResultLines lines; // of the text in the input line once `current`
    bool current = false;
    Clock::time_point startedAt;
    int focus = inputFocus;
    bool copyWaiting = false; // an Enter waits for the value
    bool textEdited = false;  // since the last evaluation started
    size_t inputScroll = 0;
    size_t lineScroll[resultLineCount] = {};
    size_t browseCursor = 0; // where Up leaves the cursor: after the start it matched
    Search search;
    bool helpShown = false;
    int helpScroll = 0;
    bool leaving = false;
    std::string historyNote;    // why the history is not being kept
    std::string evaluationNote; // why the last evaluation gave no value
    std::string keyNote;        // what the last key did, until the next one
};

// Until a leaving key, the end of the keys or a leaving signal: draw when
// settled, wait, take keys and the value.
void LiveView::run() {
    textChanged();
    while (!leaving) {
        if (settled()) {
            draw();
            evaluation.prepare();
        }
        Wakeup woke = screen.wait(evaluation.running() ? evaluation.descriptor() : -1, waitLimit());
        readKeys();
        if (evaluation.running() && woke.other) collectResult();
        processQueue();
        leaving |= screen.ended() || screen.caughtSignal() != 0;
    }
    if (search.on) endSearch(true);
    record();
    evaluation.abandon();
}

// Takes every key that has arrived; leaving does not wait behind an Enter.
void LiveView::readKeys() {
    std::vector<Key> arrived;
    screen.readKeys(arrived);
    for (Key& key : arrived) {
        if (copyWaiting && bindingOf(key).action == Action::Leave) leaving = true;
        keys.push_back(std::move(key));
    }
}

// Applies the keys in order; the text they leave is evaluated once, so a
// pasted text costs one evaluation, not one per character.
void LiveView::processQueue() {
    while (!keys.empty() && !copyWaiting && !leaving) {
        Key key = std::move(keys.front());
        keys.pop_front();
        keyNote.clear();
        if (helpShown)
            handleHelpKey(key);
        else if (!search.on || !handleSearchKey(key))
            handle(key);
    }
    if (textEdited) textChanged();
}

// One key in the view (not on the help page).
void LiveView::handle(const Key& key) {
    Binding b = bindingOf(key);
    switch (b.action) {
    case Action::None: return;
    case Action::Edit: return focus == inputFocus ? edit(b.edit) : scrollLine(b.edit);
    case Action::Character:
        if (focus == inputFocus) edit(Edit::Insert, std::u32string_view(&key.code, 1));
        return;
    case Action::Paste:
        if (focus == inputFocus) edit(Edit::Insert, key.text);
        return;
    case Action::FocusNext: return moveFocus(1);
    case Action::FocusPrevious: return moveFocus(-1);
    case Action::Copy:
        if (textEdited) textChanged();
        copyWaiting = true;
        return copyLine();
    case Action::Clipboard: return copyToClipboard();
    case Action::Help:
        helpShown = true;
        helpScroll = 0;
        return;
    case Action::Search:
        focus = inputFocus;
        search = Search{true, U"", history.entries().size(), false, input};
        return;
    case Action::Leave: leaving = true; return;
    case Action::LeaveIfEmpty:
        if (input.text().empty())
            leaving = true;
        else if (focus == inputFocus)
            edit(Edit::Delete);
        return;
    case Action::Older: return browseHistory(true, false);
    case Action::Newer: return browseHistory(false, false);
    case Action::UpOrOlder: return focus == inputFocus ? browseHistory(true, true) : moveFocus(-1);
    case Action::DownOrNewer:
        return focus == inputFocus ? browseHistory(false, true) : moveFocus(1);
    case Action::Redraw: return screen.redrawAll();
    case Action::Suspend: return screen.suspend();
    }
}

// On the help page the moves scroll it, Ctrl+C leaves and any other key goes back.
void LiveView::handleHelpKey(const Key& key) {
    int page = screen.helpLinesPerPage(), all = 1 << 20;
    struct Scroll {
        FunctionKey key;
        int by;
    } const scrolls[] = {{FunctionKey::Up, -1},        {FunctionKey::Down, 1},
                         {FunctionKey::PageUp, -page}, {FunctionKey::PageDown, page},
                         {FunctionKey::Home, -all},    {FunctionKey::End, all}};
    Binding b = bindingOf(key);
    if (b.action == Action::Redraw) return screen.redrawAll();
    if (b.action == Action::Leave && key.code == ctrl('C')) {
        leaving = true;
        return;
    }
    for (const Scroll& s : scrolls) {
        if (key.kind == KeyKind::Function && key.function == s.key) {
            helpScroll = std::max(0, std::min(helpScroll, all) + s.by);
            return;
        }
    }
    helpShown = false;
}

// A key while searching: true when the search took it. Text extends what is
// sought, Backspace shortens it, Ctrl+R and Ctrl+S find the next older and
// newer entry, Ctrl+G gives the line back as it was, Esc and Enter keep
// what was found; any other key keeps it too, and then does what it does.
bool LiveView::handleSearchKey(const Key& key) {
    char32_t c = key.kind == KeyKind::Character ? key.code : 0;
    size_t newest = history.entries().size() - 1; // npos when there are none
    if (key.kind == KeyKind::Paste || (c >= 0x20 && c != 127)) {
        search.query += key.kind == KeyKind::Paste ? key.text : std::u32string(1, c);
        seek(search.match < history.entries().size() ? search.match : newest, true);
    } else if (c == 127 || c == ctrl('H')) {
        if (!search.query.empty()) search.query.pop_back();
        if (search.query.empty()) input = search.before;
        seek(newest, true);
    } else if (c == ctrl('R')) {
        seek(search.match - 1, true);
    } else if (c == ctrl('S')) {
        seek(search.match + 1, false);
    } else if (c == ctrl('G')) {
        endSearch(false);
    } else {
        endSearch(true);
        return c == 27 || c == U'\r' || c == U'\n';
    }
    textEdited = true;
    return true;
}

// Shows the entry nearest `from` that holds what is sought, the cursor at
// its start; with none the search fails and the line stays.
void LiveView::seek(size_t from, bool backwards) {
    if (search.query.empty()) return;
    std::string part = utf32ToUtf8(search.query);
    size_t found = history.find(part, from, backwards);
    search.failing = found == std::string::npos;
    if (search.failing) return;
    search.match = found;
    std::u32string entry = utf8ToUtf32(history.entries()[found]);
    input.setText(entry, false, entry.find(search.query));
}

// Ends the search keeping the line found, as one change for undo, or not.
void LiveView::endSearch(bool keep) {
    LineEditor found = input;
    input = search.before;
    if (keep && found.text() != input.text()) input.setText(found.text(), false, found.cursor());
    search.on = false;
    textEdited = true;
}

// An edit of the input line; the evaluation follows once the keys are applied.
void LiveView::edit(Edit e, std::u32string_view inserted) {
    if (!input.apply(e, inserted)) return;
    textEdited = true;
    history.stopBrowsing();
}

// Left, Right, Home and End on a result line too long for its field.
void LiveView::scrollLine(Edit e) {
    size_t& first = lineScroll[focus - 1];
    size_t last = screen.lastScroll(lines.text[focus - 1]);
    if (e == Edit::Left || e == Edit::WordLeft) first -= first > 0;
    if (e == Edit::Right || e == Edit::WordRight) first += first < last;
    if (e == Edit::Home) first = 0;
    if (e == Edit::End) first = last;
}

// Tab and Shift+Tab: round the input line and the five result lines.
void LiveView::moveFocus(int step) {
    focus = (focus + step + focusCount) % focusCount;
}

// Through the history on the input line; with `byStart` (Up and Down) only
// the entries that start with the text before the cursor, which stays there.
void LiveView::browseHistory(bool older, bool byStart) {
    std::u32string text = input.text();
    std::string line = utf32ToUtf8(text);
    // A selected text is there to be replaced: it narrows nothing.
    if (older && !history.isBrowsing())
        browseCursor = byStart && !input.selected() ? input.cursor() : 0;
    std::string start = utf32ToUtf8(text.substr(0, browseCursor));
    if (older ? history.older(line, start) : history.newer(line)) {
        input.setText(utf8ToUtf32(line), false,
                      browseCursor > 0 ? browseCursor : LineEditor::atEnd);
        textEdited = true;
    }
}

// Enter: the focused line's text, or the Dec line's from the input line,
// becomes the input, selected. It waits while the value is computed.
void LiveView::copyLine() {
    if (!current) return;
    copyWaiting = false;
    record();
    int source = focus == inputFocus ? 0 : focus - 1;
    input.setText(utf8ToUtf32(cp1251ToUtf8(lines.text[source])), true);
    history.stopBrowsing();
    focus = inputFocus;
    textEdited = true;
}

// Alt+W: the same line's text to the system clipboard, through the terminal.
void LiveView::copyToClipboard() {
    if (!current) {
        keyNote = "Not copied: the value is still being computed.";
        return;
    }
    std::string text = cp1251ToUtf8(lines.text[focus == inputFocus ? 0 : focus - 1]);
    keyNote = screen.copyToClipboard(text)
                  ? "Copied to the clipboard: " + text
                  : "Not copied: this terminal takes nothing for the clipboard (OSC 52).";
}

// The input line's text goes into the history, unless it is a copied
// result that no key has changed.
void LiveView::record() {
    if (input.copiedUnchanged()) return;
    std::string path = History::defaultPath();
    if (!history.add(utf32ToUtf8(input.text())))
        historyNote = "The history could not be written to " + path + ".";
}

// Abandons the value being computed and starts the one of the text now.
void LiveView::textChanged() {
    textEdited = false;
    current = false;
    startedAt = Clock::now();
    for (size_t& first : lineScroll)
        first = 0;
    std::string text = utf8ToCp1251(utf32ToUtf8(input.text()));
    if (!evaluation.start(text)) {
        // No process to run it in: compute here, and the keys wait.
        Expression expression;
        lines = computeResultLines(expression, text);
        current = true;
    }
}

// Takes the value once all of it has come; a waiting Enter then copies.
void LiveView::collectResult() {
    std::string failure;
    if (!evaluation.collect(lines, failure)) return;
    evaluationNote = failure.empty() ? "" : "The evaluation " + failure + ".";
    if (!failure.empty()) lines.text.fill("");
    current = true;
    if (copyWaiting) copyLine();
}

// The lines are drawn once the value is there or the grace has passed.
bool LiveView::settled() const {
    return current || Clock::now() - startedAt >= grace;
}

// How long to wait for keys or the value before the lines say "computing".
int LiveView::waitLimit() const {
    if (settled()) return -1;
    auto left = grace - (Clock::now() - startedAt);
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// The last row: the search, what the last key did, or a lasting note
// followed by the keys where there is room; else the keys.
std::string LiveView::footer(bool& withKeys) const {
    withKeys = false;
    if (search.on) {
        return std::string(search.failing ? "(failed reverse-i-search)`" : "(reverse-i-search)`") +
               utf32ToUtf8(search.query) + "': Ctrl+R older  Ctrl+S newer  Ctrl+G cancel";
    }
    if (!keyNote.empty()) return keyNote;
    withKeys = true;
    return evaluationNote.empty() ? historyNote : evaluationNote;
}

// The help page or the view, as the state is now.
void LiveView::draw() {
    if (helpShown) {
        helpScroll = screen.drawHelp(helpScroll);
        return;
    }
    bool withKeys = false;
    std::string note = footer(withKeys);
    ViewContents view{input, inputScroll, current ? &lines : nullptr, lineScroll, focus,
                      note,  withKeys};
    screen.drawView(view);
}

} // namespace

int runLiveView(std::FILE* in, std::FILE* out) {
    Screen screen;
    if (!screen.open(in, out)) return liveViewUnavailable;
    {
        LiveView view(screen);
        view.run();
    }
    int signal = screen.caughtSignal();
    screen.close();
    if (signal != 0) {
        // Ends as the signal meant, now that the terminal is back.
        std::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        std::raise(signal);
    }
    return 0;
}

} // namespace calc
