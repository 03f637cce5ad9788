#pragma once
// Between the program's Windows-1251 texts and Unicode: UTF-8 for terminals,
// UTF-16 for the Windows window. The one Windows-1251 table of the program.

#include <string>
#include <string_view>

namespace calc {

// Bytes 0x00-0x7F stay; 0x80-0xFF become their UTF-8 characters (0x98,
// which Windows-1251 leaves undefined, becomes U+FFFD).
std::string cp1251ToUtf8(std::string_view text);

// Characters that Windows-1251 has become its bytes; any other character,
// and every byte of malformed UTF-8, becomes "?", which the engine rejects.
std::string utf8ToCp1251(std::string_view text);

// The same for UTF-16, as window texts are: 0x98 becomes U+FFFD; a character
// that Windows-1251 lacks becomes one "?", a surrogate pair included, and so
// does a lone surrogate.
std::u16string cp1251ToUtf16(std::string_view text);
std::string utf16ToCp1251(std::u16string_view text);

// Between UTF-8 and code points, for the live view's input line; every byte
// of malformed UTF-8 becomes U+FFFD.
std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view text);

} // namespace calc
