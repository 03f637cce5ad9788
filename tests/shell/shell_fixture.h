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

// The window text through the "A" call, as Windows-1251 bytes.
std::string textOf(HWND window);
std::string inputText();
std::string lineText(int index); // 0 Dec .. 4 Exp

// A key-down and key-up posted to the focused window, then pumped.
void pressKey(UINT key);
// One WM_CHAR per byte to the input line, pumped after each.
void typeText(const std::string& text);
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
