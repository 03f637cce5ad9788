#pragma once
// The page that F1 or Ctrl+G shows in the live view: the language in brief
// and the keys, wrapped to the terminal's width.

#include <string>
#include <vector>

namespace calc {

extern const char* const liveHelpLines[];
extern const int liveHelpLineCount;

// The page's lines wrapped at blanks to `columns` characters: the rest of
// an entry of a table goes on under its text, the rest of a paragraph under
// its start; a word longer than a line is cut.
std::vector<std::string> wrappedHelp(int columns);

} // namespace calc
