// Undoing registry values, registry keys and INI entries in the real registry and files.
#include <gtest/gtest.h>

#include "journal/journal_file.h"
#include "journal/saved_copy.h"
#include "shell/busy.h"
#include "undo/file_undo.h"
#include "undo/redo.h"
#include "undo_fixture.h"

namespace {

// Both fixtures delete this key under HKCU, and its HKU twin, before each test and after it.
const char TestKey[] = "Software\\RewyndUndoTest";

// Builds a setting-kind record with the given action type. OldLength starts as the data's size,
// and some tests then overwrite it to probe edge cases.
ActionRecord SettingRecord(int type, const std::string& keyString, DWORD valueType, const std::string& oldData)
{
    ActionRecord r;
    r.SetProgramName("regedit");
    r.RecordKind = RecordSetting;
    r.ActionType = type;
    r.KeyPath() = keyString;
    r.ValueType = int32_t(valueType);
    r.OldData() = oldData;
    r.OldLength() = int32_t(oldData.size());
    return r;
}

// The value's type and bytes, or type 0 when it is not there.
std::pair<DWORD, std::string> ReadValue(HKEY hive, const char* key, const char* name)
{
    HKEY k;
    // A key that cannot be opened reads as type 0, the same as an absent value.
    if (RegOpenKeyA(hive, key, &k) != ERROR_SUCCESS) return {0, ""};
    char data[256];
    DWORD type = 0, size = sizeof data;
    // The buffer holds 256 bytes. A larger value makes the query fail, so it reads as absent.
    LONG rc = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(k);
    if (rc != ERROR_SUCCESS) return {0, ""};
    // size is the stored byte count, so a REG_SZ keeps its terminating NUL. That is why tests
    // compare against strings such as "old\0".
    return {type, std::string(data, size)};
}

bool KeyExists(HKEY hive, const char* key)
{
    HKEY k;
    if (RegOpenKeyA(hive, key, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

// Each test gets the settings key pointed at its own bin folder, an empty journal and redo list,
// and no leftover test keys in either hive.
class SettingUndo : public testing::Test {
public:
    TempFolder work{"setting-work"};
    TempFolder bin{"setting-bin"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        ActionJournal.clear();
        RedoList.clear();
        // Colours is removed before its parent because RegDeleteKeyA does not delete a key that
        // still has subkeys.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\RewyndUndoTest\\Colours");
        RegDeleteKeyA(HKEY_CURRENT_USER, TestKey);
        RegDeleteKeyA(HKEY_USERS, ".default\\Software\\RewyndUndoTest");
    }
    void TearDown() override
    {
        // Cleanup reuses SetUp, which reinstalls the settings just before RemoveTestSettings takes
        // them away.
        SetUp();
        RemoveTestSettings();
    }
};

// The key string is lower case with an "hkcu" prefix, and its last part names the value. All four
// bytes of the old DWORD must come back with the type REG_DWORD.
TEST_F(SettingUndo, DwordOfOneIsWrittenBackWhole)
{
    std::string one("\x01\x00\x00\x00", 4);
    ActionJournal = {SettingRecord(10, "hkcu\\software\\rewyndundotest\\colours\\depth", REG_DWORD, one)};
    RedoList.clear();
    std::string result = UndoAction(0);
    EXPECT_EQ(result, "");
    EXPECT_EQ(ActionJournal[0].Undone, 1);
    auto v = ReadValue(HKEY_CURRENT_USER, "Software\\RewyndUndoTest\\Colours", "depth");
    EXPECT_EQ(v.first, DWORD(REG_DWORD));
    EXPECT_EQ(v.second, one);
    EXPECT_TRUE(RedoList.empty());   // settings never take part in Redo
}

// A key string ending in a backslash names the key's default (unnamed) value. With no old bytes,
// an empty REG_SZ is written.
TEST_F(SettingUndo, EmptyOldDataWritesAnEmptyValueAndDefaultValueName)
{
    ActionJournal = {SettingRecord(11, "HKCU\\Software\\RewyndUndoTest\\", REG_SZ, "")};
    ActionJournal[0].OldLength() = 0;
    UndoAction(0);
    auto v = ReadValue(HKEY_CURRENT_USER, TestKey, "");
    EXPECT_EQ(v.first, DWORD(REG_SZ));
    EXPECT_EQ(v.second, "");
}

// The stated length of 4000 exceeds the two bytes held, and only "ab" may reach the registry.
TEST_F(SettingUndo, StatedLengthNeverReachesPastTheData)
{
    ActionJournal = {SettingRecord(12, "hkcu\\software\\rewyndundotest\\bin", REG_BINARY, "ab")};
    ActionJournal[0].OldLength() = 4000;
    UndoAction(0);
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, TestKey, "bin").second, "ab");
}

// Type 13 with a trailing backslash deletes the key the path names. The test shows only Colours
// goes, and its parent TestKey stays.
TEST_F(SettingUndo, KeyChangeDeletesTheKey)
{
    HKEY k;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\RewyndUndoTest\\Colours", &k), ERROR_SUCCESS);
    RegCloseKey(k);
    ActionJournal = {SettingRecord(13, "hkcu\\software\\rewyndundotest\\colours\\", 0, "")};
    UndoAction(0);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\RewyndUndoTest\\Colours"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, TestKey));
}

// The hive prefix matches in any letter case.
TEST_F(SettingUndo, HkuInAnyCaseReachesTheUsersHive)
{
    for (const char* hive : {"HKU", "hku", "HkU"}) {
        // The key is removed before each round, so every spelling has to create the value itself.
        RegDeleteKeyA(HKEY_USERS, ".default\\Software\\RewyndUndoTest");
        ActionJournal = {SettingRecord(10, std::string(hive) + "\\.default\\software\\rewyndundotest\\v", REG_SZ,
                                       std::string("old\0", 4))};
        UndoAction(0);
        EXPECT_EQ(ReadValue(HKEY_USERS, ".default\\Software\\RewyndUndoTest", "v").second, std::string("old\0", 4))
            << hive;
    }
}

// One path has an unknown hive and the other has no hive prefix at all. Neither may touch the four
// hives checked, yet the first entry is still marked undone.
TEST_F(SettingUndo, UnknownHiveChangesNothing)
{
    ActionJournal = {SettingRecord(10, "hkxx\\software\\rewyndundotest\\v", REG_SZ, std::string("x\0", 2)),
                     SettingRecord(10, "software\\rewyndundotest\\v", REG_SZ, std::string("x\0", 2))};
    UndoAction(0);
    UndoAction(1);
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CLASSES_ROOT})
        EXPECT_FALSE(KeyExists(hive, TestKey));
    EXPECT_EQ(ActionJournal[0].Undone, 1);
}

// The busy window is given a known text and then hidden. A setting entry must leave control 1190
// untouched, while a file entry puts its own "Undoing" text there and hides the window again.
TEST_F(SettingUndo, SettingEntryShowsNoBusyText)
{
    StartBusyThread();
    ASSERT_NE(BusyWindow(), nullptr);
    ShowBusy("sentinel");
    HideBusy();
    ActionJournal = {SettingRecord(10, "hkcu\\software\\rewyndundotest\\v", REG_SZ, std::string("x\0", 2)),
                     FileRecord(ActionRename, work.File("old.txt"), work.File("new.txt"))};
    // new.txt must exist for the rename entry to have a file to rename back to old.txt.
    WriteFileBytes(work.File("new.txt"), "r");
    char text[64] = {};
    UndoAction(0);
    GetDlgItemTextA(BusyWindow(), 1190, text, sizeof text);
    EXPECT_STREQ(text, "sentinel");
    UndoAction(1);
    GetDlgItemTextA(BusyWindow(), 1190, text, sizeof text);
    EXPECT_STREQ(text, "Undoing old.txt...");
    EXPECT_FALSE(IsWindowVisible(BusyWindow()));
}

// INI entries: the saved copy holds the file before the change; the file or a later
// entry's copy holds it after.
class IniUndo : public SettingUndo {
public:
    // Full path of the INI file the entries refer to, set afresh for each test.
    std::string ini;
    void SetUp() override
    {
        SettingUndo::SetUp();
        ini = work.File("app.ini");
    }
    // Stores the before-text as a compressed saved copy named copyName in the bin. It returns a
    // modify record for the INI file that points at that copy, with the INI flag and the given
    // explorer flag.
    ActionRecord IniRecord(const char* program, const std::string& before, const char* copyName, int explorer = 0)
    {
        WriteFileBytes(bin.File(copyName), CompressCopy(before, 32));
        ActionRecord r = FileRecord(ActionModify, ini, "", bin.File(copyName));
        r.SetProgramName(program);
        r.IsIniFile = 1;
        r.IsExplorer = explorer;
        return r;
    }
    // A key that is absent returns the missing marker, which tells it apart from a key present
    // with an empty value.
    std::string Get(const char* section, const char* key, const char* missing = "<missing>")
    {
        char value[256];
        GetPrivateProfileStringA(section, key, missing, value, sizeof value, ini.c_str());
        return value;
    }
};

// The after-text changes Colour, adds Added and section New, and drops Gone and section Old. Undo
// must restore changed and dropped keys, and values that hold '=' keep their full text. Added keys
// are emptied but stay, the New header remains, and no error box, redo entry or app.undo.ini is
// left.
TEST_F(IniUndo, ChangedAddedAndRemovedKeysAndSections)
{
    std::string before = "[Main]\r\nColour=Blue\r\nSize=10\r\nGone=yes\r\n[Old]\r\nA=1\r\nB=x=y\r\n";
    std::string after = "[Main]\r\nColour=Red\r\nSize=10\r\nAdded=1\r\n[New]\r\nN=5\r\n";
    WriteFileBytes(ini, after);
    ActionJournal = {IniRecord("setup", before, "BACKUP1")};
    BoxWatcher boxes("Undo Error");
    EXPECT_EQ(UndoAction(0), "");
    EXPECT_EQ(boxes.Stop(), 0);
    EXPECT_EQ(Get("Main", "Colour"), "Blue");
    EXPECT_EQ(Get("Main", "Size"), "10");
    EXPECT_EQ(Get("Main", "Gone"), "yes");
    EXPECT_EQ(Get("Main", "Added"), "");   // left in the file, emptied
    EXPECT_EQ(Get("Old", "A"), "1");
    EXPECT_EQ(Get("Old", "B"), "x=y");
    EXPECT_EQ(Get("New", "N"), "");
    EXPECT_NE(ReadFileBytes(ini).find("[New]"), std::string::npos);
    EXPECT_TRUE(RedoList.empty());
    EXPECT_FALSE(Exists(work.File("app.undo.ini")));
}

TEST_F(IniUndo, EqualTextsWriteNothing)
{
    // Only the file's time would change if anything wrote; the keys are the same anyway.
    std::string text = "[Main]\r\nColour=Blue\r\n";
    WriteFileBytes(ini, text);
    // The handle is opened without sharing only to set an old last-write time. An unchanged time
    // afterwards shows the file was never rewritten.
    HANDLE f = CreateFileA(ini.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME old = {};
    old.dwHighDateTime = 0x01B00000;   // a day in the 1980s
    SetFileTime(f, nullptr, nullptr, &old);
    CloseHandle(f);
    ActionJournal = {IniRecord("setup", text, "BACKUP1")};
    UndoAction(0);
    WIN32_FILE_ATTRIBUTE_DATA info;
    ASSERT_TRUE(GetFileAttributesExA(ini.c_str(), GetFileExInfoStandard, &info));
    EXPECT_EQ(info.ftLastWriteTime.dwHighDateTime, old.dwHighDateTime);
    EXPECT_EQ(ReadFileBytes(ini), text);
}

// The file now holds Wall=bricks, written by the explorer entry after setup's change; that entry's
// copy holds afterSetup. Undoing setup's entry also undoes the later explorer change, so Wall
// returns to plain.
TEST_F(IniUndo, LaterChangeByTheShellIsUndoneTogether)
{
    std::string before = "[Main]\r\nColour=Blue\r\nWall=plain\r\n";
    std::string afterSetup = "[Main]\r\nColour=Red\r\nWall=plain\r\n";
    WriteFileBytes(ini, "[Main]\r\nColour=Red\r\nWall=bricks\r\n");
    ActionJournal = {IniRecord("setup", before, "BACKUP1"), IniRecord("explorer", afterSetup, "BACKUP2", 1)};
    UndoAction(0);
    EXPECT_EQ(Get("Main", "Colour"), "Blue");
    EXPECT_EQ(Get("Main", "Wall"), "plain");
}

// Same chain as above, but the later entry belongs to paint rather than the shell. Its Wall=bricks
// is kept while Colour is still restored.
TEST_F(IniUndo, LaterChangeByAnotherProgramSurvives)
{
    std::string before = "[Main]\r\nColour=Blue\r\nWall=plain\r\n";
    std::string afterSetup = "[Main]\r\nColour=Red\r\nWall=plain\r\n";
    WriteFileBytes(ini, "[Main]\r\nColour=Red\r\nWall=bricks\r\n");
    ActionJournal = {IniRecord("setup", before, "BACKUP1"), IniRecord("paint", afterSetup, "BACKUP2")};
    UndoAction(0);
    EXPECT_EQ(Get("Main", "Colour"), "Blue");
    EXPECT_EQ(Get("Main", "Wall"), "bricks");
}

// The INI file was never written here, so undo has to create it from the saved copy.
TEST_F(IniUndo, FileThatNoLongerExistsIsWrittenAgain)
{
    ActionJournal = {IniRecord("setup", "[Main]\r\nColour=Blue\r\n", "BACKUP1")};
    UndoAction(0);
    EXPECT_EQ(Get("Main", "Colour"), "Blue");
}

TEST_F(IniUndo, MissingOrDamagedCopyChangesNothing)
{
    WriteFileBytes(ini, "[Main]\r\nColour=Red\r\n");
    ActionJournal = {IniRecord("setup", "[Main]\r\nColour=Blue\r\n", "BACKUP1")};
    // With the saved copy deleted, the entry has nothing to restore from.
    DeleteFileA(bin.File("BACKUP1").c_str());
    UndoAction(0);
    EXPECT_EQ(Get("Main", "Colour"), "Red");
    // In the stored layout, bytes 0 to 3 hold the expanded length, so byte 4 is the low byte of
    // the first block's size.
    std::string damaged = StoredCopy("[Main]\r\nColour=Blue\r\n", 16);
    damaged[4] = char(0x7F);   // first block length past the end
    WriteFileBytes(bin.File("BACKUP1"), damaged);
    // Undone is cleared so the same entry is undone again, this time against the damaged copy.
    ActionJournal[0].Undone = 0;
    UndoAction(0);
    EXPECT_EQ(Get("Main", "Colour"), "Red");
}

} // namespace
