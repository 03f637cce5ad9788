// The live view's parts that need no terminal: the input line's editing,
// what of a text fits a field, the history and its file, the help's
// wrapping and the clipboard's encoding.
#include "cli/base64.h"
#include "cli/history.h"
#include "cli/line_editor.h"
#include "cli/live_help.h"
#include "cli/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace calc;

namespace {

struct EditCase {
    const char32_t* start;
    size_t cursor; // where the cursor is put before the edit
    bool selected;
    Edit edit;
    const char32_t* inserted;
    const char32_t* text; // afterwards
    size_t cursorAfter;
    bool changed;
};

// Puts the cursor at `at` by moving from the end.
LineEditor editorWith(const char32_t* text, size_t at, bool selected) {
    LineEditor editor;
    editor.setText(text, false);
    while (editor.cursor() > at)
        editor.apply(Edit::Left);
    if (selected) editor.setText(text, true);
    return editor;
}

} // namespace

TEST(LineEditor, Edits) {
    const EditCase cases[] = {
        {U"12", 1, false, Edit::Insert, U"+", U"1+2", 2, true},
        {U"12", 2, false, Edit::Backspace, U"", U"1", 1, true},
        {U"12", 0, false, Edit::Backspace, U"", U"12", 0, false},
        {U"12", 0, false, Edit::Delete, U"", U"2", 0, true},
        {U"12", 2, false, Edit::Delete, U"", U"12", 2, false},
        {U"12", 0, false, Edit::Left, U"", U"12", 0, false},
        {U"12", 2, false, Edit::Right, U"", U"12", 2, false},
        {U"1234", 2, false, Edit::KillToStart, U"", U"34", 0, true},
        {U"1234", 2, false, Edit::KillToEnd, U"", U"12", 2, true},
        {U"1234", 4, false, Edit::KillToEnd, U"", U"1234", 4, false},
        // Words are runs of letters, digits and points; blanks and signs part them.
        {U"Sin(1.5e3) + x", 14, false, Edit::WordLeft, U"", U"Sin(1.5e3) + x", 13, false},
        {U"Sin(1.5e3) + x", 13, false, Edit::WordLeft, U"", U"Sin(1.5e3) + x", 4, false},
        {U"Sin(1.5e3) + x", 4, false, Edit::WordLeft, U"", U"Sin(1.5e3) + x", 0, false},
        {U"Sin(1.5e3) + x", 3, false, Edit::WordRight, U"", U"Sin(1.5e3) + x", 9, false},
        {U"Sin(1.5e3) + x", 10, false, Edit::WordRight, U"", U"Sin(1.5e3) + x", 14, false},
        {U"Sin(1.5e3) + x", 10, false, Edit::KillWordBack, U"", U"Sin( + x", 4, true},
        {U"Sin(1.5e3) + x", 3, false, Edit::KillWordForward, U"", U"Sin) + x", 3, true},
        {U"ArcTg", 0, false, Edit::KillWordBack, U"", U"ArcTg", 0, false},
        // A copied text is selected whole: typing replaces it, deleting clears
        // it, a move drops the selection (Left to the start, Right at the end).
        {U"1024.5", 6, true, Edit::Insert, U"7", U"7", 1, true},
        {U"1024.5", 6, true, Edit::Backspace, U"", U"", 0, true},
        {U"1024.5", 6, true, Edit::Delete, U"", U"", 0, true},
        {U"1024.5", 6, true, Edit::KillToStart, U"", U"", 0, true},
        {U"1024.5", 6, true, Edit::Left, U"", U"1024.5", 0, false},
        {U"1024.5", 6, true, Edit::Right, U"", U"1024.5", 6, false},
        {U"1024.5", 6, true, Edit::Home, U"", U"1024.5", 0, false},
        {U"1024.5", 6, true, Edit::WordLeft, U"", U"1024.5", 0, false},
    };
    for (const EditCase& c : cases) {
        LineEditor editor = editorWith(c.start, c.cursor, c.selected);
        ASSERT_EQ(editor.selected(), c.selected);
        bool changed = editor.apply(c.edit, c.inserted);
        std::string where = "edit " + std::to_string(static_cast<int>(c.edit)) + " at " +
                            std::to_string(c.cursor) + " of case with result length " +
                            std::to_string(std::u32string(c.text).size());
        EXPECT_EQ(editor.text(), c.text) << where;
        EXPECT_EQ(editor.cursor(), c.cursorAfter) << where;
        EXPECT_EQ(changed, c.changed) << where;
        EXPECT_FALSE(editor.selected()) << where;
    }
}

TEST(LineEditor, AnEmptyTextIsNeverSelected) {
    LineEditor editor;
    editor.setText(U"", true);
    EXPECT_FALSE(editor.selected());
    EXPECT_FALSE(editor.apply(Edit::Insert, U""));
}

// Ctrl+_ undoes one change at a time, a run of typed characters at once;
// Ctrl+Y puts back what the kills removed, kills in a row as one text.
TEST(LineEditor, UndoAndYank) {
    LineEditor editor;
    for (char32_t c : std::u32string(U"12+34"))
        editor.apply(Edit::Insert, std::u32string_view(&c, 1));
    editor.apply(Edit::KillWordBack); // 34
    editor.apply(Edit::KillWordBack); // + and 12, in front of 34
    EXPECT_EQ(editor.text(), U"");
    editor.apply(Edit::Insert, U"(");
    EXPECT_TRUE(editor.apply(Edit::Yank));
    EXPECT_EQ(editor.text(), U"(12+34");
    editor.apply(Edit::Home);
    editor.apply(Edit::Right);
    editor.apply(Edit::KillToEnd); // a move in between: a kill of its own
    editor.apply(Edit::Home);
    editor.apply(Edit::Yank);
    EXPECT_EQ(editor.text(), U"12+34(");
    const char32_t* undone[] = {U"(", U"(12+34", U"(", U"", U"12+", U"12+34", U""};
    for (const char32_t* text : undone) {
        EXPECT_TRUE(editor.apply(Edit::Undo));
        EXPECT_EQ(editor.text(), text);
    }
    EXPECT_FALSE(editor.apply(Edit::Undo));
}

// A copied result is not the user's text until a key changes it, and
// undo goes back to the text before the copy.
TEST(LineEditor, ACopiedResultUntilChanged) {
    LineEditor editor;
    editor.apply(Edit::Insert, U"2+2");
    editor.setText(U"4", true);
    EXPECT_TRUE(editor.copiedUnchanged());
    editor.apply(Edit::Left);
    EXPECT_TRUE(editor.copiedUnchanged());
    editor.apply(Edit::Insert, U"1");
    EXPECT_FALSE(editor.copiedUnchanged());
    EXPECT_EQ(editor.text(), U"14");
    editor.apply(Edit::Undo);
    EXPECT_EQ(editor.text(), U"4");
    EXPECT_TRUE(editor.copiedUnchanged());
    editor.apply(Edit::Undo);
    EXPECT_EQ(editor.text(), U"2+2");
    EXPECT_FALSE(editor.copiedUnchanged());
}

TEST(Base64, TheStandardVectors) {
    const char* cases[][2] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"\xff\xfe", "//4="}};
    for (const auto& c : cases)
        EXPECT_EQ(base64(c[0]), c[1]) << c[0];
}

// At any width every line fits, no word is cut or lost, and a wide enough
// terminal gets the page as written.
TEST(LiveHelp, WrapsToTheWidth) {
    auto wordsOf = [](const std::vector<std::string>& lines) {
        std::vector<std::string> words;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            for (std::string w; in >> w;)
                words.push_back(w);
        }
        return words;
    };
    std::vector<std::string> written(liveHelpLines, liveHelpLines + liveHelpLineCount);
    EXPECT_EQ(wrappedHelp(200), written);
    auto charactersOf = [](const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines)
            for (char c : line)
                if (c != ' ') all += c;
        return all;
    };
    for (int columns : {79, 56, 40, 24, 12}) {
        std::vector<std::string> lines = wrappedHelp(columns);
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), static_cast<size_t>(columns)) << line;
        // Below the longest word (a path of 29 characters) words are cut.
        if (columns >= 30) {
            EXPECT_EQ(wordsOf(lines), wordsOf(written)) << columns;
        }
        EXPECT_EQ(charactersOf(lines), charactersOf(written)) << columns;
    }
    // A table's entry goes on under its text.
    std::vector<std::string> at56 = wrappedHelp(56);
    auto up = std::find_if(at56.begin(), at56.end(),
                           [](const std::string& l) { return l.starts_with("  Up, Down "); });
    ASSERT_NE(up, at56.end());
    EXPECT_EQ((up + 1)->find_first_not_of(' '), 22u) << *(up + 1);
}

namespace {

// W takes two cells, every other character one.
int testCells(char32_t c) {
    return c == U'W' ? 2 : 1;
}

} // namespace

TEST(TextFit, MarksWhereTheTextIsCut) {
    const struct {
        const char32_t* text;
        size_t first;
        int cells;
        FittedPart part;
    } cases[] = {
        {U"abc", 0, 3, {0, 3, false, false}}, // fits exactly
        {U"abcd", 0, 3, {0, 2, false, true}}, // two and the mark
        {U"abcd", 2, 3, {2, 4, true, false}}, // the mark and the last two
        {U"abcde", 1, 4, {1, 3, true, true}}, //
        {U"WWa", 0, 4, {0, 1, false, true}},  // a wide character does not fit half
        {U"", 0, 5, {0, 0, false, false}},    //
        {U"abc", 7, 5, {3, 3, true, false}},  // a start past the end: nothing but the mark
    };
    for (const auto& c : cases) {
        FittedPart part = fitFrom(CellWidths(c.text, testCells), c.first, c.cells);
        EXPECT_EQ(part.begin, c.part.begin) << std::u32string(c.text).size();
        EXPECT_EQ(part.end, c.part.end);
        EXPECT_EQ(part.cutLeft, c.part.cutLeft);
        EXPECT_EQ(part.cutRight, c.part.cutRight);
    }
}

TEST(TextFit, TheCursorStaysInView) {
    CellWidths ten(U"0123456789", testCells);
    // At the end of a long text: the mark, then the text's end and a free cell.
    EXPECT_EQ(scrollToCursor(ten, 0, 10, 5), 7u);
    // Off the end the cursor's free cell goes to the text; past the view's
    // start the view follows the cursor.
    EXPECT_EQ(scrollToCursor(ten, 7, 8, 5), 6u);
    EXPECT_EQ(scrollToCursor(ten, 6, 7, 5), 6u);
    EXPECT_EQ(scrollToCursor(ten, 6, 3, 5), 3u);
    // After a deletion the room at the end goes back to what came before.
    EXPECT_EQ(scrollToCursor(CellWidths(U"0123", testCells), 3, 4, 5), 0u);
    for (size_t cursor = 0; cursor <= ten.size(); ++cursor) {
        size_t first = scrollToCursor(ten, 5, cursor, 4);
        FittedPart part = fitFrom(ten, first, 4);
        EXPECT_TRUE(cursor < part.end || (cursor == 10 && !part.cutRight)) << cursor;
        EXPECT_GE(cursor, part.begin) << cursor;
    }
}

// The least start that shows the cursor, found one step at a time.
size_t leastStart(const CellWidths& widths, size_t from, size_t cursor, int cells) {
    for (size_t first = from; first < cursor; ++first) {
        FittedPart part = fitFrom(widths, first, cells);
        int used = part.cutLeft;
        for (size_t i = part.begin; i < part.end; ++i)
            used += widths[i];
        bool shown = cursor < widths.size() ? cursor < part.end : !part.cutRight && used < cells;
        if (shown) return first;
    }
    return cursor;
}

// The halving search gives what the step-by-step one gives, wide characters
// included, on every cursor of a text with both kinds, in fields that have
// room for a wide character between two marks.
TEST(TextFit, HalvingSearchAgreesWithSteps) {
    std::u32string text;
    for (int i = 0; i < 200; ++i)
        text += i % 7 == 3 ? U'W' : U'a';
    CellWidths widths(text, testCells);
    for (int cells : {4, 5, 9, 40})
        for (size_t cursor = 0; cursor <= text.size(); ++cursor) {
            size_t first = scrollToCursor(widths, 0, cursor, cells);
            size_t least = leastStart(widths, 0, cursor, cells);
            FittedPart part = fitFrom(widths, first, cells);
            EXPECT_EQ(first, least) << cells << " " << cursor;
            EXPECT_TRUE(cursor < part.end || (cursor == text.size() && !part.cutRight))
                << cells << " " << cursor;
        }
}

namespace {

class HistoryFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/calc_history_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/state/calc/history";
    }
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }
    std::string contents() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string folder, path;
};

} // namespace

TEST_F(HistoryFile, KeptBetweenRunsWithoutRepeats) {
    {
        History h(path);
        EXPECT_TRUE(h.add("1+1"));
        EXPECT_TRUE(h.add("1+1"));
        EXPECT_TRUE(h.add(""));
        EXPECT_TRUE(h.add("Sin(Пи)"));
    }
    EXPECT_EQ(contents(), "1+1\nSin(Пи)\n");
    struct stat info;
    ASSERT_EQ(stat((folder + "/state/calc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    History again(path);
    EXPECT_EQ(again.entries(), (std::vector<std::string>{"1+1", "Sin(Пи)"}));
}

TEST_F(HistoryFile, UpAndDownComeBackToTheLineBeingEdited) {
    History h(path);
    h.add("a");
    h.add("b");
    std::string line = "draft";
    const struct {
        bool older;
        bool moved;
        const char* line;
    } steps[] = {{true, true, "b"},  {true, true, "a"},      {true, false, "a"},
                 {false, true, "b"}, {false, true, "draft"}, {false, false, "draft"},
                 {true, true, "b"}};
    for (const auto& s : steps) {
        EXPECT_EQ(s.older ? h.older(line) : h.newer(line), s.moved);
        EXPECT_EQ(line, s.line);
    }
    h.add("c"); // browsing starts again from the newest
    line = "";
    EXPECT_TRUE(h.older(line));
    EXPECT_EQ(line, "c");
}

TEST_F(HistoryFile, AGrownFileIsCutToTheNewestThousand) {
    ASSERT_EQ(std::system(("mkdir -p " + folder + "/state/calc").c_str()), 0);
    {
        std::ofstream out(path);
        for (int i = 0; i < 2001; ++i)
            out << i << "\n";
    }
    History h(path);
    ASSERT_EQ(h.entries().size(), 1000u);
    EXPECT_EQ(h.entries().front(), "1001");
    EXPECT_EQ(h.entries().back(), "2000");
    EXPECT_EQ(History(path).entries().size(), 1000u);
}

TEST_F(HistoryFile, AFileThatCannotBeWrittenIsReported) {
    ASSERT_EQ(
        std::system(("mkdir -p " + folder + "/state && touch " + folder + "/state/calc").c_str()),
        0); // a file where the folder should be
    History h(path);
    EXPECT_FALSE(h.add("1"));
    std::string line;
    EXPECT_TRUE(h.older(line)); // still kept for this run
    EXPECT_EQ(line, "1");
}

// A file that does not end with a line break: its last line is an entry,
// and the next one starts on a line of its own.
TEST_F(HistoryFile, ALastLineWithoutALineBreak) {
    ASSERT_EQ(std::system(("mkdir -p " + folder + "/state/calc").c_str()), 0);
    {
        std::ofstream out(path, std::ios::binary);
        out << "1+1\r\n10+10";
    }
    History h(path);
    EXPECT_EQ(h.entries(), (std::vector<std::string>{"1+1", "10+10"}));
    EXPECT_TRUE(h.add("11*11"));
    EXPECT_EQ(contents(), "1+1\r\n10+10\n11*11\n");
}

// Two views at once: each line written whole, none lost.
TEST_F(HistoryFile, TwoViewsAtOnce) {
    History first(path), second(path);
    std::string long1(10000, '1'), long2(10000, '2');
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(first.add(long1 + std::to_string(i)));
        EXPECT_TRUE(second.add(long2 + std::to_string(i)));
    }
    std::vector<std::string> entries = History(path).entries();
    ASSERT_EQ(entries.size(), 40u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(entries[2 * i], long1 + std::to_string(i));
        EXPECT_EQ(entries[2 * i + 1], long2 + std::to_string(i));
    }
}

// Up narrows to the entries that start with the text before the cursor;
// an entry the same as the line shown is passed over.
TEST_F(HistoryFile, UpNarrowsToTheStart) {
    History h(path);
    for (const char* entry : {"Sin(1)", "2+2", "Sin(2)x", "Sin(2)", "3"})
        h.add(entry);
    std::string line = "Sin(2)";
    for (const char* expected : {"Sin(2)x", "Sin(1)"}) {
        EXPECT_TRUE(h.older(line, "Sin"));
        EXPECT_EQ(line, expected);
    }
    EXPECT_FALSE(h.older(line, "Sin"));
    for (const char* expected : {"Sin(2)x", "Sin(2)", "Sin(2)"}) { // the last: the line edited
        EXPECT_TRUE(h.newer(line));
        EXPECT_EQ(line, expected);
    }
    EXPECT_FALSE(h.newer(line));
    EXPECT_EQ(h.find("2", 4, true), 3u);
    EXPECT_EQ(h.find("2", 0, false), 1u);
    EXPECT_EQ(h.find("x", 1, true), std::string::npos);
}

TEST(HistoryPath, FromXdgStateHomeElseHome) {
    const struct {
        const char* state;
        const char* home;
        const char* path;
    } cases[] = {
        {"/s", "/h", "/s/calc/history"},
        {"relative", "/h", "/h/.local/state/calc/history"}, // not absolute: ignored
        {"", "/h", "/h/.local/state/calc/history"},
        {nullptr, "/h", "/h/.local/state/calc/history"},
        {nullptr, nullptr, ""},
    };
    std::string savedState = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(History::defaultPath(), c.path);
    }
    savedState.empty() ? unsetenv("XDG_STATE_HOME")
                       : setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}
