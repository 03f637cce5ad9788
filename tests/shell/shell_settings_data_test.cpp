// The settings store on registry values of every type and of 0, 3, 4 and 8
// bytes: at most four bytes read as a little-endian number, anything longer
// as 0, and an existing "Options" of any kind left alone at start.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shell/shell.h"
#include "tests/shell/shell_fixture.h"

namespace {

const DWORD everyType[] = {
    REG_NONE,
    REG_SZ,
    REG_EXPAND_SZ,
    REG_BINARY,
    REG_DWORD,
    REG_DWORD_BIG_ENDIAN,
    REG_LINK,
    REG_MULTI_SZ,
    REG_RESOURCE_LIST,
    REG_FULL_RESOURCE_DESCRIPTOR,
    REG_RESOURCE_REQUIREMENTS_LIST,
    REG_QWORD,
    0x4711, // no type Windows knows
};

bool isStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

class SettingsData : public ::testing::Test {
  protected:
    void SetUp() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Brevandolix");
        openSettings();
    }
    void TearDown() override {
        closeSettings();
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Brevandolix");
    }
    // The first `size` bytes of `data`. The "A" call stores a string type one
    // byte longer when the byte after the data is zero (it takes it for the
    // terminator), so `data` must go on beyond `size` with a non-zero byte.
    void write(const char* name, DWORD type, const char* data, size_t size) {
        shelltest::writeValue(name, type, data, static_cast<DWORD>(size));
    }
    // Type and bytes of a value as the registry holds it.
    bool stored(const char* name, DWORD& type, std::string& data) {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, shelltest::settingsPath, 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        char buffer[64];
        DWORD size = sizeof buffer;
        const bool found =
            RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
            ERROR_SUCCESS;
        RegCloseKey(key);
        if (found) data.assign(buffer, size);
        return found;
    }
};

// ASCII digits, so that the "A" calls hand string types back unchanged, and
// more of them than any case writes.
constexpr char digits[] = "123456789";

// The first bytes as readSetting must see them, low byte first.
uint32_t littleEndian(const std::string& bytes) {
    uint32_t v = 0;
    for (size_t i = bytes.size(); i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(bytes[i]);
    return v;
}

} // namespace

TEST_F(SettingsData, EveryTypeAndSize) {
    for (DWORD type : everyType)
        for (size_t size : {0u, 3u, 4u, 8u}) {
            write("CoorX1", type, digits, size);
            const uint32_t expected = size <= 4 ? littleEndian(std::string(digits, size)) : 0;
            EXPECT_EQ(static_cast<uint32_t>(readSetting("CoorX1")), expected)
                << "type " << type << ", " << size << " bytes";
        }
}

TEST_F(SettingsData, BinaryTypesKeepEveryBitOfTheirBytes) {
    const char bytes[] = "\x81\xFF\x00\x80";
    for (DWORD type : everyType) {
        if (isStringType(type)) continue;
        write("CoorY1", type, bytes, 4);
        EXPECT_EQ(readSetting("CoorY1"), static_cast<int32_t>(0x8000FF81)) << "type " << type;
        write("CoorY1", type, bytes, 3);
        EXPECT_EQ(readSetting("CoorY1"), 0x00FF81) << "type " << type;
    }
}

TEST_F(SettingsData, MissingValuesAndAClosedKeyReadAsZero) {
    EXPECT_EQ(readSetting("CoorX1"), 0);
    write("CoorX1", REG_DWORD, "\x05\x00\x00\x00", 4);
    closeSettings();
    EXPECT_EQ(readSetting("CoorX1"), 0);
    EXPECT_EQ(writeSetting("CoorX1", 7), 1); // fails quietly
    openSettings();
    EXPECT_EQ(readSetting("CoorX1"), 5);
}

TEST_F(SettingsData, AnOptionsValueOfAnyKindIsLeftAloneAtStart) {
    for (DWORD type : everyType)
        for (size_t size : {0u, 3u, 4u, 8u}) {
            write("Options", type, digits, size);
            DWORD typeBefore = 0, typeAfter = 0;
            std::string before, after;
            ASSERT_TRUE(stored("Options", typeBefore, before));
            closeSettings();
            openSettings();
            ASSERT_TRUE(stored("Options", typeAfter, after));
            EXPECT_EQ(typeAfter, typeBefore) << "type " << type << ", " << size << " bytes";
            EXPECT_EQ(after, before) << "type " << type << ", " << size << " bytes";
        }
}
