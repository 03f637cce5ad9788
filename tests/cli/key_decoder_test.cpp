// The live view's key decoding: each key in each form terminals send, the
// sequences that must be dropped, pastes, and bytes that come apart.
#include "cli/key_decoder.h"
#include "present/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace calc;

namespace {

std::string utf8Of(char32_t c) {
    return utf32ToUtf8(std::u32string(1, c));
}

std::string characterName(char32_t c) {
    if (c < 0x20) return std::string{'^', static_cast<char>(c + 0x40)};
    if (c == 0x7F) return "^?";
    return utf8Of(c);
}

// A key as text: S-, A-, C- and a key's name; M- and a character for Alt.
std::string describe(const Key& key) {
    static const char* const names[] = {"None", "Up",     "Down",   "Right",  "Left",     "Home",
                                        "End",  "Insert", "Delete", "PageUp", "PageDown", "BackTab",
                                        "F1",   "F2",     "F3",     "F4",     "Other"};
    switch (key.kind) {
    case KeyKind::Character: return characterName(key.code);
    case KeyKind::Alt: return "M-" + characterName(key.code);
    case KeyKind::Paste: {
        std::string text;
        for (char32_t c : key.text)
            text += utf8Of(c);
        return "paste[" + text + "]";
    }
    case KeyKind::Function: break;
    }
    std::string mods;
    if (key.modifiers & ShiftHeld) mods += "S-";
    if (key.modifiers & AltHeld) mods += "A-";
    if (key.modifiers & CtrlHeld) mods += "C-";
    return mods + names[static_cast<int>(key.function)];
}

std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (const Key& k : keys) {
        if (!out.empty()) out += ' ';
        out += describe(k);
    }
    return out;
}

// The keys of `bytes` read at once, the wait for more passed.
std::string decoded(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed(bytes, keys);
    decoder.expire(keys);
    return describe(keys);
}

struct Form {
    const char* bytes;
    const char* keys;
};

// Each key the view uses, in the forms of xterm (both cursor-key modes),
// VT220, rxvt, the Linux console, screen and tmux, with modifiers.
const Form keyForms[] = {
    {"\x1b[A", "Up"},
    {"\x1bOA", "Up"},
    {"\x1b[B", "Down"},
    {"\x1bOB", "Down"},
    {"\x1b[C", "Right"},
    {"\x1bOC", "Right"},
    {"\x1b[D", "Left"},
    {"\x1bOD", "Left"},
    {"\x1b[1;2D", "S-Left"},
    {"\x1b[1;3D", "A-Left"},
    {"\x1b[1;5D", "C-Left"},
    {"\x1b[1;6C", "S-C-Right"},
    {"\x1b[1;9D", "A-Left"}, // Meta counts as Alt
    {"\x1b[5D", "C-Left"},
    {"\x1bO5D", "C-Left"},
    {"\x1bO1;5D", "C-Left"},
    {"\x1b[d", "S-Left"},
    {"\x1bOd", "C-Left"},
    {"\x1bOc", "C-Right"},
    {"\x1b[a", "S-Up"},
    {"\x1b\x1b[D", "A-Left"},
    {"\x1b\x1bOC", "A-Right"},
    {"\x1b[1;5A", "C-Up"},
    {"\x1b[H", "Home"},
    {"\x1bOH", "Home"},
    {"\x1b[1~", "Home"},
    {"\x1b[7~", "Home"},
    {"\x1b[1;5H", "C-Home"},
    {"\x1b[7$", "S-Home"},
    {"\x1b[7^", "C-Home"},
    {"\x1b[7@", "S-C-Home"},
    {"\x1b[F", "End"},
    {"\x1bOF", "End"},
    {"\x1b[4~", "End"},
    {"\x1b[8~", "End"},
    {"\x1b[8^", "C-End"},
    {"\x1b[1;2F", "S-End"},
    {"\x1b[2~", "Insert"},
    {"\x1b[2$", "S-Insert"},
    {"\x1b[3~", "Delete"},
    {"\x1b[3;5~", "C-Delete"},
    {"\x1b[3$", "S-Delete"},
    {"\x1b[3^", "C-Delete"},
    {"\x1b[5~", "PageUp"},
    {"\x1b[6~", "PageDown"},
    {"\x1b[5;5~", "C-PageUp"},
    {"\x1b[Z", "BackTab"},
    {"\x1b[1;2Z", "S-BackTab"},
    {"\x1bOP", "F1"},
    {"\x1b[11~", "F1"},
    {"\x1b[[A", "F1"},
    {"\x1b[1;2P", "S-F1"},
    {"\x1bO2P", "S-F1"},
    {"\x1b[11;5~", "C-F1"},
    {"\x1bOQ", "F2"},
    {"\x1b[12~", "F2"},
    {"\x1b[[B", "F2"},
    {"\x1bOR", "F3"},
    {"\x1b[13~", "F3"},
    {"\x1b[[C", "F3"},
    {"\x1bOS", "F4"},
    {"\x1b[14~", "F4"},
    {"\x1b[[D", "F4"},
    {"\x1b[15~", "Other"},
    {"\x1b[24;2~", "S-Other"},
    {"\x1b[E", "Other"},
    {"\x1bOE", "Other"},
    // The numeric keypad in application mode: the characters on its keys.
    {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", "0 1 2 3 4 5 6 7 8 9"},
    {"\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn\x1bOl\x1bOX", "+ - * / . , ="},
    {"\x1bOM", "^M"},
    // Keys as their character's code: CSI u and xterm's modifyOtherKeys.
    {"\x1b[99;5u", "^C"},
    {"\x1b[27;5;99~", "^C"},
    {"\x1b[98;3u", "M-b"},
    {"\x1b[97;2u", "A"},
    {"\x1b[13;5u", "^M"},
    {"\x1b[27;2;9~", "^I"},
    // Characters, control characters and Alt with a character.
    {"1+2", "1 + 2"},
    {"\x01\x7f\r", "^A ^? ^M"},
    {"\xc3\xa9", "é"},
    {"e\xcc\x81", "e \xcc\x81"},
    {"\xe2\x82\xac", "€"},
    {"\xf0\x9d\x9c\x8b", "𝜋"},
    {"\xff", "\xef\xbf\xbd"},
    {"\xc3(", "\xef\xbf\xbd ("},
    {"\xed\xa0\x80", "\xef\xbf\xbd \xef\xbf\xbd \xef\xbf\xbd"},
    {"\x1b"
     "b",
     "M-b"},
    {"\x1b\x7f", "M-^?"},
    {"\x1b\x08", "M-^H"},
    {"\x1b\xc3\xa9", "M-é"},
    {"\x1b", "^["},
    {"\x1b\x1b", "^[ ^["},
    {"\x1b[", "M-["},
    {"\x1bO", "M-O"},
};

// Reports, modes and keys no one uses: read to their end and dropped.
const char* const dropped[] = {
    "\x1b[?1;2c", "\x1b[>41;354;0c", "\x1b[?2004;1$y", "\x1b[I",           "\x1b[O",
    "\x1b[201~",  "\x1b[1;",         "\x1b[12",        "\x1b[[E",          "\x1b[0 q",
    "\x1bO",      "\x1b[?25h",       "\x1b[=5u",       "\x1b[38:2:1:2:3m",
};

} // namespace

TEST(KeyDecoder, EachKeyInEachForm) {
    for (const Form& f : keyForms)
        EXPECT_EQ(decoded(f.bytes), f.keys) << testing::PrintToString(std::string(f.bytes));
}

// One byte at a time gives the same keys as all at once: nothing is
// decided before the sequence or character is whole.
TEST(KeyDecoder, BytesComingApartGiveTheSameKeys) {
    for (const Form& f : keyForms) {
        KeyDecoder decoder;
        std::vector<Key> keys;
        for (const char* b = f.bytes; *b != 0; ++b)
            decoder.feed(std::string(1, *b), keys);
        decoder.expire(keys);
        EXPECT_EQ(describe(keys), f.keys) << testing::PrintToString(std::string(f.bytes));
    }
}

TEST(KeyDecoder, SequencesItDoesNotUseAreDropped) {
    for (const char* bytes : dropped) {
        if (*bytes == 0) continue;
        std::string s = bytes;
        EXPECT_EQ(decoded(s), s == "\x1bO" ? "M-O" : "") << testing::PrintToString(s);
        // And what follows them is a key of its own.
        if (s != "\x1b[1;" && s != "\x1b[12" && s != "\x1bO") {
            EXPECT_EQ(decoded(s + "7"), "7") << testing::PrintToString(s);
        }
    }
    // A byte outside the grammar breaks a sequence off and counts itself.
    EXPECT_EQ(decoded("\x1b[1\x01"), "^A");
    EXPECT_EQ(decoded("\x1b[1\x1b[A"), "Up");
}

// Esc alone, or the start of a sequence, waits for the rest; only the
// wait's end decides.
TEST(KeyDecoder, AnUnfinishedSequenceWaits) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed("1\x1b", keys);
    EXPECT_EQ(describe(keys), "1");
    EXPECT_EQ(decoder.unfinished(), Unfinished::Sequence);
    decoder.feed("[1;5", keys);
    EXPECT_EQ(describe(keys), "1");
    decoder.feed("D", keys);
    EXPECT_EQ(describe(keys), "1 C-Left");
    EXPECT_EQ(decoder.unfinished(), Unfinished::Nothing);
    decoder.feed("\x1b", keys);
    decoder.expire(keys);
    EXPECT_EQ(describe(keys), "1 C-Left ^[");
}

TEST(KeyDecoder, ABracketedPasteIsOneText) {
    const Form pastes[] = {
        {"\x1b[200~10*10\r\n+5\t*2\x1b[201~", "paste[10*10 +5 *2]"},
        {"\x1b[200~\x1b[A\x03\x1b[201~7", "paste[\x1b[A\x03] 7"},
        {"1\x1b[200~\r\r\n\n\x1b[201~\r", "1 paste[   ] ^M"},
        {"\x1b[200~Sin(\xd0\x9f\xd0\xb8)\x1b[201~", "paste[Sin(Пи)]"},
    };
    for (const Form& f : pastes)
        EXPECT_EQ(decoded(f.bytes), f.keys) << testing::PrintToString(std::string(f.bytes));
    // In pieces, the end mark and a character split between them.
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const char* part : {"\x1b[200~1+\xd0", "\x9f\x1b[20", "1", "~2"}) {
        decoder.feed(part, keys);
        if (keys.empty()) {
            EXPECT_EQ(decoder.unfinished(), Unfinished::Paste);
        }
    }
    EXPECT_EQ(describe(keys), "paste[1+П] 2");
    // A paste whose end never comes ends when the wait is over.
    keys.clear();
    decoder.feed("\x1b[200~12", keys);
    decoder.expire(keys);
    EXPECT_EQ(describe(keys), "paste[12]");
}

// Without bracketed paste, a read with a line break or Tab between text is
// taken as pasted; keys typed one by one are not.
TEST(KeyDecoder, ABurstWithALineBreakInsideIsAPaste) {
    const Form bursts[] = {
        {"10*10\r+5", "paste[10*10 +5]"},
        {"1\t2\r\n", "paste[1 2 ]"},
        {"\x05\x15"
         "1\n2\x1b[D",
         "^E ^U paste[1 2] Left"},
        {"12\r", "1 2 ^M"},
        {"\t\t\r", "^I ^I ^M"},
        {"\r1", "^M 1"},
    };
    for (const Form& f : bursts)
        EXPECT_EQ(decoded(f.bytes), f.keys) << testing::PrintToString(std::string(f.bytes));
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const char* read : {"1", "\r", "2"})
        decoder.feed(read, keys);
    EXPECT_EQ(describe(keys), "1 ^M 2");
}
