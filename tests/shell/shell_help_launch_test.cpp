// F1 with command lines longer than the help path's 256 bytes, quoted and
// not: a path that fits is opened whole, one that does not is never opened
// cut short, and the relative fallback is tried instead. The program's own
// openHelp runs in a probe started with each command line; the shell's
// association for .htm points at a recorder for the duration.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string root = "C:\\hh";
const std::string logFile = root + "\\opened.log";
const std::string pathFile = root + "\\path.bin";
const std::string workDir = root + "\\work";   // holds the fallback Calc.Htm
const std::string emptyDir = root + "\\empty"; // holds nothing
constexpr const char* classesKey = "htmlfile\\shell\\open\\command";

// The shell looks associations up in the merged classes root; Wine does not
// merge the user's own classes into it, so the test changes the root itself
// and puts the old values back afterwards.
std::string classesValue(const char* key) {
    char value[MAX_PATH * 2] = {};
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key, value, &size) != ERROR_SUCCESS) return "";
    return value;
}

void setClassesValue(const char* key, const std::string& value) {
    RegSetValueA(HKEY_CLASSES_ROOT, key, REG_SZ, value.c_str(), static_cast<DWORD>(value.size()));
}

std::string besideThisTest(const char* name) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self);
    return dir.substr(0, dir.rfind('\\') + 1) + name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A directory with a help file in it.
void makeHelpDirectory(const std::string& dir) {
    CreateDirectoryA(dir.c_str(), nullptr);
    writeFile(dir + "\\Calc.htm", "<html></html>");
}

std::string name(size_t length) {
    return std::string(length, 'a');
}

// File names compare without regard to case, as the file system does.
bool mentions(const std::string& text, const std::string& path) {
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return s;
    };
    return lower(text).find(lower(path)) != std::string::npos;
}

struct Launch {
    std::string helpPath; // what openHelp built
    std::string opened;   // what the recorder was started with, "" when nothing
};

class HelpLauncher : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA(emptyDir.c_str(), nullptr);
        CreateDirectoryA(workDir.c_str(), nullptr);
        writeFile(workDir + "\\Calc.Htm", "<html></html>");
        for (size_t n : {238u, 239u, 240u, 241u})
            makeHelpDirectory(root + "\\" + name(n));
        makeHelpDirectory(root + "\\short");
        savedCommand = classesValue(classesKey);
        savedExtension = classesValue(".htm");
        const std::string command =
            std::string("\"") + besideThisTest("shell_help_recorder.exe") + "\" \"%1\"";
        setClassesValue(classesKey, command);
        setClassesValue(".htm", "htmlfile");
        SetEnvironmentVariableA("CALC_HELP_LOG", logFile.c_str());
        SetEnvironmentVariableA("CALC_HELP_PATH", pathFile.c_str());
    }
    static void TearDownTestSuite() {
        setClassesValue(classesKey, savedCommand);
        setClassesValue(".htm", savedExtension);
    }
    static std::string savedCommand, savedExtension;

    // Starts the probe with `commandLine` in `cwd` and waits for what it opens.
    Launch run(const std::string& commandLine, bool opensSomething,
               const std::string& cwd = workDir) {
        DeleteFileA(logFile.c_str());
        DeleteFileA(pathFile.c_str());
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        const std::string probe = besideThisTest("shell_help_probe.exe");
        EXPECT_TRUE(CreateProcessA(probe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   cwd.c_str(), &startup, &process));
        WaitForSingleObject(process.hProcess, 20000);
        DWORD status = 99;
        GetExitCodeProcess(process.hProcess, &status);
        EXPECT_EQ(status, 0u) << "the probe's exit status (3: no terminator in the buffer)";
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        Launch launch{readFile(pathFile), ""};
        for (int waited = 0; waited < (opensSomething ? 10000 : 1500) && launch.opened.empty();
             waited += 50) {
            Sleep(50);
            launch.opened = readFile(logFile);
        }
        return launch;
    }
};

std::string HelpLauncher::savedCommand, HelpLauncher::savedExtension;

struct HelpCase {
    std::string commandLine;
    std::string helpPath; // "" when it does not fit
    std::string opened;   // the file the shell was asked for
};

} // namespace

// 255 characters fit the buffer with its terminator; 256 do not.
TEST_F(HelpLauncher, PathsAtTheBufferSize) {
    const std::string fallback = workDir + "\\Calc.Htm";
    const HelpCase cases[] = {
        {root + "\\" + name(240) + "\\app.exe", root + "\\" + name(240) + "\\Calc.htm",
         root + "\\" + name(240) + "\\Calc.htm"},
        {root + "\\" + name(241) + "\\app.exe", "", fallback},
        {"\"" + root + "\\" + name(238) + "\\app.exe\"",
         "\"" + root + "\\" + name(238) + "\\Calc.htm\"", root + "\\" + name(238) + "\\Calc.htm"},
        {"\"" + root + "\\" + name(239) + "\\app.exe\"", "", fallback},
    };
    for (const HelpCase& c : cases) {
        Launch launch = run(c.commandLine, true);
        EXPECT_EQ(launch.helpPath, c.helpPath) << c.commandLine.size() << " characters";
        EXPECT_TRUE(mentions(launch.opened, c.opened))
            << c.commandLine.size() << " characters opened " << launch.opened;
        EXPECT_EQ(launch.opened.find(name(241)), std::string::npos) << "a cut path was opened";
    }
}

// Arguments take part in the searches for the last quote and backslash.
TEST_F(HelpLauncher, LongArgumentsQuotedAndNot) {
    const std::string shortDir = root + "\\short\\";
    const std::string fallback = workDir + "\\Calc.Htm";
    const HelpCase cases[] = {
        {shortDir + "app.exe " + std::string(32000, 'e'), shortDir + "Calc.htm",
         shortDir + "Calc.htm"},
        {shortDir + "app.exe " + std::string(32000, 'e') + "\\z", "", fallback},
        {"\"" + shortDir + "app.exe\" " + std::string(32000, 'e'), "\"" + shortDir + "Calc.htm\"",
         shortDir + "Calc.htm"},
        {"\"" + shortDir + "app.exe\" \"D:\\" + std::string(300, 'd') + "\\y\"", "", fallback},
        {"\"" + shortDir + "app.exe\" \"" + std::string(32000, '\\') + "\"", "", fallback},
        {std::string(32000, '"'), "Calc.htm", fallback},
    };
    for (const HelpCase& c : cases) {
        Launch launch = run(c.commandLine, true);
        EXPECT_EQ(launch.helpPath, c.helpPath) << c.commandLine.substr(0, 60);
        EXPECT_TRUE(mentions(launch.opened, c.opened))
            << c.commandLine.substr(0, 60) << " opened " << launch.opened;
    }
}

TEST_F(HelpLauncher, NothingOpensWithoutAnyHelpFile) {
    Launch launch = run(root + "\\none\\" + std::string(300, 'n') + "\\app.exe", false, emptyDir);
    EXPECT_EQ(launch.helpPath, "");
    EXPECT_EQ(launch.opened, "");
}
