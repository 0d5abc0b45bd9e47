// The table of the settings key's values.
#include "settings/settings.h"

#include <cstddef>
#include <cstring>

// The registry value name is the member's own name. The width is the field's full size, terminator
// included.
#define TEXT_VALUE(f) {#f, true, offsetof(Settings, f), sizeof(Settings::f), true}
// The width of 4 matches the 32-bit integer fields.
#define DWORD_VALUE(f) {#f, false, offsetof(Settings, f), 4, true}

// The entries follow the registry order, not the struct layout; each offset ties an entry to its
// field.
const SettingValue SettingValues[] = {
    TEXT_VALUE(UndoBinPath),
    TEXT_VALUE(UndoBinPathNew),
    DWORD_VALUE(LoadAtStartup),
    DWORD_VALUE(UndoBinSize),
    DWORD_VALUE(UndoMenuSize),
    DWORD_VALUE(IgnoreGraphics),
    TEXT_VALUE(szIgnoreGraphics),
    DWORD_VALUE(IgnoreArchives),
    TEXT_VALUE(szIgnoreArchives),
    DWORD_VALUE(IgnoreBackups),
    TEXT_VALUE(szIgnoreBackups),
    DWORD_VALUE(IgnoreTemp),
    TEXT_VALUE(szIgnoreTemp),
    DWORD_VALUE(IgnoreLinks),
    TEXT_VALUE(szIgnoreLinks),
    DWORD_VALUE(IgnoreUser),
    TEXT_VALUE(szIgnoreUser),
    DWORD_VALUE(IgnoreRecycleBin),
    DWORD_VALUE(EnableDriver),
    TEXT_VALUE(szFileExts),
    TEXT_VALUE(szSettingExts),
    DWORD_VALUE(IgnoreEMail),
    DWORD_VALUE(IgnoreNews),
    DWORD_VALUE(LargeFileSize),
    TEXT_VALUE(szEMail),
    TEXT_VALUE(szNews),
    TEXT_VALUE(szPermaDelExts),
    TEXT_VALUE(szIgnorePaths),
    {"szDownloadModules", true, offsetof(Settings, szDownloadModules), sizeof(Settings::szDownloadModules), false},
};
// Derived from the array, so adding an entry updates the count.
const unsigned SettingValueCount = sizeof SettingValues / sizeof SettingValues[0];

std::string UndoBinFile(const Settings& s, const char* name)
{
    // Reads at most 260 bytes, stopping at the first NUL. For example, "C:\Bin" with name "a.dat"
    // gives "C:\Bin\a.dat".
    std::string path(s.UndoBinPath, strnlen(s.UndoBinPath, sizeof s.UndoBinPath));
    path += '\\';
    path += name;
    return path;
}
