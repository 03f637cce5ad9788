// The settings under HKEY_CURRENT_USER through starts and closes of the
// dialog in this process.
#include "tests/shell/shell_fixture.h"

#include <string>

using namespace shelltest;

namespace {

class Settings : public Calculator {};

DWORD dwordOf(const char* name) {
    DWORD value = 0xDEADBEEF;
    EXPECT_TRUE(readDword(name, value)) << name << " is no 4-byte REG_DWORD";
    return value;
}

} // namespace

TEST_F(Settings, FirstStartCreatesTheKey) {
    EXPECT_EQ(dwordOf("Options"), 0u);
    std::string version, product;
    ASSERT_TRUE(readString("Version", version));
    EXPECT_EQ(version, std::string("2.0", 4));
    ASSERT_TRUE(readString("Product Name", product));
    EXPECT_EQ(product, std::string("Calculator by Brevandolix", 26));
    DWORD ignored;
    EXPECT_FALSE(readDword("CoorX1", ignored)); // written only at close
    EXPECT_EQ(windowRect().left, 0);
    EXPECT_EQ(windowRect().top, 0);
}

TEST_F(Settings, CloseWritesPositionAndOptionsAndTheNextStartRestores) {
    SetWindowPos(mainDialog(), nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    close();
    EXPECT_EQ(dwordOf("CoorX1"), 123u);
    EXPECT_EQ(dwordOf("CoorY1"), 45u);
    EXPECT_EQ(dwordOf("Options"), 0u);
    start();
    EXPECT_EQ(windowRect().left, 123);
    EXPECT_EQ(windowRect().top, 45);
}

TEST_F(Settings, NegativePositionsRoundTrip) {
    SetWindowPos(mainDialog(), nullptr, -300, -20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    close();
    EXPECT_EQ(static_cast<int32_t>(dwordOf("CoorX1")), -300);
    EXPECT_EQ(static_cast<int32_t>(dwordOf("CoorY1")), -20);
    start();
    EXPECT_EQ(windowRect().left, -300);
    EXPECT_EQ(windowRect().top, -20);
}

TEST_F(Settings, CloseWhileMinimisedStoresTheNormalPosition) {
    SetWindowPos(mainDialog(), nullptr, 210, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(mainDialog(), SW_MINIMIZE);
    pump();
    ASSERT_TRUE(IsIconic(mainDialog()));
    close();
    EXPECT_EQ(dwordOf("CoorX1"), 210u);
    EXPECT_EQ(dwordOf("CoorY1"), 150u);
}

TEST_F(Settings, OptionsWordIsCarriedThrough) {
    close();
    const DWORD options = 0x12345678;
    writeValue("Options", REG_DWORD, &options, 4);
    start();
    close();
    EXPECT_EQ(dwordOf("Options"), 0x12345678u);
}

// Whatever the type, up to 4 bytes read little-endian; anything longer
// reads as 0. At close the word read goes back as a REG_DWORD.
TEST_F(Settings, OptionsOfAnotherType) {
    struct Case {
        DWORD type;
        std::string data;
        uint32_t word;
    };
    const Case cases[] = {
        {REG_SZ, std::string("ab", 3), 0x00006261},
        {REG_BINARY, std::string("\x01\x02\x03\x04", 4), 0x04030201},
        {REG_BINARY, std::string("\x7F", 1), 0x7F},
        {REG_SZ, std::string("a longer text", 14), 0},
        {REG_BINARY, std::string("\x01\x02\x03\x04\x05", 5), 0},
        {REG_BINARY, std::string(), 0},
    };
    for (const Case& c : cases) {
        close();
        writeValue("Options", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        start();
        std::string stored;
        EXPECT_EQ(readString("Options", stored), c.type == REG_SZ) << "left alone at start";
        close();
        EXPECT_EQ(dwordOf("Options"), c.word) << c.data;
        start();
    }
}

TEST_F(Settings, PositionOfAnotherTypeReadsItsFirstBytesOrZero) {
    close();
    writeValue("CoorX1", REG_SZ, "P", 2);             // 0x50
    writeValue("CoorY1", REG_SZ, "far too long", 13); // longer than 4 bytes
    start();
    EXPECT_EQ(windowRect().left, 0x50);
    EXPECT_EQ(windowRect().top, 0);
}

TEST_F(Settings, VersionAndProductAreRewrittenAtEveryStart) {
    close();
    writeValue("Version", REG_SZ, "0.1", 4);
    writeValue("Product Name", REG_DWORD, "\0\0\0\0", 4);
    start();
    std::string version, product;
    ASSERT_TRUE(readString("Version", version));
    EXPECT_EQ(version, std::string("2.0", 4));
    ASSERT_TRUE(readString("Product Name", product));
    EXPECT_EQ(product, std::string("Calculator by Brevandolix", 26));
}
