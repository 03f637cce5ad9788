// Its own source: <term.h> defines macros named after every capability
// (lines, columns, ...) that would clash with ordinary names elsewhere.
#include "cli/terminal_probe.h"

#include <curses.h>
#include <term.h>

namespace calc {

bool terminalCanPlaceCursor(int fd) {
    int status = 0;
    if (setupterm(nullptr, fd, &status) != OK) return false;
    char* sequence = tigetstr("cup");
    bool can = sequence != nullptr && sequence != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return can;
}

} // namespace calc
