// Decoding works on what has arrived so far and keeps the bytes of an
// unfinished sequence or character for the next read; only a wait that
// passes with nothing more decides what they were (see expire).
#include "cli/key_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace calc {
namespace {

constexpr char escape = '\x1b';
constexpr std::string_view pasteEnd = "\x1b[201~";
constexpr int pasteStartCode = 200;
constexpr int otherKeysCode = 27; // xterm's modifyOtherKeys: CSI 27 ; m ; c ~

struct Sequence {
    char introducer = 0; // '[' for CSI, 'O' for SS3
    std::string parameters;
    std::string intermediates;
    char final = 0; // 0: broken off by a byte outside the grammar
};

bool isParameter(char b) {
    return b >= 0x30 && b <= 0x3F;
}

bool isIntermediate(char b) {
    return b >= 0x20 && b <= 0x2F;
}

bool isFinal(char b) {
    return b >= 0x40 && b <= 0x7E;
}

// The length of the UTF-8 character that `lead` starts, 0 for a byte that
// starts none.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// One UTF-8 character at the start of `bytes` into `c`: its length, or 0
// when the bytes end inside it. A malformed byte is U+FFFD on its own.
size_t utf8Character(std::string_view bytes, char32_t& c) {
    unsigned char lead = static_cast<unsigned char>(bytes[0]);
    size_t length = utf8Length(lead);
    c = length == 1 ? lead : U'\uFFFD';
    if (length <= 1) return 1;
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return 0;
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        // The second byte's range also rules out overlong forms, surrogates
        // and values past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (i == 1 && lead == 0xE0) low = 0xA0;
        if (i == 1 && lead == 0xED) high = 0x9F;
        if (i == 1 && lead == 0xF0) low = 0x90;
        if (i == 1 && lead == 0xF4) high = 0x8F;
        if (b < low || b > high) return 1;
        value = value << 6 | (b & 0x3F);
    }
    c = value;
    return length;
}

// The rest of a CSI or SS3 sequence from `at`: the place after its final
// byte, 0 when the bytes end first, or the place of a byte outside the
// grammar that breaks it off (final stays 0).
size_t readSequence(std::string_view bytes, size_t at, Sequence& s) {
    while (at < bytes.size() && isParameter(bytes[at]))
        s.parameters += bytes[at++];
    while (at < bytes.size() && isIntermediate(bytes[at])) {
        // rxvt ends a Shift+key with $ after the number, with no final byte.
        if (bytes[at] == '$' && s.introducer == '[' && s.intermediates.empty() &&
            !s.parameters.empty() &&
            s.parameters.find_first_not_of("0123456789") == std::string::npos) {
            s.final = '$';
            return at + 1;
        }
        s.intermediates += bytes[at++];
    }
    if (at == bytes.size()) return 0;
    if (isFinal(bytes[at])) s.final = bytes[at++];
    return at;
}

// The numbers of the parameters, 0 where one is left out; of a
// sub-parameter list (1:2) the first.
std::vector<int> numbersOf(std::string_view parameters) {
    std::vector<int> numbers(1, 0);
    bool inSub = false;
    for (char c : parameters) {
        if (c == ';') {
            numbers.push_back(0);
            inSub = false;
        } else if (c == ':') {
            inSub = true;
        } else if (!inSub && c >= '0' && c <= '9' && numbers.back() < 100000) {
            numbers.back() = numbers.back() * 10 + (c - '0');
        }
    }
    return numbers;
}

// A modifier parameter (1 + Shift 1, Alt 2, Ctrl 4, Meta 8) as bits;
// Meta counts as Alt.
unsigned modifiersOf(int parameter) {
    if (parameter < 2) return 0;
    unsigned bits = static_cast<unsigned>(parameter - 1);
    return (bits & 7) | ((bits & 8) ? unsigned{AltHeld} : 0u);
}

Key functionKey(FunctionKey f, unsigned modifiers) {
    Key key;
    key.kind = KeyKind::Function;
    key.function = f;
    key.modifiers = modifiers;
    return key;
}

Key characterKey(KeyKind kind, char32_t c) {
    Key key;
    key.kind = kind;
    key.code = c;
    return key;
}

// A key sent as its character's code and modifiers (CSI u, modifyOtherKeys).
Key characterWith(int code, unsigned modifiers) {
    char32_t c = static_cast<char32_t>(code);
    if ((modifiers & ShiftHeld) && c >= U'a' && c <= U'z') c -= 0x20;
    if ((modifiers & CtrlHeld) && c == U'?') c = 127;
    if ((modifiers & CtrlHeld) && c >= 0x40 && c < 0x80) c &= 0x1F;
    return characterKey(modifiers & AltHeld ? KeyKind::Alt : KeyKind::Character, c);
}

// The final letters that name keys, in CSI and SS3 alike.
FunctionKey letterKey(char final) {
    switch (final) {
    case 'A': return FunctionKey::Up;
    case 'B': return FunctionKey::Down;
    case 'C': return FunctionKey::Right;
    case 'D': return FunctionKey::Left;
    case 'H': return FunctionKey::Home;
    case 'F': return FunctionKey::End;
    case 'P': return FunctionKey::F1;
    case 'Q': return FunctionKey::F2;
    case 'R': return FunctionKey::F3;
    case 'S': return FunctionKey::F4;
    case 'Z': return FunctionKey::BackTab;
    case 'E': return FunctionKey::Other; // the keypad's 5
    default: return FunctionKey::None;
    }
}

// The VT220 and rxvt numbers of CSI n ~.
FunctionKey tildeKey(int number) {
    constexpr FunctionKey keys[] = {
        FunctionKey::None,     FunctionKey::Home, FunctionKey::Insert,
        FunctionKey::Delete,   FunctionKey::End,  FunctionKey::PageUp,
        FunctionKey::PageDown, FunctionKey::Home, FunctionKey::End, // rxvt's
    };
    if (number >= 0 && number < static_cast<int>(std::size(keys))) return keys[number];
    if (number >= 11 && number <= 14)
        return static_cast<FunctionKey>(static_cast<int>(FunctionKey::F1) + number - 11);
    if (number >= 15 && number <= 34) return FunctionKey::Other;
    return FunctionKey::None;
}

// The arrows of rxvt's modified forms a to d, in the order of A to D.
FunctionKey rxvtArrow(char final) {
    return letterKey(static_cast<char>(final - 'a' + 'A'));
}

// What the numeric keypad sends in application mode (SS3 and a letter):
// the character on the key, or 0.
char32_t keypadCharacter(char final) {
    if (final >= 'p' && final <= 'y') return U'0' + static_cast<char32_t>(final - 'p');
    constexpr const char* finals = "MjklmnoXI";
    constexpr const char32_t* characters = U"\r*+,-./=\t";
    const char* at = std::strchr(finals, final);
    return at != nullptr ? characters[at - finals] : 0;
}

void interpretSs3(const Sequence& s, const std::vector<int>& numbers, std::vector<Key>& keys) {
    if (char32_t c = keypadCharacter(s.final)) {
        keys.push_back(characterKey(KeyKind::Character, c));
    } else if (s.final >= 'a' && s.final <= 'd') {
        keys.push_back(functionKey(rxvtArrow(s.final), CtrlHeld));
    } else if (FunctionKey f = letterKey(s.final); f != FunctionKey::None) {
        keys.push_back(functionKey(f, modifiersOf(numbers.back())));
    }
}

// The modifiers of rxvt's CSI n $, ^ and @ and of CSI n ; m ~.
unsigned tildeModifiers(char final, const std::vector<int>& numbers) {
    if (final == '$') return ShiftHeld;
    if (final == '^') return CtrlHeld;
    if (final == '@') return CtrlHeld | ShiftHeld;
    return numbers.size() > 1 ? modifiersOf(numbers[1]) : 0;
}

// Appends the key of a CSI sequence; true when it starts a paste.
bool interpretCsi(const Sequence& s, const std::vector<int>& numbers, std::vector<Key>& keys) {
    if (std::strchr("~$^@", s.final) != nullptr) {
        if (numbers[0] == pasteStartCode) return true;
        if (numbers[0] == otherKeysCode && numbers.size() >= 3) {
            keys.push_back(characterWith(numbers[2], modifiersOf(numbers[1])));
        } else if (FunctionKey f = tildeKey(numbers[0]); f != FunctionKey::None) {
            keys.push_back(functionKey(f, tildeModifiers(s.final, numbers)));
        }
    } else if (s.final == 'u') {
        if (numbers[0] > 0)
            keys.push_back(
                characterWith(numbers[0], modifiersOf(numbers.size() > 1 ? numbers[1] : 0)));
    } else if (s.final >= 'a' && s.final <= 'd') {
        keys.push_back(functionKey(rxvtArrow(s.final), ShiftHeld));
    } else if (FunctionKey f = letterKey(s.final); f != FunctionKey::None) {
        // CSI 1 ; m A, and the older CSI m A.
        keys.push_back(functionKey(f, modifiersOf(numbers.back())));
    }
    return false;
}

// A sequence with a private marker (<, =, >, ?) or an intermediate byte
// is a report or a mode, never a key.
bool namesAKey(const Sequence& s) {
    bool privateMarker = !s.parameters.empty() && std::strchr("<=>?", s.parameters[0]) != nullptr;
    return s.final != 0 && !privateMarker && s.intermediates.empty();
}

bool isText(const Key& key) {
    char32_t c = key.code;
    return key.kind == KeyKind::Character && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

bool isBreak(const Key& key) {
    return key.kind == KeyKind::Character &&
           (key.code == U'\r' || key.code == U'\n' || key.code == U'\t');
}

// A read's keys from `first` on that hold a line break or Tab between two
// text characters are a paste: each run of text and breaks becomes one.
void markBurst(std::vector<Key>& keys, size_t first) {
    size_t textBefore = 0, breakAt = 0;
    bool pasted = false;
    for (size_t i = first; i < keys.size() && !pasted; ++i) {
        if (isText(keys[i]) && breakAt > textBefore) pasted = true;
        if (isText(keys[i])) textBefore = i + 1;
        if (isBreak(keys[i]) && textBefore > 0) breakAt = i + 1;
    }
    if (!pasted) return;
    std::vector<Key> merged(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(first));
    std::u32string run;
    for (size_t i = first; i <= keys.size(); ++i) {
        if (i < keys.size() && (isText(keys[i]) || isBreak(keys[i]))) {
            run += keys[i].code;
            continue;
        }
        if (!run.empty()) {
            Key paste;
            paste.kind = KeyKind::Paste;
            paste.text = pastedText(run);
            merged.push_back(paste);
            run.clear();
        }
        if (i < keys.size()) merged.push_back(keys[i]);
    }
    keys = std::move(merged);
}

} // namespace

std::u32string pastedText(std::u32string_view raw) {
    std::u32string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char32_t c = raw[i];
        if (c == U'\r' && i + 1 < raw.size() && raw[i + 1] == U'\n') continue;
        text += c == U'\r' || c == U'\n' || c == U'\t' ? U' ' : c;
    }
    return text;
}

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& keys) {
    held += bytes;
    size_t first = keys.size(), at = 0;
    while (at < held.size()) {
        std::string_view rest = std::string_view(held).substr(at);
        size_t n = pasting ? decodePasted(rest, keys, false) : decodeOne(rest, keys, false);
        if (n == 0) break;
        at += n;
    }
    held.erase(0, at);
    markBurst(keys, first);
}

Unfinished KeyDecoder::unfinished() const {
    if (pasting) return Unfinished::Paste;
    return held.empty() ? Unfinished::Nothing : Unfinished::Sequence;
}

void KeyDecoder::expire(std::vector<Key>& keys) {
    for (size_t at = 0; at < held.size();) {
        std::string_view rest = std::string_view(held).substr(at);
        at += pasting ? decodePasted(rest, keys, true) : decodeOne(rest, keys, true);
    }
    held.clear();
    if (pasting) decodePasted("", keys, true);
}

// One key from the start of `b`: the bytes it took, or 0 when they end
// inside it and more may come (never 0 when `final`).
size_t KeyDecoder::decodeOne(std::string_view b, std::vector<Key>& keys, bool final) {
    char32_t c;
    if (b[0] != escape) {
        size_t n = utf8Character(b, c);
        if (n == 0 && !final) return 0;
        keys.push_back(characterKey(KeyKind::Character, n == 0 ? U'\uFFFD' : c));
        return n == 0 ? 1 : n;
    }
    if (b.size() == 1) {
        if (!final) return 0;
        keys.push_back(characterKey(KeyKind::Character, U'\x1b'));
        return 1;
    }
    // rxvt sends Alt with a function key as Esc before the key's sequence.
    bool altPrefix = b[1] == escape && b.size() > 2 && (b[2] == '[' || b[2] == 'O');
    size_t introducer = altPrefix ? 2 : 1;
    if (b[introducer] == '[' || b[introducer] == 'O') {
        size_t before = keys.size();
        size_t n = decodeSequence(b, introducer, keys);
        for (size_t i = before; i < keys.size(); ++i)
            keys[i].modifiers |= altPrefix ? unsigned{AltHeld} : 0u;
        if (n > 0 || !final) return n;
        // Nothing more came: Esc and [ or O were typed as Alt+[ or Alt+O.
        if (b.size() == introducer + 1 && !altPrefix)
            keys.push_back(characterKey(KeyKind::Alt, static_cast<char32_t>(b[1])));
        return b.size();
    }
    if (b[1] == escape && b.size() == 2 && !final) return 0;
    if (b[1] == escape) {
        keys.push_back(characterKey(KeyKind::Character, U'\x1b'));
        return 1;
    }
    size_t n = utf8Character(b.substr(1), c);
    if (n == 0 && !final) return 0;
    keys.push_back(characterKey(KeyKind::Alt, n == 0 ? U'\uFFFD' : c));
    return 1 + (n == 0 ? 1 : n);
}

// A CSI or SS3 sequence whose introducer is at `at`: the bytes it took
// from the start of `b`, or 0 when they end inside it.
size_t KeyDecoder::decodeSequence(std::string_view b, size_t at, std::vector<Key>& keys) {
    Sequence s;
    s.introducer = b[at];
    size_t start = at + 1;
    // The Linux console's F1 to F5: CSI [ and a letter.
    if (s.introducer == '[' && start < b.size() && b[start] == '[') {
        if (start + 1 >= b.size()) return 0;
        char letter = b[start + 1];
        if (letter >= 'A' && letter <= 'D')
            keys.push_back(functionKey(letterKey(static_cast<char>(letter - 'A' + 'P')), 0));
        return start + 2;
    }
    size_t end = readSequence(b, start, s);
    if (end == 0 || !namesAKey(s)) return end;
    std::vector<int> numbers = numbersOf(s.parameters);
    if (s.introducer == 'O')
        interpretSs3(s, numbers, keys);
    else if (interpretCsi(s, numbers, keys))
        pasting = true;
    return end;
}

// Pasted bytes from the start of `b` up to the paste's end: the bytes
// taken, keeping back a character or an end mark that may be unfinished
// unless `final`. At the end the paste is one key.
size_t KeyDecoder::decodePasted(std::string_view b, std::vector<Key>& keys, bool final) {
    size_t endAt = b.find(pasteEnd);
    size_t upTo = endAt == std::string_view::npos ? b.size() : endAt;
    if (endAt == std::string_view::npos && !final) {
        // Keep back what may be the start of the end mark.
        for (size_t keep = std::min(pasteEnd.size() - 1, b.size()); keep > 0; --keep) {
            if (pasteEnd.substr(0, keep) == b.substr(b.size() - keep)) {
                upTo = b.size() - keep;
                break;
            }
        }
    }
    size_t at = 0;
    while (at < upTo) {
        char32_t c;
        size_t n = utf8Character(b.substr(at, upTo - at), c);
        if (n == 0 && !final && endAt == std::string_view::npos) break;
        pasted += n == 0 ? U'\uFFFD' : c;
        at += n == 0 ? 1 : n;
    }
    if (endAt == std::string_view::npos && !final) return at;
    Key paste;
    paste.kind = KeyKind::Paste;
    paste.text = pastedText(pasted);
    keys.push_back(std::move(paste));
    pasted.clear();
    pasting = false;
    return endAt == std::string_view::npos ? b.size() : endAt + pasteEnd.size();
}

} // namespace calc
