// The per-user settings: the window position and an options word, plus the
// version and product name recorded at every start.
#include "shell/shell.h"

namespace {

HKEY settingsKey = nullptr; // open from dialog initialisation to close

constexpr const char* settingsPath = "Software\\Brevandolix\\Calculator";
constexpr char versionText[] = "2.0";
constexpr char productText[] = "Calculator by Brevandolix";

// Stores a text with its terminator.
void writeText(const char* name, const char* text, DWORD bytes) {
    RegSetValueExA(settingsKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
}

} // namespace

// Opens or creates the key; "Options" is created as 0 only when missing.
int openSettings() {
    DWORD disposition = 0;
    RegCreateKeyExA(HKEY_CURRENT_USER, settingsPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                    KEY_ALL_ACCESS, nullptr, &settingsKey, &disposition);
    DWORD size = 4;
    if (RegQueryValueExA(settingsKey, "Options", nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        writeSetting("Options", 0);
    writeText("Version", versionText, sizeof versionText);
    writeText("Product Name", productText, sizeof productText);
    return 1;
}

// Up to 4 bytes of the value's data, little-endian, whatever its type. A
// value that cannot be read, longer ones included, reads as 0: the system
// leaves the buffer undefined for them.
int32_t readSetting(const char* name) {
    uint32_t result = 0;
    DWORD size = sizeof result;
    if (RegQueryValueExA(settingsKey, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&result),
                         &size) != ERROR_SUCCESS)
        result = 0;
    return static_cast<int32_t>(result);
}

int writeSetting(const char* name, int32_t value) {
    RegSetValueExA(settingsKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
    return 1;
}

void closeSettings() {
    RegCloseKey(settingsKey);
    settingsKey = nullptr;
}
