// The resources as the program carries them, read back from this test
// program's own module, which links the same resource object.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resource_ids.h"

namespace {

struct Resource {
    const BYTE* data = nullptr;
    DWORD size = 0;
};

Resource load(const char* type, int id) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id),
                                  MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    if (found == nullptr) return {};
    return {static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
            SizeofResource(module, found)};
}

// Reads a dialog template field by field.
struct Reader {
    const BYTE* at;
    WORD word() {
        WORD v;
        std::memcpy(&v, at, 2);
        at += 2;
        return v;
    }
    DWORD dword() {
        DWORD v;
        std::memcpy(&v, at, 4);
        at += 4;
        return v;
    }
    short signedWord() { return static_cast<short>(word()); }
    // An ordinal as "#n", or a UTF-16 text, read as ASCII.
    std::string nameOrOrdinal() {
        WORD first = word();
        if (first == 0xFFFF) return "#" + std::to_string(word());
        std::string text;
        for (WORD c = first; c != 0; c = word())
            text += static_cast<char>(c);
        return text;
    }
    void alignDword(const BYTE* base) {
        while ((at - base) % 4 != 0)
            ++at;
    }
};

struct Control {
    DWORD id;
    std::string className, text;
    short x, y, cx, cy;
    DWORD style, exStyle;
};

} // namespace

TEST(Template, DialogHeader) {
    Resource dialog = load(MAKEINTRESOURCEA(5), IDD_MAIN); // RT_DIALOG
    ASSERT_NE(dialog.data, nullptr);
    Reader r{dialog.data};
    EXPECT_EQ(r.word(), 1);      // DIALOGEX version
    EXPECT_EQ(r.word(), 0xFFFF); // signature
    EXPECT_EQ(r.dword(), 0u);    // help id
    EXPECT_EQ(r.dword(), 0u);    // extended style
    EXPECT_EQ(r.dword(), 0x800A0840u);
    EXPECT_EQ(r.word(), 11);
    const short geometry[4] = {r.signedWord(), r.signedWord(), r.signedWord(), r.signedWord()};
    EXPECT_EQ(geometry[0], 0);
    EXPECT_EQ(geometry[1], 0);
    EXPECT_EQ(geometry[2], 264);
    EXPECT_EQ(geometry[3], 158);
    EXPECT_EQ(r.nameOrOrdinal(), ""); // menu
    EXPECT_EQ(r.nameOrOrdinal(), ""); // class
    EXPECT_EQ(r.nameOrOrdinal(), ""); // caption
    EXPECT_EQ(r.word(), 8);           // points
    EXPECT_EQ(r.word(), 0);           // weight
    EXPECT_EQ(*r.at++, 0);            // italic
    EXPECT_EQ(*r.at++, 1);            // character set
    EXPECT_EQ(r.nameOrOrdinal(), "MS Sans Serif");
}

TEST(Template, ControlsInOrder) {
    const Control expected[] = {
        {1000, "#129", "", 39, 22, 206, 14, 0x50010080, 0},
        {1001, "#129", "", 39, 50, 206, 14, 0x50010880, 0x1000},
        {1002, "#129", "", 39, 70, 206, 14, 0x50010880, 0x1000},
        {1003, "#129", "", 39, 90, 206, 14, 0x50010880, 0x1000},
        {1004, "#129", "", 39, 110, 206, 14, 0x50010880, 0x1000},
        {1005, "#129", "", 40, 132, 206, 14, 0x50010880, 0x1000},
        {1010, "_static", "Dec", 7, 50, 27, 14, 0x50000000, 0},
        {1011, "_static", "Hex", 7, 70, 27, 14, 0x50000000, 0},
        {1012, "_static", "Oct", 8, 90, 27, 14, 0x50000000, 0},
        {1013, "_static", "Bin", 8, 110, 27, 14, 0x50000000, 0},
        {1014, "_static", "Exp", 8, 132, 27, 14, 0x50000000, 0},
    };
    Resource dialog = load(MAKEINTRESOURCEA(5), IDD_MAIN);
    ASSERT_NE(dialog.data, nullptr);
    Reader r{dialog.data + 26};
    for (int i = 0; i < 3; ++i)
        r.nameOrOrdinal();
    r.at += 6;
    r.nameOrOrdinal();
    for (const Control& c : expected) {
        r.alignDword(dialog.data);
        EXPECT_EQ(r.dword(), 0u); // help id
        EXPECT_EQ(r.dword(), c.exStyle) << c.id;
        EXPECT_EQ(r.dword(), c.style) << c.id;
        EXPECT_EQ(r.signedWord(), c.x) << c.id;
        EXPECT_EQ(r.signedWord(), c.y) << c.id;
        EXPECT_EQ(r.signedWord(), c.cx) << c.id;
        EXPECT_EQ(r.signedWord(), c.cy) << c.id;
        EXPECT_EQ(r.dword(), c.id);
        EXPECT_EQ(r.nameOrOrdinal(), c.className) << c.id;
        EXPECT_EQ(r.nameOrOrdinal(), c.text) << c.id;
        EXPECT_EQ(r.word(), 0) << c.id; // no creation data
    }
    EXPECT_LE(static_cast<DWORD>(r.at - dialog.data), dialog.size);
}

TEST(Template, EscapeAcceleratorClosesWithCommand8) {
    Resource keys = load(MAKEINTRESOURCEA(9), IDA_KEYS); // RT_ACCELERATOR
    ASSERT_EQ(keys.size, 8u);
    const BYTE expected[8] = {0x83, 0, VK_ESCAPE, 0, IDM_CLOSE, 0, 0, 0};
    EXPECT_EQ(std::memcmp(keys.data, expected, 8), 0);
}

TEST(Template, SkinBitmapFormat) {
    Resource skin = load(MAKEINTRESOURCEA(2), IDB_SKIN); // RT_BITMAP
    ASSERT_NE(skin.data, nullptr);
    BITMAPINFOHEADER info;
    std::memcpy(&info, skin.data, sizeof info);
    EXPECT_EQ(info.biSize, 40u);
    EXPECT_EQ(info.biWidth, 396);
    EXPECT_EQ(info.biHeight, 257);
    EXPECT_EQ(info.biBitCount, 8);
    EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(info.biXPelsPerMeter, 3779);
    EXPECT_EQ(info.biYPelsPerMeter, 3779);
    EXPECT_TRUE(info.biClrUsed == 256 || info.biClrUsed == 0);
    EXPECT_EQ(skin.size, 40u + 256 * 4 + 396 * 257);
}

TEST(Template, IconGroupOfThreeImages) {
    struct Image {
        int size, colours, bits;
    };
    const Image expected[3] = {{32, 16, 4}, {32, 0, 8}, {48, 0, 8}};
    Resource group = load(MAKEINTRESOURCEA(14), IDI_APP); // RT_GROUP_ICON
    ASSERT_EQ(group.size, 6u + 3 * 14);
    Reader r{group.data};
    EXPECT_EQ(r.word(), 0);
    EXPECT_EQ(r.word(), 1);
    EXPECT_EQ(r.word(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*r.at++, expected[i].size);
        EXPECT_EQ(*r.at++, expected[i].size);
        EXPECT_EQ(*r.at++, expected[i].colours);
        r.at++;
        EXPECT_EQ(r.word(), 1);
        EXPECT_EQ(r.word(), expected[i].bits);
        r.dword();
        const WORD id = r.word();
        EXPECT_EQ(id, i + 1);
        Resource image = load(MAKEINTRESOURCEA(3), id); // RT_ICON
        ASSERT_NE(image.data, nullptr);
        BITMAPINFOHEADER info;
        std::memcpy(&info, image.data, sizeof info);
        EXPECT_EQ(info.biWidth, expected[i].size);
        EXPECT_EQ(info.biHeight, 2 * expected[i].size);
        EXPECT_EQ(info.biBitCount, expected[i].bits);
    }
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP)), nullptr);
}

namespace {

std::string versionString(const std::vector<BYTE>& block, const char* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\041904b0\\") + name;
    if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || length == 0) return "";
    return static_cast<const char*>(value);
}

} // namespace

TEST(Template, VersionBlock) {
    Resource version = load(MAKEINTRESOURCEA(16), IDV_VERSION); // RT_VERSION
    ASSERT_NE(version.data, nullptr);
    std::vector<BYTE> block(version.data, version.data + version.size);
    block.resize(version.size * 2); // room for the ANSI copy the query makes
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 0x40004u);
    EXPECT_EQ(fixed->dwFileType, 1u);
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    const std::pair<const char*, const char*> strings[] = {
        {"FileDescription", "Calculator"}, {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Calc"},          {"OriginalFilename", "Calc.exe"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& [name, text] : strings)
        EXPECT_EQ(versionString(block, name), text) << name;
    for (const char* own : {"CompanyName", "ProductName", "LegalCopyright"})
        EXPECT_NE(versionString(block, own), "") << own;
    DWORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(LOWORD(*translation), 0x0419);
    EXPECT_EQ(HIWORD(*translation), 1200);
}
