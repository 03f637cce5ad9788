// Any command line, file name and buffer size for the help-path builder: the
// path is the rules' path when it fits, an empty text when it does not, and
// never a byte outside the buffer.

#include "fuzz/check.h"
#include "shell/help_path.h"
#include "verification/models/help_path_model.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A command line, like every C string, ends at its first zero byte.
std::string_view cString(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

struct Call {
    size_t size;
    std::string_view name;
    std::string_view commandLine;
};

// Two bytes choose the buffer size (0 to 511) and the name: the help file's
// own, or the bytes after the first line feed.
Call decode(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    Call c{data[0] + (data[1] & 1u) * 256u, calc::helpFileName, cString(rest)};
    size_t feed = rest.find('\n');
    if ((data[1] & 2u) != 0 && feed != rest.npos) {
        c.commandLine = cString(rest.substr(0, feed));
        c.name = cString(rest.substr(feed + 1));
    }
    return c;
}

// The buffer holds `expected` exactly, or an empty text when `fits` is false.
void requireResult(bool fits, const std::string& expected, const std::vector<char>& buffer) {
    using calc::fuzz::require;
    if (buffer.empty()) return;
    std::string text(buffer.data(), strnlen(buffer.data(), buffer.size()));
    require(text.size() < buffer.size(), "the text ends inside the buffer");
    require(text == (fits ? expected : ""), "the path is the rules' path or empty", expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using calc::fuzz::require;
    if (size < 2) return 0;
    Call c = decode(data, size);
    std::string directory = calc::model::exeDirectory(c.commandLine);
    std::string path = calc::model::withFileName(directory, c.name);
    // Exactly the size offered, so that the sanitizer sees any byte beyond it.
    std::vector<char> buffer(c.size, 'G');
    int length = calc::getExeDirectory(c.commandLine, buffer.data(), c.size);
    require(length == (directory.size() < c.size ? static_cast<int>(directory.size()) : -1),
            "the directory's length, or -1 when it does not fit");
    requireResult(length >= 0, directory, buffer);
    bool built = calc::buildHelpPath(c.commandLine, c.name, buffer.data(), c.size);
    require(built == (std::max(directory.size(), path.size()) < c.size),
            "the path is built exactly when the directory and the path fit");
    requireResult(built, path, buffer);
    return 0;
}
