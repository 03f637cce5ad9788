// History file: appended to one line at a time, so that two views running
// at once both keep their lines; at start a file grown past twice the limit
// is cut to the newest entries (written beside it, then renamed over it).
#include "cli/history.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace calc {
namespace {

constexpr size_t kept = 1000;

// The file's lines without empty ones; none when it cannot be read.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return lines;
    std::string line;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
        } else if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
    }
    std::fclose(f);
    return lines;
}

// Writes (or with "ab" appends) the lines; false when any write failed.
bool writeLines(const std::string& path, const std::vector<std::string>& lines, const char* mode) {
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (f == nullptr) return false;
    for (const std::string& line : lines)
        std::fprintf(f, "%s\n", line.c_str());
    return std::fclose(f) == 0;
}

// Creates every missing folder on the way to the file, private to the user.
bool makeParents(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

} // namespace

History::History(std::string path) : path(std::move(path)) {
    if (!this->path.empty()) list = readLines(this->path);
    if (list.size() > 2 * kept) {
        list.erase(list.begin(), list.end() - kept);
        std::string fresh = this->path + ".new";
        if (writeLines(fresh, list, "wb")) std::rename(fresh.c_str(), this->path.c_str());
    }
    browsing = list.size();
}

std::string History::defaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/calc/history";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/state/calc/history";
    return "";
}

bool History::add(const std::string& line) {
    browsing = list.size();
    if (line.empty() || (!list.empty() && list.back() == line)) return true;
    list.push_back(line);
    browsing = list.size();
    if (path.empty()) return true;
    return makeParents(path) && writeLines(path, {line}, "ab");
}

bool History::older(std::string& line) {
    if (browsing == 0) return false;
    if (browsing == list.size()) draft = line;
    line = list[--browsing];
    return true;
}

bool History::newer(std::string& line) {
    if (browsing >= list.size()) return false;
    ++browsing;
    line = browsing == list.size() ? draft : list[browsing];
    return true;
}

} // namespace calc
