// The live view's help page, as lines to draw.
#include "cli/live_help.h"

namespace calc {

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
    "                      (also Ctrl+P, Ctrl+N); on a result line: previous, next",
    "  Enter               a result line's text becomes the input, selected;",
    "                      on the input line the Dec line's text does",
    "  Left, Right, Home,  on a result line too long for the terminal: scroll it",
    "  End",
    "  F1                  this page (Up, Down, Page Up, Page Down scroll it;",
    "                      any other key goes back)",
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
    "  Ctrl+L                        draw the screen again",
    "",
    "The expressions entered (Enter, and the last one when leaving) are kept in",
    "$XDG_STATE_HOME/calc/history, by default ~/.local/state/calc/history.",
    "A long evaluation runs on its own: the lines say so, and every new key",
    "abandons it.",
};

const int liveHelpLineCount = sizeof liveHelpLines / sizeof liveHelpLines[0];

} // namespace calc
