#pragma once
// Base64 (RFC 4648, with padding), as the clipboard sequence of terminals carries text.

#include <string>
#include <string_view>

namespace calc {

std::string base64(std::string_view bytes);

} // namespace calc
