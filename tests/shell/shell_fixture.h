#pragma once
// The real dialog inside the test process: started as WinMain starts it,
// driven through the program's own loop function, closed at the end.

#include <gtest/gtest.h>

#include <string>

#include "resources/resource_ids.h"
#include "shell/shell.h"

namespace shelltest {

constexpr const char* settingsPath = "Software\\Brevandolix\\Calculator";

// Handles every queued message as the program's loop does; true once the
// quit message was seen.
bool pump();
// Pumps for `ms` milliseconds, waiting for input in between.
bool pumpFor(int ms);

// The window text as the window holds it, in UTF-16 (WM_GETTEXT of the
// wide call), whatever the system's code page.
std::u16string wideTextOf(HWND window);
std::u16string wideLineText(int index); // 0 Dec .. 4 Exp
// The same converted to Windows-1251 bytes by the program's table, to
// compare with the program's texts.
std::string textOf(HWND window);
std::string inputText();
std::string lineText(int index);
// Sets a window text given as Windows-1251 bytes through the wide call.
void setText(HWND window, const std::string& cp1251);

// A key-down and key-up posted to the focused window, then pumped.
void pressKey(UINT key);
// One WM_CHAR per UTF-16 unit to the input line, pumped after each; the
// first form takes Windows-1251 bytes.
void typeText(const std::string& text);
void typeWide(const std::u16string& text);
int focusedId();

// Settings of the current user.
void deleteSettings();
bool readDword(const char* name, DWORD& value);
bool readString(const char* name, std::string& value);
void writeValue(const char* name, DWORD type, const void* data, DWORD size);

RECT windowRect();

// The open dialog's windows (null while it is closed).
inline HWND mainDialog() {
    return dialogHandles().dialog;
}
inline HWND inputLine() {
    return dialogHandles().inputLine;
}
inline HWND resultLine(int index) {
    return dialogHandles().resultLines[index];
}

class Calculator : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program as WinMain does, with the settings as they are.
    void start();
    // Closes through WM_CLOSE and pumps until the quit message.
    void close();
    bool quitSeen = false;
};

} // namespace shelltest
