// The Settings record: every value of the program's registry key, at its fixed width.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct Settings {
    uint32_t LoadAtStartup;
    int32_t UndoMenuSize;
    uint32_t UndoBinSize;
    char UndoBinPath[260];
    char UndoBinPathNew[260];
    uint32_t IgnoreGraphics;
    char szIgnoreGraphics[260];
    uint32_t IgnoreArchives;
    char szIgnoreArchives[260];
    uint32_t IgnoreBackups;
    char szIgnoreBackups[260];
    uint32_t IgnoreTemp;
    char szIgnoreTemp[260];
    uint32_t IgnoreLinks;
    char szIgnoreLinks[260];
    uint32_t IgnoreUser;
    char szIgnoreUser[260];
    uint32_t IgnoreRecycleBin;
    uint32_t EnableDriver;
    char szFileExts[260];
    char szSettingExts[260];
    char szDownloadModules[2048];
    uint32_t LargeFileSize;
    uint32_t IgnoreEMail;
    char szEMail[1024];
    uint32_t IgnoreNews;
    char szNews[1024];
    char szPermaDelExts[260];
    char szIgnorePaths[2048];
};
#pragma pack(pop)

// One registry value of the key, in the order the values are read and written.
struct SettingValue {
    const char* Name;
    bool IsText;         // REG_SZ, else REG_DWORD
    unsigned Offset;     // of its field in Settings
    unsigned Width;      // the field width, which is also the read buffer
    bool Written;        // false only for szDownloadModules, which the installer provides
};

// The values of the key in their fixed order.
extern const SettingValue SettingValues[];
extern const unsigned SettingValueCount;

// Where the undo bin keeps a file: "<UndoBinPath>\<name>".
// (Texts here are 8-bit; the bin path is at most 259 bytes.)
#include <string>
std::string UndoBinFile(const Settings& s, const char* name);
