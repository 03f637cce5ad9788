#pragma once
// The keys in the bytes a terminal sends, whatever its description says:
// characters in UTF-8, control characters, Alt+key as Esc and the key, the
// CSI and SS3 sequences of the function keys in the forms of xterm, VT220,
// rxvt, the Linux console, screen and tmux (both cursor-key modes, with
// their modifiers), the numeric keypad in application mode as the
// characters on its keys, and a bracketed paste as one text. Any other CSI
// or SS3 sequence is read to its end by the grammar of ECMA-48 and dropped,
// so that no part of a sequence is ever typed.

#include <string>
#include <string_view>
#include <vector>

namespace calc {

enum class KeyKind {
    Character, // a character or a control character
    Alt,       // Esc and a character at once
    Function,  // a key of FunctionKey, with modifiers
    Paste,     // a pasted text, its line breaks and Tabs made blanks
};

enum class FunctionKey {
    None,
    Up,
    Down,
    Right,
    Left,
    Home,
    End,
    Insert,
    Delete,
    PageUp,
    PageDown,
    BackTab,
    F1,
    F2,
    F3,
    F4,
    Other, // a key the view has no use for (F5 and on, the keypad's 5)
};

// Modifier bits as terminals count them (the parameter less one).
enum KeyModifier : unsigned { ShiftHeld = 1, AltHeld = 2, CtrlHeld = 4 };

struct Key {
    KeyKind kind = KeyKind::Character;
    char32_t code = 0; // the character of Character and Alt
    FunctionKey function = FunctionKey::None;
    unsigned modifiers = 0;
    std::u32string text; // of a paste
};

// What the bytes so far leave unfinished.
enum class Unfinished { Nothing, Sequence, Paste };

class KeyDecoder {
  public:
    // Decodes the bytes of one read. A read that holds a line break or a
    // Tab with text before and after it is a paste the terminal did not
    // mark: its characters come as one paste.
    void feed(std::string_view bytes, std::vector<Key>& keys);

    Unfinished unfinished() const;

    // No more bytes came for the unfinished part: Esc alone is the Esc key,
    // Esc and [ or O Alt with that character, the start of any other
    // sequence is dropped, and a paste ends with what has come.
    void expire(std::vector<Key>& keys);

  private:
    size_t decodeOne(std::string_view b, std::vector<Key>& keys, bool final);
    size_t decodeSequence(std::string_view b, size_t at, std::vector<Key>& keys);
    size_t decodePasted(std::string_view b, std::vector<Key>& keys, bool final);

    std::string held; // the bytes of an unfinished sequence or character
    bool pasting = false;
    std::u32string pasted;
};

// A pasted text as the input line takes it: each line break (CR, LF or
// CR LF) and each Tab becomes a blank.
std::u32string pastedText(std::u32string_view raw);

} // namespace calc
