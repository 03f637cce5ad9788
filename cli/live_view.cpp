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
#include "cli/live_help.h"
#include "cli/live_screen.h"
#include "engine/expression.h"
#include "present/codepage.h"
#include "present/texts.h"

#include <algorithm>
#include <chrono>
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
    FocusNext,
    FocusPrevious,
    Copy,
    Help,
    Leave,
    LeaveIfEmpty, // Ctrl+D: leaves on an empty input line, else deletes
    Older,
    Newer,
    UpOrOlder, // Up: older on the input line, the previous line elsewhere
    DownOrNewer,
    Redraw,
    Suspend,
};

struct Binding {
    Action action;
    Edit edit;
};

// What a key does; the edits apply on the input line, and on a result line
// the moves scroll its text.
Binding bindingOf(const Key& key, const KeyCodes& codes) {
    struct Entry {
        KeyKind kind;
        int code;
        Action action;
        Edit edit;
    };
    static const Entry table[] = {
        {KeyKind::Character, '\t', Action::FocusNext, Edit::Insert},
        {KeyKind::Function, KEY_BTAB, Action::FocusPrevious, Edit::Insert},
        {KeyKind::Character, '\r', Action::Copy, Edit::Insert},
        {KeyKind::Character, '\n', Action::Copy, Edit::Insert},
        {KeyKind::Function, KEY_ENTER, Action::Copy, Edit::Insert},
        {KeyKind::Function, KEY_F(1), Action::Help, Edit::Insert},
        {KeyKind::Character, 27, Action::Leave, Edit::Insert},
        {KeyKind::Character, 3, Action::Leave, Edit::Insert},
        {KeyKind::Character, 4, Action::LeaveIfEmpty, Edit::Delete},
        {KeyKind::Function, KEY_UP, Action::UpOrOlder, Edit::Insert},
        {KeyKind::Function, KEY_DOWN, Action::DownOrNewer, Edit::Insert},
        {KeyKind::Character, 16, Action::Older, Edit::Insert},
        {KeyKind::Character, 14, Action::Newer, Edit::Insert},
        {KeyKind::Character, 12, Action::Redraw, Edit::Insert},
        {KeyKind::Function, KEY_RESIZE, Action::Redraw, Edit::Insert},
        {KeyKind::Character, 26, Action::Suspend, Edit::Insert},
        {KeyKind::Function, KEY_LEFT, Action::Edit, Edit::Left},
        {KeyKind::Character, 2, Action::Edit, Edit::Left},
        {KeyKind::Function, KEY_RIGHT, Action::Edit, Edit::Right},
        {KeyKind::Character, 6, Action::Edit, Edit::Right},
        {KeyKind::Function, KEY_HOME, Action::Edit, Edit::Home},
        {KeyKind::Character, 1, Action::Edit, Edit::Home},
        {KeyKind::Function, KEY_END, Action::Edit, Edit::End},
        {KeyKind::Character, 5, Action::Edit, Edit::End},
        {KeyKind::Function, KEY_BACKSPACE, Action::Edit, Edit::Backspace},
        {KeyKind::Character, 127, Action::Edit, Edit::Backspace},
        {KeyKind::Character, 8, Action::Edit, Edit::Backspace},
        {KeyKind::Function, KEY_DC, Action::Edit, Edit::Delete},
        {KeyKind::Character, 21, Action::Edit, Edit::KillToStart},
        {KeyKind::Character, 11, Action::Edit, Edit::KillToEnd},
        {KeyKind::Character, 23, Action::Edit, Edit::KillWordBack},
        {KeyKind::Alt, 127, Action::Edit, Edit::KillWordBack},
        {KeyKind::Alt, 8, Action::Edit, Edit::KillWordBack},
        {KeyKind::Alt, 'd', Action::Edit, Edit::KillWordForward},
        {KeyKind::Alt, 'b', Action::Edit, Edit::WordLeft},
        {KeyKind::Alt, 'f', Action::Edit, Edit::WordRight},
    };
    if (key.kind == KeyKind::Function && codes.wordLeft > 0 &&
        key.code == static_cast<char32_t>(codes.wordLeft))
        return {Action::Edit, Edit::WordLeft};
    if (key.kind == KeyKind::Function && codes.wordRight > 0 &&
        key.code == static_cast<char32_t>(codes.wordRight))
        return {Action::Edit, Edit::WordRight};
    for (const Entry& e : table)
        if (e.kind == key.kind && e.code == static_cast<int>(key.code)) return {e.action, e.edit};
    if (key.kind == KeyKind::Character && isTypable(key.code))
        return {Action::Character, Edit::Insert};
    return {Action::None, Edit::Insert};
}

class LiveView {
  public:
    LiveView(Screen& screen) : screen(screen), history(History::defaultPath()) {}

    int run();

  private:
    void readKeys();
    void processQueue();
    void handle(const Key& key);
    void handleHelpKey(const Key& key);
    void edit(Edit e, std::u32string_view inserted = {});
    void scrollLine(Edit e);
    void moveFocus(int step);
    void browseHistory(bool older);
    void copyLine();
    void record();
    void textChanged();
    void collectResult();
    bool settled() const;
    int waitLimit() const;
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
    bool helpShown = false;
    int helpScroll = 0;
    bool leaving = false;
    std::string historyNote;    // why the history is not being kept
    std::string evaluationNote; // why the last evaluation gave no value
};

// Until a leaving key: draw when settled, wait, take keys and the value.
int LiveView::run() {
    textChanged();
    while (!leaving) {
        if (settled()) {
            draw();
            evaluation.prepare();
        }
        pollfd waits[2] = {{screen.inputDescriptor(), POLLIN, 0},
                           {evaluation.descriptor(), POLLIN, 0}};
        screen.wait(waits, evaluation.running() ? 2 : 1, waitLimit());
        bool ended = screen.inputEnded(waits[0]);
        readKeys();
        if (evaluation.running() && waits[1].revents != 0) collectResult();
        processQueue();
        leaving |= ended;
    }
    record();
    evaluation.abandon();
    return 0;
}

// Takes every key that has arrived; leaving does not wait behind an Enter.
void LiveView::readKeys() {
    Key key;
    while (screen.readKey(key)) {
        if (copyWaiting && bindingOf(key, screen.codes()).action == Action::Leave) leaving = true;
        keys.push_back(key);
    }
}

// Applies the keys in order; the text they leave is evaluated once, so a
// pasted text costs one evaluation, not one per character.
void LiveView::processQueue() {
    while (!keys.empty() && !copyWaiting && !leaving) {
        Key key = keys.front();
        keys.pop_front();
        if (helpShown)
            handleHelpKey(key);
        else
            handle(key);
    }
    if (textEdited) textChanged();
}

// One key in the view (not on the help page).
void LiveView::handle(const Key& key) {
    Binding b = bindingOf(key, screen.codes());
    switch (b.action) {
    case Action::None: return;
    case Action::Edit: return focus == inputFocus ? edit(b.edit) : scrollLine(b.edit);
    case Action::Character:
        if (focus == inputFocus) edit(Edit::Insert, std::u32string_view(&key.code, 1));
        return;
    case Action::FocusNext: return moveFocus(1);
    case Action::FocusPrevious: return moveFocus(-1);
    case Action::Copy:
        if (textEdited) textChanged();
        copyWaiting = true;
        return copyLine();
    case Action::Help:
        helpShown = true;
        helpScroll = 0;
        return;
    case Action::Leave: leaving = true; return;
    case Action::LeaveIfEmpty:
        if (input.text().empty())
            leaving = true;
        else if (focus == inputFocus)
            edit(Edit::Delete);
        return;
    case Action::Older: return browseHistory(true);
    case Action::Newer: return browseHistory(false);
    case Action::UpOrOlder: return focus == inputFocus ? browseHistory(true) : moveFocus(-1);
    case Action::DownOrNewer: return focus == inputFocus ? browseHistory(false) : moveFocus(1);
    case Action::Redraw: return screen.redrawAll();
    case Action::Suspend: return screen.suspend();
    }
}

// On the help page the moves scroll it, leaving leaves and any other key goes back.
void LiveView::handleHelpKey(const Key& key) {
    int page = screen.rows() - 1, last = liveHelpLineCount - page;
    struct Scroll {
        int code;
        int by;
    } const scrolls[] = {{KEY_UP, -1},
                         {KEY_DOWN, 1},
                         {KEY_PPAGE, -page},
                         {KEY_NPAGE, page},
                         {KEY_HOME, -liveHelpLineCount},
                         {KEY_END, liveHelpLineCount}};
    Binding b = bindingOf(key, screen.codes());
    if (b.action == Action::Redraw) return screen.redrawAll();
    if (b.action == Action::Leave && key.code == 3) {
        leaving = true;
        return;
    }
    for (const Scroll& s : scrolls) {
        if (key.kind == KeyKind::Function && static_cast<int>(key.code) == s.code) {
            helpScroll = std::max(0, std::min(helpScroll + s.by, std::max(0, last)));
            return;
        }
    }
    helpShown = false;
}

// An edit of the input line; the evaluation follows once the keys are applied.
void LiveView::edit(Edit e, std::u32string_view inserted) {
    if (input.apply(e, inserted)) textEdited = true;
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

// Up and Down on the input line.
void LiveView::browseHistory(bool older) {
    std::string text = utf32ToUtf8(input.text());
    if (older ? history.older(text) : history.newer(text)) {
        input.setText(utf8ToUtf32(text), false);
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
    focus = inputFocus;
    textEdited = true;
}

// The input line's text goes into the history.
void LiveView::record() {
    if (!history.add(utf32ToUtf8(input.text())))
        historyNote = "The history could not be written to " + History::defaultPath() + ".";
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

// The help page or the view, as the state is now.
void LiveView::draw() {
    if (helpShown) return screen.drawHelp(helpScroll);
    const std::string& note = evaluationNote.empty() ? historyNote : evaluationNote;
    ViewContents view{input, inputScroll, current ? &lines : nullptr, lineScroll, focus, note};
    screen.drawView(view);
}

} // namespace

int runLiveView(std::FILE* in, std::FILE* out) {
    Screen screen;
    if (!screen.open(in, out)) return liveViewUnavailable;
    LiveView view(screen);
    return view.run();
}

} // namespace calc
