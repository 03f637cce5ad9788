// The resources as a user meets them: the dialog's controls where the skin
// draws their fields, the Esc key, the skin and the icons at their sizes,
// and the version block of the file's properties. Read back from this test
// program's own module, which links the same resource object.
#include "tests/shell/shell_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace shelltest;

namespace {

class Layout : public Calculator {};

// A child's rectangle in the dialog's client coordinates.
RECT placeOf(int id) {
    RECT rc;
    GetWindowRect(GetDlgItem(mainDialog(), id), &rc);
    MapWindowPoints(nullptr, mainDialog(), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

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

// Reads a resource directory field by field.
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
};

constexpr int resultIds[] = {IDC_DEC, IDC_HEX, IDC_OCT, IDC_BIN, IDC_EXP};
constexpr int labelIds[] = {IDC_LABEL_DEC, IDC_LABEL_HEX, IDC_LABEL_OCT, IDC_LABEL_BIN,
                            IDC_LABEL_EXP};

} // namespace

// The input line on top, then the five result lines in order, each one
// beside its label: all inside the skin, none overlapping, 309 x 23 pixels
// each (the template's font, MS Sans Serif 8, sets the dialog units).
TEST_F(Layout, ControlsStackedOnTheSkin) {
    const RECT client = {0, 0, 396, 257};
    RECT above = placeOf(IDC_INPUT);
    const LONG width = above.right - above.left;
    EXPECT_EQ(width, 309);
    for (int i = 0; i < resultLineCount; ++i) {
        const RECT line = placeOf(resultIds[i]), label = placeOf(labelIds[i]);
        RECT inside;
        EXPECT_TRUE(IntersectRect(&inside, &line, &client) && EqualRect(&inside, &line)) << i;
        EXPECT_GE(line.top, above.bottom) << "line " << i << " below the one above";
        EXPECT_EQ(line.right - line.left, width) << i;
        EXPECT_EQ(line.bottom - line.top, 23) << i;
        EXPECT_EQ(label.top, line.top) << "label " << i << " level with its line";
        EXPECT_LE(label.right, line.left) << "label " << i << " left of its line";
        EXPECT_GE(label.left, 0) << i;
        above = line;
    }
    EXPECT_LE(above.bottom, client.bottom);
}

// Esc, and only Esc, is the accelerator; it sends the close command.
TEST(Resources, EscapeIsTheOneAccelerator) {
    HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDA_KEYS));
    ASSERT_NE(keys, nullptr);
    ACCEL entries[4] = {};
    ASSERT_EQ(CopyAcceleratorTableA(keys, entries, 4), 1);
    EXPECT_EQ(entries[0].key, VK_ESCAPE);
    EXPECT_EQ(entries[0].cmd, IDM_CLOSE);
    EXPECT_EQ(entries[0].fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT), FVIRTKEY);
    DestroyAcceleratorTable(keys);
}

// The skin and the icons, as the shell and the dialog take them.
TEST(Resources, SkinBitmapFormat) {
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

TEST(Resources, IconGroupOfThreeImages) {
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

// "1.0.0.1" as the properties show it, "1, 0, 0, 1", and as the two words
// of the fixed block.
std::string commaForm(std::string dotted) {
    for (size_t at = dotted.find('.'); at != std::string::npos; at = dotted.find('.', at))
        dotted.replace(at, 1, ", ");
    return dotted;
}

} // namespace

// What the file's properties show: the project's version, in Russian.
TEST(Resources, VersionBlockCarriesTheProjectVersion) {
    char file[MAX_PATH];
    GetModuleFileNameA(nullptr, file, sizeof file);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(file, 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    unsigned parts[4] = {};
    ASSERT_EQ(std::sscanf(CALC_VERSION, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]),
              4);
    EXPECT_EQ(fixed->dwFileVersionMS, parts[0] << 16 | parts[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, parts[2] << 16 | parts[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u); // no debug or pre-release build
    const std::pair<const char*, std::string> strings[] = {
        {"FileDescription", "Calculator"},
        {"FileVersion", commaForm(CALC_VERSION)},
        {"InternalName", "Calc"},
        {"OriginalFilename", "Calc.exe"},
        {"ProductVersion", commaForm(CALC_VERSION)},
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
