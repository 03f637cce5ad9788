#include "shell/help_path.h"

#include <cstring>

namespace calc {
namespace {

// Empties `buffer` when it has room for the terminator at all.
int refuse(char* buffer, std::size_t size) {
    if (size > 0) buffer[0] = '\0';
    return -1;
}

// Where the backward search for the last backslash stops: the last quote of
// a quoted command line, else the end of the line.
std::size_t searchEnd(std::string_view cmd) {
    if (cmd.empty() || cmd[0] != '"') return cmd.size();
    return cmd.rfind('"');
}

} // namespace

int getExeDirectory(std::string_view cmd, char* buffer, std::size_t size) {
    const bool quoted = !cmd.empty() && cmd[0] == '"';
    const std::size_t slash = cmd.substr(0, searchEnd(cmd)).rfind('\\');
    const std::size_t kept = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t length = kept + (quoted ? 1 : 0);
    if (length + 1 > size) return refuse(buffer, size);
    std::memcpy(buffer, cmd.data(), kept);
    if (quoted) buffer[kept] = '"';
    buffer[length] = '\0';
    return static_cast<int>(length);
}

int appendFileName(char* buffer, std::size_t size, std::string_view name) {
    const char* end = static_cast<const char*>(std::memchr(buffer, '\0', size));
    if (end == nullptr) return refuse(buffer, size); // no text within the buffer
    std::size_t at = static_cast<std::size_t>(end - buffer);
    if (buffer[0] == '"') --at; // the name goes over the closing quote
    const bool quoteAfter = at > 0 ? buffer[0] == '"' : !name.empty() && name[0] == '"';
    const std::size_t length = at + name.size() + (quoteAfter ? 1 : 0);
    if (length + 1 > size) return refuse(buffer, size);
    std::memcpy(buffer + at, name.data(), name.size());
    if (quoteAfter) buffer[at + name.size()] = '"';
    buffer[length] = '\0';
    return static_cast<int>(length);
}

bool buildHelpPath(std::string_view commandLine, std::string_view name, char* buffer,
                   std::size_t size) {
    if (getExeDirectory(commandLine, buffer, size) < 0) return false;
    return appendFileName(buffer, size, name) >= 0;
}

} // namespace calc
