#pragma once
// What the parts of the Windows program share: the dialog's handles, and
// the entry points of the message loop, the dialog, the labels, the
// settings and the help launcher. Everything else is kept by the one file
// that uses it. Everything runs on the one GUI thread.

#include <windows.h>

#include <cstdint>

#include "shell/help_path.h"

constexpr int resultLineCount = 5;

// The dialog's windows and the GDI objects it made: one object, which the
// dialog fills at its initialisation and frees and empties when it closes.
struct DialogHandles {
    HINSTANCE module = nullptr; // the program, whose resources the dialog loads
    HWND dialog = nullptr;
    HWND inputLine = nullptr;
    HWND resultLines[resultLineCount] = {}; // Dec, Hex, Oct, Bin, Exp
    HFONT font = nullptr;                   // the edits' font, also the labels'
    HBITMAP skin = nullptr;                 // the picture under the whole client area
};
const DialogHandles& dialogHandles();

// Registers "_static", creates and shows the dialog, loads the accelerators.
// False when the dialog could not be made (no display, say): there is then
// no window to close, and a loop would wait for ever.
bool startCalculator(HINSTANCE instance);
// Applies the loop's own key rules to one retrieved message, then passes it
// on unless a rule swallows it.
void handleLoopMessage(MSG& msg);
// Pumps until the quit message.
void runMessageLoop();

// The main dialog; its creation parameter is the program's instance.
LRESULT CALLBACK mainDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog's command handler: Esc closes, a change of the input line
// recalculates the five result lines.
void onCommand(HWND dialog, int id, HWND control, int notification);

// The shadow label class "_static".
LRESULT CALLBACK shadowLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The settings under HKEY_CURRENT_USER, open from openSettings to closeSettings.
int openSettings();
int32_t readSetting(const char* name);
int writeSetting(const char* name, int32_t value);
void closeSettings();

// F1: the help page beside the program.
void openHelp();
