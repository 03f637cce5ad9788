#pragma once
// The help file's path, built from the process's command line: the program's
// directory (quoted when the program path was quoted) and a file name.
// Plain text functions, bounded by the caller's buffer.

#include <cstddef>
#include <string_view>

namespace calc {

constexpr std::size_t helpPathSize = 256; // terminator included
constexpr const char* helpFileName = "Calc.htm";
constexpr const char* helpFallbackName = "Calc.Htm"; // relative to the current directory

// Writes the command line's directory part into `buffer`: up to and with the
// last backslash (before the last quote when the line begins with a quote),
// the opening quote and a closing quote kept for a quoted line. Returns its
// length, or -1 when it does not fit into `size` bytes; `buffer` then holds
// an empty text (when size > 0).
int getExeDirectory(std::string_view commandLine, char* buffer, std::size_t size);

// Appends `name` to a text made by getExeDirectory, inside its closing quote
// when it has one. Returns the new length, or -1 when the result does not fit
// into `size` bytes; `buffer` then holds an empty text.
int appendFileName(char* buffer, std::size_t size, std::string_view name);

// The whole help path: directory and `name`. False when it does not fit;
// `buffer` then holds an empty text and the caller must not open it.
bool buildHelpPath(std::string_view commandLine, std::string_view name, char* buffer,
                   std::size_t size);

} // namespace calc
