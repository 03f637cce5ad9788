// The program's entry: the window, then the loop until the window closes.
#include "shell/shell.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    if (!startCalculator(hInstance)) return 1;
    runMessageLoop();
    return 0;
}
