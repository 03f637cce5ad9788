#pragma once
// The help file's path, built from the process's command line: the program's
// directory (quoted when the program path was quoted) and a file name.
// Plain text functions, bounded by the caller's buffer, for characters of any
// width: the window builds it from its UTF-16 command line.

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace calc {

constexpr std::size_t helpPathSize = 256; // characters, terminator included
constexpr const char* helpFileName = "Calc.htm";
constexpr const char* helpFallbackName = "Calc.Htm"; // relative to the current directory

namespace detail {

// Empties `buffer` when it has room for the terminator at all.
template <class Char> int refuse(Char* buffer, std::size_t size) {
    if (size > 0) buffer[0] = Char();
    return -1;
}

// Where the backward search for the last backslash stops: the last quote of
// a quoted command line, else the end of the line.
template <class Char> std::size_t searchEnd(std::basic_string_view<Char> cmd) {
    if (cmd.empty() || cmd[0] != Char('"')) return cmd.size();
    return cmd.rfind(Char('"'));
}

} // namespace detail

// Writes the command line's directory part into `buffer`: up to and with the
// last backslash (before the last quote when the line begins with a quote),
// the opening quote and a closing quote kept for a quoted line. Returns its
// length, or -1 when it does not fit into `size` characters; `buffer` then
// holds an empty text (when size > 0).
template <class Char>
int getExeDirectory(std::type_identity_t<std::basic_string_view<Char>> cmd, Char* buffer,
                    std::size_t size) {
    const bool quoted = !cmd.empty() && cmd[0] == Char('"');
    const std::size_t slash = cmd.substr(0, detail::searchEnd(cmd)).rfind(Char('\\'));
    const std::size_t kept = slash == cmd.npos ? 0 : slash + 1;
    const std::size_t length = kept + (quoted ? 1 : 0);
    if (length + 1 > size) return detail::refuse(buffer, size);
    cmd.copy(buffer, kept);
    if (quoted) buffer[kept] = Char('"');
    buffer[length] = Char();
    return static_cast<int>(length);
}

// Appends `name` (ASCII) to a text made by getExeDirectory, inside its
// closing quote when it has one. Returns the new length, or -1 when the
// result does not fit into `size` characters; `buffer` then holds an empty
// text.
template <class Char> int appendFileName(Char* buffer, std::size_t size, std::string_view name) {
    std::size_t at = 0;
    while (at < size && buffer[at] != Char())
        ++at;
    if (at == size) return detail::refuse(buffer, size); // no text within the buffer
    if (buffer[0] == Char('"')) --at;                    // the name goes over the closing quote
    const bool quoteAfter = at > 0 ? buffer[0] == Char('"') : !name.empty() && name[0] == '"';
    const std::size_t length = at + name.size() + (quoteAfter ? 1 : 0);
    if (length + 1 > size) return detail::refuse(buffer, size);
    for (std::size_t i = 0; i < name.size(); ++i)
        buffer[at + i] = static_cast<Char>(name[i]);
    if (quoteAfter) buffer[at + name.size()] = Char('"');
    buffer[length] = Char();
    return static_cast<int>(length);
}

// The whole help path: directory and `name`. False when it does not fit;
// `buffer` then holds an empty text and the caller must not open it.
template <class Char>
bool buildHelpPath(std::type_identity_t<std::basic_string_view<Char>> commandLine,
                   std::string_view name, Char* buffer, std::size_t size) {
    if (getExeDirectory(commandLine, buffer, size) < 0) return false;
    return appendFileName(buffer, size, name) >= 0;
}

} // namespace calc
