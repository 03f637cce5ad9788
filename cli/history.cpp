// History file: each entry is appended as one write of a whole line under
// a lock of the file, so that two views running at once both keep their
// lines and none is ever written in part; at start a file grown past twice
// the limit is cut to the newest entries (written beside it, then renamed
// over it, under the same lock).
#include "cli/history.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calc {
namespace {

constexpr size_t kept = 1000;

// The file's lines without empty ones, the last one too when no line
// break ends it; a CR before a line break is not part of the line.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return lines;
    std::string line;
    for (int c = 0; c != EOF;) {
        c = std::fgetc(f);
        if (c != '\n' && c != EOF) {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        line.clear();
    }
    std::fclose(f);
    return lines;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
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

// The file opened for appending and locked; -1 when it cannot be. A file
// renamed over it meanwhile (by a view cutting it) is opened again.
int openLocked(const std::string& path) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        struct stat opened, named;
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
            return fd;
        close(fd);
    }
    return -1;
}

// Appends `line` with its line break, and one before it when the file
// does not end with one; a write that fails is taken back.
bool appendLine(const std::string& path, const std::string& line) {
    int fd = openLocked(path);
    if (fd < 0) return false;
    struct stat info;
    if (fstat(fd, &info) != 0) {
        close(fd);
        return false;
    }
    char last = '\n';
    bool ok = true;
    if (info.st_size > 0) {
        int reader = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ok = reader >= 0 && pread(reader, &last, 1, info.st_size - 1) == 1;
        if (reader >= 0) close(reader);
    }
    std::string bytes = (last == '\n' ? "" : "\n") + line + "\n";
    ok = ok && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (!ok && ftruncate(fd, info.st_size) != 0) ok = false;
    return close(fd) == 0 && ok;
}

// Cuts a file grown past twice the limit to the newest entries; `list` is
// what was read.
void cutIfGrown(const std::string& path, std::vector<std::string>& list) {
    if (list.size() <= 2 * kept) return;
    int fd = openLocked(path);
    if (fd < 0) return;
    list = readLines(path); // as it is under the lock
    if (list.size() > 2 * kept) {
        list.erase(list.begin(), list.end() - kept);
        std::string fresh = path + ".new";
        if (writeLines(fresh, list)) std::rename(fresh.c_str(), path.c_str());
    }
    close(fd);
}

} // namespace

History::History(std::string path) : path(std::move(path)) {
    if (!this->path.empty()) list = readLines(this->path);
    cutIfGrown(this->path, list);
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
    stopBrowsing();
    if (line.empty() || (!list.empty() && list.back() == line)) return true;
    list.push_back(line);
    browsing = list.size();
    if (path.empty()) return true;
    return makeParents(path) && appendLine(path, line);
}

bool History::older(std::string& line, std::string_view start) {
    if (browsing == list.size()) prefix = start;
    for (size_t i = browsing; i-- > 0;) {
        if (list[i].compare(0, prefix.size(), prefix) != 0 || list[i] == line) continue;
        if (browsing == list.size()) draft = line;
        browsing = i;
        line = list[i];
        return true;
    }
    return false;
}

bool History::newer(std::string& line) {
    if (browsing >= list.size()) return false;
    size_t i = browsing + 1;
    while (i < list.size() && (list[i].compare(0, prefix.size(), prefix) != 0 || list[i] == line))
        ++i;
    browsing = i;
    line = i == list.size() ? draft : list[i];
    return true;
}

void History::stopBrowsing() {
    browsing = list.size();
    prefix.clear();
}

size_t History::find(std::string_view part, size_t from, bool backwards) const {
    for (size_t i = from; i < list.size(); backwards ? --i : ++i)
        if (list[i].find(part) != std::string::npos) return i;
    return std::string::npos;
}

} // namespace calc
