// The help path model, on unbounded strings.
#include "verification/models/help_path_model.h"

namespace calc::model {

std::string exeDirectory(std::string_view cmd) {
    bool quoted = !cmd.empty() && cmd[0] == '"';
    size_t end = cmd.size();
    if (quoted)
        while (cmd[end - 1] != '"')
            --end;
    size_t kept = 0; // one past the last backslash before the search end
    for (size_t i = end; i > 0 && kept == 0; --i)
        if (cmd[i - 1] == '\\') kept = i;
    return std::string(cmd.substr(0, kept)) + (quoted ? "\"" : "");
}

std::string withFileName(std::string text, std::string_view name) {
    if (!text.empty() && text[0] == '"') text.pop_back();
    text += name;
    if (!text.empty() && text[0] == '"') text += '"';
    return text;
}

} // namespace calc::model
