// The settings store against the real (Wine) registry.
#include <gtest/gtest.h>

#include <cstring>

#include "settings/settings_store.h"
#include "support.h"

namespace {

// Each test starts from a freshly installed settings key, with the Undo Bin pointing at this
// test's folder. The key is removed afterwards.
class SettingsStore : public testing::Test {
protected:
    TempFolder bin{"settings"};
    void SetUp() override { ASSERT_TRUE(InstallTestSettings(bin.Path())); }
    void TearDown() override { RemoveTestSettings(); }

    // Writes a REG_SZ straight into the settings key, NUL included, without going through the
    // store.
    static void SetText(const char* name, const std::string& text)
    {
        HKEY key;
        ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key), ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
        RegCloseKey(key);
    }
    // Reads a text value directly. "<missing>" stands for a value that is absent.
    static std::string GetText(const char* name)
    {
        char buffer[4096] = {};
        DWORD size = sizeof buffer;
        HKEY key;
        RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key);
        LONG rc = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? std::string(buffer) : std::string("<missing>");
    }
};

TEST_F(SettingsStore, RoundTripKeepsEveryWrittenValue)
{
    Settings s;
    LoadSettings(s);
    EXPECT_STREQ(s.UndoBinPath, bin.Path().c_str());
    EXPECT_EQ(s.UndoMenuSize, 10);
    EXPECT_EQ(s.EnableDriver, 1u);
    EXPECT_STREQ(s.szPermaDelExts, "EXE|DLL|COM|SYS|VXD");
    EXPECT_STREQ(s.szDownloadModules, "IEXPLORE|NETSCAPE|FTP");

    s.UndoMenuSize = 5;
    s.LargeFileSize = 123456;
    std::strcpy(s.szFileExts, "ABC|DEF");
    std::strcpy(s.szEMail, "c:\\mail");
    std::strcpy(s.szDownloadModules, "NOTWRITTEN");
    SaveSettings(s);

    Settings back;
    LoadSettings(back);
    EXPECT_EQ(back.UndoMenuSize, 5);
    EXPECT_EQ(back.LargeFileSize, 123456u);
    EXPECT_STREQ(back.szFileExts, "ABC|DEF");
    EXPECT_STREQ(back.szEMail, "c:\\mail");
    // The installer owns the download list; a save never writes it.
    EXPECT_STREQ(back.szDownloadModules, "IEXPLORE|NETSCAPE|FTP");
    // Compares byte by byte every field laid out before the download list.
    EXPECT_EQ(std::memcmp(&back, &s, offsetof(Settings, szDownloadModules)), 0);
}

TEST_F(SettingsStore, OverlongValueLeavesItsFieldEmptyAndNeighboursWhole)
{
    SetText("szIgnorePaths", std::string(3000, 'x'));
    SetText("szPermaDelExts", std::string(400, 'y'));
    Settings s;
    // Filling with 0x55 makes any field that LoadSettings leaves untouched show up as non-empty.
    std::memset(&s, 0x55, sizeof s);
    LoadSettings(s);
    EXPECT_STREQ(s.szIgnorePaths, "");
    EXPECT_STREQ(s.szPermaDelExts, "");
    // szNews is empty because InstallTestSettings writes it as an empty text.
    EXPECT_STREQ(s.szNews, "");
    EXPECT_STREQ(s.UndoBinPath, bin.Path().c_str());
    EXPECT_EQ(s.UndoMenuSize, 10);

    // A text of exactly the field's width less one fits.
    SetText("szIgnorePaths", std::string(2047, 'z'));
    LoadSettings(s);
    EXPECT_EQ(std::strlen(s.szIgnorePaths), 2047u);
}

TEST_F(SettingsStore, MissingValuesAndMissingKeyGiveZeroFields)
{
    HKEY key;
    RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key);
    RegDeleteValueA(key, "UndoMenuSize");
    RegDeleteValueA(key, "szNews");
    RegCloseKey(key);
    Settings s;
    // Refilled with 0x55 so the zeros must come from LoadSettings, not from the earlier load.
    std::memset(&s, 0x55, sizeof s);
    LoadSettings(s);
    EXPECT_EQ(s.UndoMenuSize, 0);
    EXPECT_STREQ(s.szNews, "");
    EXPECT_EQ(s.EnableDriver, 1u);

    // With the whole key gone, every field loads as zero or empty.
    RemoveTestSettings();
    std::memset(&s, 0x55, sizeof s);
    LoadSettings(s);
    EXPECT_STREQ(s.UndoBinPath, "");
    EXPECT_EQ(s.EnableDriver, 0u);
    SaveSettings(s);   // the program never creates the key
    // The key must still be absent after SaveSettings.
    EXPECT_NE(RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key), ERROR_SUCCESS);
}

// A pending UndoBinPathNew replaces UndoBinPath, and the pending value is left empty.
TEST_F(SettingsStore, PendingBinPathBecomesCurrent)
{
    TempFolder other("settings-new");
    SetText("UndoBinPathNew", other.Path());
    ApplyPendingBinPath();
    EXPECT_EQ(GetText("UndoBinPath"), other.Path());
    EXPECT_EQ(GetText("UndoBinPathNew"), "");
}

// With no pending path, the key is still saved whole. Unrelated values stay, and the deleted
// LoadAtStartup is written back as zero.
TEST_F(SettingsStore, NoPendingBinPathStillSavesTheKey)
{
    SetText("szNews", "kept");
    HKEY key;
    RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key);
    RegDeleteValueA(key, "LoadAtStartup");   // a save writes it back
    RegCloseKey(key);
    ApplyPendingBinPath();
    EXPECT_EQ(GetText("UndoBinPath"), bin.Path());
    EXPECT_EQ(GetText("szNews"), "kept");
    // value starts at 99, so reading 0 shows the query really filled it.
    DWORD value = 99, size = 4;
    RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key);
    EXPECT_EQ(RegQueryValueExA(key, "LoadAtStartup", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(value, 0u);
}

} // namespace
