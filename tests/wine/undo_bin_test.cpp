// The Undo Bin on disk: sweeping unneeded copies, dropping boot sessions, sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "journal/action_record.h"
#include "journal/undo_bin.h"
#include "settings/settings_store.h"
#include "support.h"

namespace {

// Counts files and folders alike, since only a failed attribute lookup counts as absent.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Writes UndoBinSize as a four-byte REG_DWORD into the settings key under HKEY_LOCAL_MACHINE. The
// ASSERT returns only from this helper, so the calling test goes on when the key cannot be opened.
void SetBinSize(DWORD size)
{
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, SettingsKeyPath, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegSetValueExA(key, "UndoBinSize", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&size), 4);
    RegCloseKey(key);
}

// Each test gets two fresh folders: bin, installed as the Undo Bin, and elsewhere, which lies
// outside it. ActionJournal is shared global state, so it is cleared both before and after each
// test.
class UndoBin : public testing::Test {
protected:
    TempFolder bin{"undobin"};
    TempFolder elsewhere{"undobin-elsewhere"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        ActionJournal.clear();
    }
    void TearDown() override
    {
        ActionJournal.clear();
        RemoveTestSettings();
    }

    // Builds a file record for notepad on one fixed path. IsBootMark follows from the type, so a
    // mark built here is flagged as one.
    ActionRecord Record(int type, const std::string& copy)
    {
        ActionRecord r;
        r.SetProgramName("notepad");
        r.RecordKind = RecordFile;
        r.ActionType = type;
        r.Path = "c:\\docs\\file.txt";
        r.CopyPath = copy;
        r.IsBootMark = type == ActionBootMark;
        return r;
    }

    // Records 0 to 9; marks are boot marks, the others alternate Delete, Modify, move-aside,
    // each Delete and Modify with its own copy backupN in the bin, written to disk.
    void MakeJournal(std::initializer_list<int> marks)
    {
        for (int i = 0; i < 10; ++i) {
            bool mark = std::find(marks.begin(), marks.end(), i) != marks.end();
            // With marks {0, 4, 7} this gives 1 Modify, 2 move-aside, 3 Delete, 5 move-aside, 6
            // Delete, 8 move-aside and 9 Delete.
            int type = mark ? ActionBootMark : i % 3 == 0 ? ActionDelete : i % 3 == 1 ? ActionModify : ActionMoveAside;
            std::string copy = bin.File(("backup" + std::to_string(i)).c_str());
            // A move-aside's file goes outside the bin, so a drop must not treat it as a saved
            // copy.
            if (type == ActionMoveAside) copy = elsewhere.File(("backup" + std::to_string(i)).c_str());
            if (type == ActionBootMark) copy.clear();
            if (!copy.empty()) WriteFileBytes(copy, std::string(100, 'x'));
            ActionJournal.push_back(Record(type, copy));
            // InstanceId equals the index, so tests can see which records survive.
            ActionJournal.back().InstanceId = i;
        }
    }
    // Names the bin path for copy i, whether or not that file was written.
    std::string Copy(int i) { return bin.File(("backup" + std::to_string(i)).c_str()); }
};

// Only files whose names begin with "backup", in any case, are deleted. A copy named by a file
// record is kept even when the record is undone or the name's case differs. A setting record's
// path does not protect a file. Report files, other files and a folder named backup-something all
// stay.
TEST_F(UndoBin, SweepDeletesOnlyBackupFilesThatNoFileRecordNames)
{
    for (const char* name : {"BACKUP.DAT", "backup1", "notes.txt", "backup2", "Backup3", "actionlist.000",
                             "filereport.000", "regreport.000"})
        WriteFileBytes(bin.File(name), "data");
    CreateDirectoryA(bin.File("backupdir").c_str(), nullptr);
    ActionRecord named = Record(ActionModify, bin.File("BACKUP2"));
    named.Undone = 1;
    ActionRecord setting = Record(ActionValueChange10, bin.File("backup3"));
    setting.RecordKind = RecordSetting;   // a key path that happens to look like a copy
    ActionJournal = {named, setting};

    SweepUndoBin();
    EXPECT_FALSE(Exists(bin.File("BACKUP.DAT")));
    EXPECT_FALSE(Exists(bin.File("backup1")));
    EXPECT_FALSE(Exists(bin.File("Backup3")));
    EXPECT_TRUE(Exists(bin.File("backup2")));
    for (const char* name : {"notes.txt", "actionlist.000", "filereport.000", "regreport.000", "backupdir"})
        EXPECT_TRUE(Exists(bin.File(name))) << name;
}

// Marks 0, 4 and 7 make three sessions. Dropping the oldest removes records 0 to 3 and leaves six,
// starting with mark 4. The copies of records 1 and 3 go, but record 2's moved-aside file stays.
TEST_F(UndoBin, DropRemovesTheOldestBootSessionAndItsCopies)
{
    MakeJournal({0, 4, 7});
    ASSERT_TRUE(DropOldestBootSession());
    ASSERT_EQ(ActionJournal.size(), 6u);
    EXPECT_EQ(ActionJournal[0].InstanceId, 4);
    EXPECT_EQ(ActionJournal[0].IsBootMark, 1);
    EXPECT_FALSE(Exists(Copy(1)));   // Modify
    EXPECT_FALSE(Exists(Copy(3)));   // Delete
    EXPECT_TRUE(Exists(elsewhere.File("backup2")));   // where a move-aside put its file
    // Copies belonging to later sessions are not touched.
    for (int kept : {6, 9}) EXPECT_TRUE(Exists(Copy(kept))) << kept;
    for (int movedAside : {5, 8}) EXPECT_TRUE(Exists(elsewhere.File(("backup" + std::to_string(movedAside)).c_str())));
}

// Empty drops every session but the last, from mark 7 onward: records 7, 8 and 9. After that, no
// older session is left to drop.
TEST_F(UndoBin, EmptyLeavesTheCurrentBootSession)
{
    MakeJournal({0, 4, 7});
    EmptyUndoBin();
    ASSERT_EQ(ActionJournal.size(), 3u);
    EXPECT_EQ(ActionJournal[0].InstanceId, 7);
    EXPECT_FALSE(Exists(Copy(6)));
    EXPECT_TRUE(Exists(elsewhere.File("backup8")));
    EXPECT_TRUE(Exists(Copy(9)));
    EXPECT_FALSE(DropOldestBootSession());
}

// A copy is deleted only when it lies directly in the bin and is named like a backup. Other
// folders, other names and subfolders are left alone.
TEST_F(UndoBin, DropLeavesAloneCopyPathsOutsideTheBinOrNotNamedBackup)
{
    MakeJournal({0, 4});
    // Record 1 (Modify) names a file in another folder, record 3 (Delete) a file of the
    // bin that is no saved copy, and record 2 is made a Modify naming a file under the bin.
    ActionJournal[1].CopyPath = elsewhere.File("BACKUP1");
    WriteFileBytes(ActionJournal[1].CopyPath, "not ours");
    ActionJournal[3].CopyPath = bin.File("notes.txt");
    WriteFileBytes(ActionJournal[3].CopyPath, "not a copy");
    CreateDirectoryA(bin.File("sub").c_str(), nullptr);
    ActionJournal[2].ActionType = ActionModify;
    ActionJournal[2].CopyPath = bin.File("sub\\backup2");
    WriteFileBytes(ActionJournal[2].CopyPath, "below the bin");
    ASSERT_TRUE(DropOldestBootSession());
    EXPECT_TRUE(Exists(elsewhere.File("BACKUP1")));
    EXPECT_TRUE(Exists(bin.File("notes.txt")));
    EXPECT_TRUE(Exists(bin.File("sub\\backup2")));
}

// Record 6 survives the drop and names backup3, so only backup1 is deleted.
TEST_F(UndoBin, ACopyStillNamedByAKeptRecordStays)
{
    MakeJournal({0, 4});
    ActionJournal[6].CopyPath = Copy(3);   // say a Redo's fresh record
    ASSERT_TRUE(DropOldestBootSession());
    EXPECT_TRUE(Exists(Copy(3)));
    EXPECT_FALSE(Exists(Copy(1)));
}

// With size 0, sessions are dropped until only the current one is left. Its one copy in the bin is
// backup9, giving 100 bytes.
TEST_F(UndoBin, MaintainWithSizeZeroDropsAllButTheCurrentSession)
{
    MakeJournal({0, 4, 7});
    SetBinSize(0);
    MaintainUndoBin();
    ASSERT_EQ(ActionJournal.size(), 3u);
    EXPECT_EQ(ActionJournal[0].InstanceId, 7);
    EXPECT_EQ(FolderFileBytes(bin.Path().c_str()), 100u);   // backup9 remains
}

// With a single mark there is no older session to drop. The six copies, 600 bytes, stay over the
// limit, and Maintain must return rather than loop.
TEST_F(UndoBin, MaintainStopsWhenNoLaterBootMarkCanBeDropped)
{
    MakeJournal({0});
    SetBinSize(10);
    MaintainUndoBin();
    EXPECT_EQ(ActionJournal.size(), 10u);
    EXPECT_GT(FolderFileBytes(bin.Path().c_str()), 10u);
}

// The bin's 400 bytes of copies fit under the size, so nothing is dropped.
TEST_F(UndoBin, MaintainKeepsEverythingWhileTheBinFits)
{
    MakeJournal({0, 4, 7});
    SetBinSize(100000);
    MaintainUndoBin();
    EXPECT_EQ(ActionJournal.size(), 10u);
    EXPECT_TRUE(Exists(Copy(1)));
}

// Only files directly in the folder count: 1000 + 24 = 1024, and Redo\inner's 500 bytes are
// ignored. A missing folder or an empty path gives 0.
TEST_F(UndoBin, FolderBytesAndDeleteFolderFilesLookOnlyDirectlyInTheFolder)
{
    WriteFileBytes(bin.File("a"), std::string(1000, 'a'));
    WriteFileBytes(bin.File("b.dat"), std::string(24, 'b'));
    CreateDirectoryA(bin.File("Redo").c_str(), nullptr);
    WriteFileBytes(bin.File("Redo\\inner"), std::string(500, 'c'));
    EXPECT_EQ(FolderFileBytes(bin.Path().c_str()), 1024u);
    EXPECT_EQ(FolderFileBytes(bin.File("missing").c_str()), 0u);
    EXPECT_EQ(FolderFileBytes(""), 0u);

    DeleteFolderFiles(bin.Path().c_str());
    EXPECT_FALSE(Exists(bin.File("a")));
    EXPECT_FALSE(Exists(bin.File("b.dat")));
    EXPECT_TRUE(Exists(bin.File("Redo\\inner")));
    EXPECT_EQ(FolderFileBytes(bin.Path().c_str()), 0u);
    DeleteFolderFiles(bin.File("missing").c_str());   // nothing to do, nothing breaks
}

} // namespace
