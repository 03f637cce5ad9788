#pragma once
// The expressions entered in the live view, kept between runs in
// $XDG_STATE_HOME/calc/history (~/.local/state/calc/history by default),
// one UTF-8 line each, oldest first.

#include <string>
#include <string_view>
#include <vector>

namespace calc {

class History {
  public:
    // Reads the file at `path`; an empty path keeps the history in memory only.
    explicit History(std::string path);

    // The file of this user: from XDG_STATE_HOME, else HOME; empty with neither.
    static std::string defaultPath();

    // Appends `line` to the list and the file, unless it is empty or the
    // same as the newest entry; returns false when the file could not be written.
    bool add(const std::string& line);

    // Up and Down: the next older or newer entry that starts with `prefix`
    // (taken when browsing starts; empty for all entries) in place of
    // `line`. The text being edited when browsing starts comes back after
    // the newest. False when there is none.
    bool older(std::string& line, std::string_view prefix = {});
    bool newer(std::string& line);
    // After an edit: the next Up starts from the newest again.
    void stopBrowsing();
    bool isBrowsing() const { return browsing < list.size(); }

    // The newest entry at or before `from` (or at or after it, when not
    // `backwards`) that contains `part`; npos when there is none.
    size_t find(std::string_view part, size_t from, bool backwards) const;

    const std::vector<std::string>& entries() const { return list; }

  private:
    std::string path;
    std::vector<std::string> list;
    size_t browsing;    // index into list; list.size() is the line being edited
    std::string draft;  // that line, kept while browsing
    std::string prefix; // what the entries browsed start with
};

} // namespace calc
