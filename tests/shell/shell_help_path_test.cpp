// Tests of the help path against its model.
#include "shell/help_path.h"
#include "verification/models/help_path_model.h"

#include <gtest/gtest.h>

#include <string>

using namespace calc;

namespace {

// Checks the functions that turn a program's command line into the path of its help file. One
// table of command lines drives three tests: getExeDirectory followed by appendFileName on the
// same buffer, the string model, and buildHelpPath in a single call, so the three ways must agree.
// The other tests work at the edges: the longest path that fits, buffers too small or
// unterminated, and wide text. The rows with arguments show that the cut falls at the last
// backslash, even one inside an argument.
struct PathCase {
    const char* commandLine;
    const char* directory; // what getExeDirectory writes
    const char* helpPath;  // with "Calc.htm" appended
};

// Quotes, missing directories, and arguments that the searches run over.
const PathCase pathCases[] = {
    {R"(D:\Tools\app.exe)", R"(D:\Tools\)", R"(D:\Tools\Calc.htm)"},
    {R"("D:\Program Files\Tools\app.exe")", R"("D:\Program Files\Tools\")",
     R"("D:\Program Files\Tools\Calc.htm")"},
    {"app.exe", "", "Calc.htm"},
    {R"("app.exe")", R"(")", "Calc.htm"},
    {"", "", "Calc.htm"},
    {R"(")", R"(")", "Calc.htm"},
    {R"("D:\a\app.exe)", R"(")", "Calc.htm"},
    {R"(C:\x\app.exe D:\y\z)", R"(C:\x\app.exe D:\y\)", R"(C:\x\app.exe D:\y\Calc.htm)"},
    {R"("C:\x\app.exe" -o "D:\q\r")", R"("C:\x\app.exe" -o "D:\q\")",
     R"("C:\x\app.exe" -o "D:\q\Calc.htm")"},
    {R"("C:\x\app.exe" -o)", R"("C:\x\")", R"("C:\x\Calc.htm")"},
    {R"(\app.exe)", R"(\)", R"(\Calc.htm)"},
    {R"("\")", R"("\")", R"("\Calc.htm")"},
};

} // namespace

TEST(HelpPath, DirectoryAndFileNameFromTheCommandLine) {
    for (const PathCase& c : pathCases) {
        char buffer[helpPathSize];
        const int length = getExeDirectory(c.commandLine, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.directory) << c.commandLine;
        EXPECT_EQ(length, static_cast<int>(std::string(c.directory).size())) << c.commandLine;
        // Works in place on what the first call left, so the two must run in this order. The
        // result is the new total: 9 characters plus 8 for Calc.htm make 17. A directory that is a
        // lone quote gives way to the bare name.
        const int total = appendFileName(buffer, sizeof buffer, helpFileName);
        EXPECT_STREQ(buffer, c.helpPath) << c.commandLine;
        EXPECT_EQ(total, static_cast<int>(std::string(c.helpPath).size())) << c.commandLine;
    }
}

// The same table through the rules' model, on unbounded strings.
TEST(HelpPath, ModelGivesTheSameTable) {
    for (const PathCase& c : pathCases) {
        std::string directory = model::exeDirectory(c.commandLine);
        EXPECT_EQ(directory, c.directory) << c.commandLine;
        EXPECT_EQ(model::withFileName(directory, helpFileName), c.helpPath) << c.commandLine;
    }
}

TEST(HelpPath, BuildHelpPathMatchesTheTwoSteps) {
    for (const PathCase& c : pathCases) {
        char buffer[helpPathSize];
        // A refusal ends the test here, before the buffer is compared.
        ASSERT_TRUE(buildHelpPath(c.commandLine, helpFileName, buffer, sizeof buffer));
        EXPECT_STREQ(buffer, c.helpPath) << c.commandLine;
    }
}

// A directory of `n` letters gives a path of n + 12 characters unquoted and
// n + 14 quoted; the 256-byte buffer holds 255 of them.
TEST(HelpPath, LongestPathThatFitsAndTheFirstThatDoesNot) {
    struct Case {
        bool quoted;
        std::size_t letters;
        bool fits;
    };
    const Case cases[] = {
        {false, 243, true}, {false, 244, false}, {true, 241, true}, {true, 242, false}};
    for (const Case& c : cases) {
        // The 12 fixed characters are three for the drive, one for the closing backslash and eight
        // for Calc.htm. With 244 letters the directory alone, 248 characters, would still fit, so
        // it is the file name that overflows.
        const std::string dir = "C:\\" + std::string(c.letters, 'a') + "\\";
        const std::string cmd = c.quoted ? "\"" + dir + "app.exe\"" : dir + "app.exe";
        const std::string expected = c.quoted ? "\"" + dir + "Calc.htm\"" : dir + "Calc.htm";
        char buffer[helpPathSize + 1];
        buffer[helpPathSize] = 'G'; // guard byte just past the buffer
        EXPECT_EQ(buildHelpPath(cmd, helpFileName, buffer, helpPathSize), c.fits) << cmd;
        // A path that does not fit leaves an empty string, not a shortened path that could name
        // another file.
        EXPECT_EQ(std::string(buffer), c.fits ? expected : "") << cmd;
        EXPECT_EQ(buffer[helpPathSize], 'G');
    }
}

TEST(HelpPath, DirectoryTooLongForTheBufferLeavesItEmpty) {
    const std::string cmd = "C:\\" + std::string(100000, 'd') + "\\app.exe";
    char buffer[helpPathSize];
    // Failure is -1, which cannot be mistaken for the length 0 of an empty directory.
    EXPECT_EQ(getExeDirectory(cmd, buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
}

TEST(HelpPath, SmallBuffers) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(getExeDirectory("C:\\app.exe", buffer, 0), -1);
    EXPECT_EQ(buffer[0], 'x'); // no room even for the terminator: nothing written
    // An exact fit: three characters and the terminator fill the four places.
    EXPECT_EQ(getExeDirectory("C:\\app.exe", buffer, 4), 3);
    EXPECT_STREQ(buffer, "C:\\");
    // One more character would need a fifth place, so the append fails and also clears the
    // directory that was there.
    EXPECT_EQ(appendFileName(buffer, 4, "a"), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(appendFileName(buffer, 0, "a"), -1);
}

TEST(HelpPath, UnterminatedBufferIsRefused) {
    char buffer[3] = {'"', 'a', 'b'};
    // No terminator lies within the three bytes, so the end of the directory cannot be found
    // inside the given size. The call must fail and still leave a valid empty string.
    EXPECT_EQ(appendFileName(buffer, sizeof buffer, "n"), -1);
    EXPECT_EQ(buffer[0], '\0');
}

// The window builds the path from its wide command line, with the same
// rules whatever the characters around the backslashes and quotes.
TEST(HelpPath, WideCommandLinesOutsideAnyCodePage) {
    const struct {
        const wchar_t* commandLine;
        const wchar_t* helpPath;
    } cases[] = {
        {L"C:\\Справка 帮助 café\\Calc.exe", L"C:\\Справка 帮助 café\\Calc.htm"},
        {L"\"C:\\Программы\\😀\\Calc.exe\" -x", L"\"C:\\Программы\\😀\\Calc.htm\""},
        {L"Calc.exe é\\ü", L"Calc.exe é\\Calc.htm"},
    };
    for (const auto& c : cases) {
        wchar_t buffer[helpPathSize];
        ASSERT_TRUE(buildHelpPath(c.commandLine, helpFileName, buffer, helpPathSize));
        EXPECT_EQ(std::wstring(buffer), c.helpPath);
    }
    wchar_t buffer[helpPathSize];
    // 300 letters already exceed the 256 places, so the wide form must refuse and clear the buffer
    // as the narrow one does.
    const std::wstring tooLong = L"C:\\" + std::wstring(300, L'ж') + L"\\Calc.exe";
    EXPECT_FALSE(buildHelpPath(tooLong, helpFileName, buffer, helpPathSize));
    EXPECT_EQ(std::wstring(buffer), L"");
}
