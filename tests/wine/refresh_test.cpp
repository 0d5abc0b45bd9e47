// The refresh on a real Wine machine: registry file types, settings, Undo Bin files, journal file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "journal/action_record.h"
#include "journal/journal_file.h"
#include "journal/refresh.h"
#include "journal/text.h"
#include "journal/undo_bin.h"
#include "settings/document_extensions.h"
#include "settings/settings_store.h"
#include "support.h"

namespace {

void SetSettingText(const char* name, const char* value)
{
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, SettingsKeyPath, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1));
    RegCloseKey(key);
}

void SetSettingNumber(const char* name, DWORD value)
{
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, SettingsKeyPath, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    RegCloseKey(key);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> AllRegisteredExtensions()
{
    std::vector<std::string> found;
    int done = 0;
    for (unsigned long i = 0; i < 100000; ++i) {
        std::string e = RegisteredExtension(i, done);
        if (done) break;
        if (!e.empty()) found.push_back(e);
    }
    EXPECT_EQ(done, 1);
    return found;
}

bool Holds(const std::vector<std::string>& list, const char* text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

class RegisteredTypes : public testing::Test {
protected:
    TempFolder bin{"regtypes"};
    void SetUp() override { ASSERT_TRUE(InstallTestSettings(bin.Path())); }
    // A type of our own, registered with an open command: ".rwzdoc" = "rwzdocfile".
    void RegisterOwnType()
    {
        ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".rwzdoc", REG_SZ, "rwzdocfile", 10), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "rwzdocfile\\shell\\open\\command", REG_SZ, "write.exe %1", 12),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzdocfile\\shell\\open\\command");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzdocfile\\shell\\open");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzdocfile\\shell");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzdocfile");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, ".rwzdoc");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzabcfile\\shell\\open\\command");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzabcfile\\shell\\open");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzabcfile\\shell");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "rwzabcfile");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, ".rwzabc");
        RemoveTestSettings();
        IsDocumentExtension("", 1);
    }
};

TEST_F(RegisteredTypes, IniIsRegisteredAndATypeWithoutOpenCommandIsNot)
{
    // Wine registers .ini as inifile, which has shell\open\command.
    std::vector<std::string> found = AllRegisteredExtensions();
    EXPECT_TRUE(Holds(found, "ini"));
    EXPECT_FALSE(Holds(found, "rwzabc"));

    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".rwzabc", REG_SZ, "rwzabcfile", 10), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "rwzabcfile", REG_SZ, "Test file", 9), ERROR_SUCCESS);
    EXPECT_FALSE(Holds(AllRegisteredExtensions(), "rwzabc"));

    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "rwzabcfile\\shell\\open\\command", REG_SZ, "notepad.exe %1", 14),
              ERROR_SUCCESS);
    EXPECT_TRUE(Holds(AllRegisteredExtensions(), "rwzabc"));
}

TEST_F(RegisteredTypes, ListBlanksRemovedTypesAndAppendsAddedOnes)
{
    RegisterOwnType();
    std::vector<std::string> registered = AllRegisteredExtensions();
    ASSERT_TRUE(Holds(registered, "ini"));
    ASSERT_TRUE(Holds(registered, "rwzdoc"));
    SetSettingText("szPermaDelExts", "EXE|RWZDOC");
    SetSettingText("szSettingExts", "INI");
    SetSettingText("szFileExts", "xyz");
    std::vector<std::string> list;
    size_t count = BuildDocumentExtensionList(list);
    EXPECT_EQ(count, list.size());
    EXPECT_EQ(count, std::min<size_t>(registered.size() + 1, MaxDocumentExtensions));
    EXPECT_FALSE(Holds(list, "ini"));
    EXPECT_FALSE(Holds(list, "INI"));
    EXPECT_TRUE(Holds(list, ""));
    EXPECT_EQ(list.back(), "XYZ");
    for (const std::string& e : list) {
        EXPECT_NE(UpperCase(e), "RWZDOC") << "szPermaDelExts holds RWZDOC";
    }
}

TEST_F(RegisteredTypes, DocumentCheckUsesTheListUntilRebuilt)
{
    RegisterOwnType();
    EXPECT_TRUE(IsDocumentExtension("c:\\notes\\a.INI", 1));
    EXPECT_TRUE(IsDocumentExtension("c:\\notes\\a.rwzdoc", 0));
    EXPECT_FALSE(IsDocumentExtension("c:\\notes\\a.xyz", 0));
    EXPECT_FALSE(IsDocumentExtension("c:\\notes\\readme", 0));
    SetSettingText("szSettingExts", "ini");
    SetSettingText("szPermaDelExts", "RWZDOC");
    SetSettingText("szFileExts", "XYZ");
    EXPECT_TRUE(IsDocumentExtension("c:\\notes\\a.ini", 0));   // still the list built before
    EXPECT_FALSE(IsDocumentExtension("c:\\notes\\a.ini", 1));
    EXPECT_FALSE(IsDocumentExtension("c:\\notes\\a.rwzdoc", 0));
    EXPECT_TRUE(IsDocumentExtension("c:\\notes\\a.xyz", 0));
}

ActionRecord FileRecord(const char* program, int type, const char* path, const char* copy = "")
{
    ActionRecord r;
    r.SetProgramName(program);
    r.RecordKind = RecordFile;
    r.ActionType = type;
    r.Path = path;
    r.CopyPath = copy;
    return r;
}

class Refresh : public testing::Test {
protected:
    TempFolder bin{"refresh"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        SetSettingText("szFileExts", "TXT");   // txt: a document the user added
        IsDocumentExtension("", 1);
        ActionJournal.clear();
    }
    void TearDown() override
    {
        ActionJournal.clear();
        RemoveTestSettings();
        IsDocumentExtension("", 1);
    }
};

TEST_F(Refresh, ClassifiesWithTheRealSettingsAndFileTypes)
{
    ActionJournal = {
        FileRecord("notepad", ActionModify, "c:\\docs\\notes.txt", "c:\\bin\\backup1"),
        FileRecord("edit", ActionModify, "c:\\msdos.sys", "c:\\bin\\backup2"),
        FileRecord("edit", ActionModify, "c:\\config.sys", "c:\\bin\\backup3"),
        FileRecord("setup", ActionCreate, "c:\\windows\\app.ini"),
        FileRecord("notepad", ActionCreate, "c:\\docs\\readme"),
        FileRecord("NetScape", ActionCreate, "c:\\download\\file.txt"),
        FileRecord("netscape", ActionModify, "c:\\download\\file.txt", "c:\\bin\\backup4"),
    };
    ClassifyJournal();
    const std::vector<ActionRecord>& j = ActionJournal;
    EXPECT_EQ(j[0].IsSettingChange, 0);
    EXPECT_EQ(j[1].IsIniFile, 1);
    EXPECT_GE(j[1].IsSettingChange, 1);
    EXPECT_EQ(j[2].IsIniFile, 0);
    EXPECT_GE(j[2].IsSettingChange, 1);
    EXPECT_EQ(j[3].IsIniFile, 0);
    EXPECT_GE(j[4].IsSettingChange, 1);
    EXPECT_EQ(j[5].IsDownload, 1);
    EXPECT_EQ(j[6].IsDownload, 0);
    EXPECT_EQ(j[5].IsSettingChange, 0);

    // A type the user took off the list is a setting change once the list is rebuilt.
    SetSettingText("szFileExts", "");
    IsDocumentExtension("", 1);
    ClassifyJournal();
    EXPECT_EQ(ActionJournal[0].IsSettingChange, 1);
}

TEST_F(Refresh, SavesTheClassifiedJournalAndDeletesBothReports)
{
    ActionJournal = {FileRecord("", ActionBootMark, "boot0001"),
                     FileRecord("notepad", ActionModify, "c:\\msdos.sys", (bin.Path() + "\\backup1").c_str())};
    WriteFileBytes(bin.File("backup1"), "kept copy");
    WriteFileBytes(bin.File("backup2"), "copy nobody names");
    WriteFileBytes(bin.File("filereport.000"), "");
    WriteFileBytes(bin.File("regreport.000"), "");
    RefreshJournal();
    EXPECT_FALSE(Exists(bin.File("filereport.000")));
    EXPECT_FALSE(Exists(bin.File("regreport.000")));
    EXPECT_TRUE(Exists(bin.File("backup1")));
    EXPECT_FALSE(Exists(bin.File("backup2")));
    ASSERT_EQ(ActionJournal.size(), 2u);
    EXPECT_EQ(ActionJournal[0].IsBootMark, 1);
    EXPECT_EQ(ActionJournal[1].IsIniFile, 1);
    EXPECT_EQ(ReadFileBytes(bin.File("actionlist.000")), SerializeJournal(ActionJournal));
}

} // namespace
