// The live view's help page, and its wrapping to the terminal's width.
#include "cli/live_help.h"

#include <algorithm>

namespace calc {

// Holds the help page as plain lines and refits them to the width that drawHelp passes on each
// draw. The indentation in the strings is data: no indent marks a heading or a paragraph, two
// blanks start a table entry, and a deeper indent goes on with the entry whose text starts in that
// column. When the terminal is too narrow, wrappedHelp uses these indents to join the lines that
// belong together, then cuts each joined text anew. A changed indent here therefore changes what
// is joined.
const char* const liveHelpLines[] = {
    "calc-cli: the calculator in a terminal",
    "",
    "Type an expression; after every key the five lines show its value:",
    "Dec (up to twelve decimals), Hex, Oct and Bin (of the value rounded to a",
    "signed 32-bit integer) and Exp (seventeen significant digits). When the",
    "text cannot be evaluated, all five lines show the reason.",
    "",
    "The language",
    "  Numbers     12  1.5  .5  1.5e-3  hexadecimal 0x1F 1Fh $1F  octal 17o 017",
    "              binary 101b  decimal 12d; the constants Pi and e, the variable x.",
    "              Blanks are ignored everywhere (1 2 is 12); names ignore case.",
    "  Operators   loosest first, each its own level, all grouping from the left:",
    "              ||  &&  |  ^  &  !=  ==  >>  <<  >  <  +  -  *  /  %  pow",
    "              ~ (prefix)  ! (postfix factorial). 2pow3pow2 is 64.",
    "  No unary    a missing operand is 0: -3 is 0-3, 2*-3 is (2*0)-3 = -3.",
    "  minus       Write 2*(-3).",
    "  Integers    | ^ & >> << < % ~ work on 32-bit integers.",
    "  Functions   Sin Cos Tg Ctg ArcTg ArcSin ArcCos Sqrt Sqr Ln Lg Log(p, q)",
    "              Rad Grad Sum(...) Avr(...) Integral(a, b, f) Derived(x0, f),",
    "              where f is an expression in x. Angles are radians.",
    "",
    "Keys",
    "  Tab, Shift+Tab      next, previous line (input, Dec, Hex, Oct, Bin, Exp)",
    "  Up, Down            on the input line: older, newer expression entered",
    "                      that starts with the text before the cursor (Ctrl+P,",
    "                      Ctrl+N: any); on a result line: previous, next line",
    "  Ctrl+R              search the expressions entered: type a part of one;",
    "                      Ctrl+R, Ctrl+S older, newer match; Enter or Esc take",
    "                      it, Ctrl+G gives the line back",
    "  Enter               a result line's text becomes the input, selected;",
    "                      on the input line the Dec line's text does",
    "  Alt+W               the same text to the system clipboard, through the",
    "                      terminal (OSC 52); the last row tells whether it went",
    "  Left, Right, Home,  on a result line too long for the terminal: scroll it",
    "  End",
    "  F1, Ctrl+G          this page (Up, Down, Page Up, Page Down, Home, End",
    "                      scroll it; any other key goes back)",
    "  Esc, Ctrl+C         leave; Ctrl+D too, on an empty input line",
    "  Ctrl+Z              stop; the shell's fg brings the view back",
    "",
    "Editing the input line",
    "  Left, Right, Ctrl+B, Ctrl+F   one character",
    "  Home, End, Ctrl+A, Ctrl+E     start, end of the line",
    "  Ctrl+Left, Ctrl+Right,        one word (a run of letters, digits and",
    "  Alt+B, Alt+F                  points)",
    "  Backspace, Delete, Ctrl+D     the character before, at the cursor",
    "  Ctrl+U, Ctrl+K                everything before, from the cursor",
    "  Ctrl+W, Alt+Backspace, Alt+D  the word before, after the cursor",
    "  Ctrl+Y                        the text those keys removed, at the cursor",
    "  Ctrl+_                        undo the last change",
    "  Ctrl+L                        draw the screen again",
    "A pasted text is inserted as it is, its line breaks and Tabs as blanks.",
    "",
    "The expressions entered (Enter, and the one being edited when leaving, but",
    "not a copied result left as it is) are kept in $XDG_STATE_HOME/calc/history,",
    "by default ~/.local/state/calc/history. A long evaluation runs on its own:",
    "the lines say so, and every new key abandons it.",
};

// Counted here because the header declares the array without a size, so sizeof works only beside
// the definition.
const int liveHelpLineCount = sizeof liveHelpLines / sizeof liveHelpLines[0];

namespace {

// Where the rest of a line goes on: under the text of a table entry (after
// the first run of two blanks past its two-blank indent), else under its start.
size_t hangOf(const std::string& line) {
    // For the Numbers entry the indent is 2, the gap starts at 9 and the text at 14, so its hang
    // is 14.
    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) return 0;
    // Only a table entry has a text column to look for; in other lines two blanks in a row mean
    // nothing.
    if (indent != 2) return indent;
    size_t gap = line.find("  ", indent);
    if (gap == std::string::npos) return indent;
    size_t text = line.find_first_not_of(' ', gap);
    return text == std::string::npos ? indent : text;
}

// Appends `line` cut into pieces of at most `columns`, broken at blanks,
// each after the first indented by `hang`.
void wrapLine(const std::string& line, size_t hang, size_t columns, std::vector<std::string>& out) {
    // A table too wide for the terminal goes on under the entry's name instead.
    if (hang + 12 > columns) hang = std::min<size_t>(line.find_first_not_of(' ') + 2, columns / 3);
    std::string rest = line;
    // The hang is below `columns` here, so each later pass removes more than the indent it puts
    // back, and the loop ends.
    while (rest.size() > columns) {
        size_t room = rest.find_first_not_of(' ');
        // The search includes index `columns`, since a blank there leaves a piece of exactly that
        // width. At 40 columns the Ctrl+Z entry is cut first at 39, then at 40.
        size_t cut = rest.rfind(' ', columns);
        // A blank inside the indent would give an empty piece, so a word too long for the row is
        // cut at the width instead.
        if (cut == std::string::npos || cut <= room) cut = columns;
        std::string piece = rest.substr(0, cut);
        out.push_back(piece.substr(0, piece.find_last_not_of(' ') + 1));
        size_t next = rest.find_first_not_of(' ', cut);
        // Only blanks were left, which need no row of their own.
        if (next == std::string::npos) return;
        rest = std::string(hang, ' ') + rest.substr(next);
    }
    out.push_back(rest);
}

size_t indentOf(const std::string& line) {
    size_t indent = line.find_first_not_of(' ');
    return indent == std::string::npos ? 0 : indent;
}

// Whether `line` goes on from the one before, whose indent and hang are
// given: the next line of a paragraph, or of a table entry's text.
bool continues(const std::string& line, size_t indent, size_t hang) {
    // An empty line ends whatever came before it.
    if (line.empty()) return false;
    size_t own = indentOf(line);
    // The Numbers entry has hang 14, so the line indented by 14 below it is joined. An entry
    // without a gap, such as "  End", has hang 2; without the test for more than 2 it would
    // swallow the next entry.
    return own == 0 ? indent == 0 && hang == 0 : own > 2 && own == hang;
}

} // namespace

std::vector<std::string> wrappedHelp(int columns) {
    // At least 1, because with a width of 0 wrapLine would cut nothing off and never end.
    size_t width = columns > 1 ? static_cast<size_t>(columns) : 1, widest = 0;
    // Sizes are in bytes and stand for columns, which holds while the help text is plain ASCII.
    for (int i = 0; i < liveHelpLineCount; ++i)
        widest = std::max(widest, std::string(liveHelpLines[i]).size());
    if (widest <= width) return {liveHelpLines, liveHelpLines + liveHelpLineCount};
    // Too narrow: the lines of each paragraph and of each entry are joined,
    // then wrapped.
    std::vector<std::string> out;
    for (int i = 0; i < liveHelpLineCount;) {
        std::string joined = liveHelpLines[i++];
        // Both stay those of the first line while others are joined to it, as `continues` expects.
        size_t indent = indentOf(joined), hang = joined.empty() ? 0 : hangOf(joined);
        // An empty line has indent and hang 0 like a paragraph, so without the check for it the
        // paragraph below would be joined to it.
        for (;
             i < liveHelpLineCount && !joined.empty() && continues(liveHelpLines[i], indent, hang);
             ++i) {
            // It must be a std::string: append with a string and a number skips that many
            // characters, but with a char pointer it would take only that many.
            std::string next = liveHelpLines[i];
            joined += ' ';
            joined.append(next, indentOf(next));
        }
        // An empty line passes through as one empty row, which keeps the paragraphs apart.
        wrapLine(joined, hang, width, out);
    }
    return out;
}

} // namespace calc
