#pragma once
// The help path as the rules build it, on unbounded strings.

#include <string>
#include <string_view>

namespace calc::model {

// The command line's directory part: up to and with the last backslash
// before the search end, quoted again when the line begins with a quote.
std::string exeDirectory(std::string_view commandLine);

// `name` appended to a directory text, inside its closing quote.
std::string withFileName(std::string directory, std::string_view name);

} // namespace calc::model
