// The program's entry: the window, then the loop until the window closes.
#include "shell.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    startCalculator(hInstance);
    runMessageLoop();
    return 0;
}
