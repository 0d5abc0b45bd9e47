// The settings store over the registry key shared with the recorders.
#include "settings/settings_store.h"

#include <windows.h>

#include <cstring>

#include "journal/recorders.h"

const char SettingsKeyPath[] = "SOFTWARE\\Quiet Lantern\\Undo";

void LoadSettings(Settings& settings)
{
    std::memset(&settings, 0, sizeof settings);
    HKEY key;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key) != ERROR_SUCCESS) return;
    char* base = reinterpret_cast<char*>(&settings);
    for (unsigned i = 0; i < SettingValueCount; ++i) {
        const SettingValue& v = SettingValues[i];
        // Read into a scratch buffer of the field's width: a value that does not fit
        // is refused by the registry and leaves the field empty, never its neighbours
        // touched. A text that fills the field exactly without a terminator is cut by one.
        char buffer[2048] = {};
        DWORD size = v.Width;
        if (RegQueryValueExA(key, v.Name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
            continue;
        if (v.IsText) buffer[v.Width - 1] = 0;
        std::memcpy(base + v.Offset, buffer, v.Width);
    }
    RegCloseKey(key);
}

void SaveSettings(const Settings& settings)
{
    HKEY key;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key) == ERROR_SUCCESS) {
        const char* base = reinterpret_cast<const char*>(&settings);
        for (unsigned i = 0; i < SettingValueCount; ++i) {
            const SettingValue& v = SettingValues[i];
            if (!v.Written) continue;
            const char* field = base + v.Offset;
            if (v.IsText) {
                DWORD len = DWORD(strnlen(field, v.Width - 1));
                std::string text(field, len);   // always terminated, even from a full field
                RegSetValueExA(key, v.Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), len + 1);
            } else {
                RegSetValueExA(key, v.Name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(field), 4);
            }
        }
        RegCloseKey(key);
    }
    StopRecording();
    StartRecording(0);
}

void ApplyPendingBinPath()
{
    Settings s;
    LoadSettings(s);
    if (s.UndoBinPathNew[0]) {
        std::memcpy(s.UndoBinPath, s.UndoBinPathNew, sizeof s.UndoBinPath);
        std::memset(s.UndoBinPathNew, 0, sizeof s.UndoBinPathNew);
    }
    SaveSettings(s);
}
