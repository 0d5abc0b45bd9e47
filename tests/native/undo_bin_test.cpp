// What the Undo Bin sweep deletes and what dropping the oldest boot session removes.
#include <gtest/gtest.h>

#include "journal/undo_bin.h"

namespace {

// Every record is made by "notepad". IsBootMark follows from the type, so a boot-mark type is
// flagged here too.
ActionRecord Record(int type, const char* path, const char* copy = "", int kind = RecordFile)
{
    ActionRecord r;
    r.SetProgramName("notepad");
    r.RecordKind = kind;
    r.ActionType = type;
    r.Path = path;
    r.CopyPath = copy;
    r.IsBootMark = type == ActionBootMark;
    return r;
}

TEST(UndoBinChoice, SavedCopyNamesBeginWithBackup)
{
    // The name must begin with "backup", in any case; "backu" is too short and "mybackup" does not
    // begin with it.
    EXPECT_TRUE(IsSavedCopyName("BACKUP.DAT"));
    EXPECT_TRUE(IsSavedCopyName("backup1"));
    EXPECT_TRUE(IsSavedCopyName("Backup"));
    EXPECT_FALSE(IsSavedCopyName("backu"));
    EXPECT_FALSE(IsSavedCopyName("notes.txt"));
    EXPECT_FALSE(IsSavedCopyName("actionlist.000"));
    EXPECT_FALSE(IsSavedCopyName("mybackup"));
}

TEST(UndoBinChoice, OnlyBackupFilesDirectlyInTheBinCountAsItsCopies)
{
    struct Case {
        const char* path;
        bool inBin;
    } cases[] = {
        {"c:\\bin\\BACKUP1", true},
        {"C:\\BIN\\backup.dat", true},
        {"c:\\bin\\\\backup2", true},
        {"c:\\bin\\notes.txt", false},
        {"c:\\bin\\sub\\backup1", false},
        {"c:\\bin\\..\\windows\\backup1", false},
        {"c:\\windows\\backup1", false},
        {"c:\\bin2\\backup1", false},
        {"c:\\bi\\backup1", false},
        {"c:\\bin\\backup/../../windows/win.ini", false},
        {"c:\\bin\\backup1:stream", false},
        {"backup1", false},
        {"", false},
    };
    // The name must sit directly in the bin folder, matched in any case. A doubled backslash is
    // accepted. Subfolders, "..", folders sharing a prefix, slashes or a colon in the name,
    // relative paths and empty text are rejected. Every case is checked with and without a
    // trailing backslash on the bin.
    for (const Case& c : cases) {
        EXPECT_EQ(IsSavedCopyInBin(c.path, "c:\\bin"), c.inBin) << c.path;
        EXPECT_EQ(IsSavedCopyInBin(c.path, "c:\\bin\\"), c.inBin) << c.path << " (bin with backslash)";
    }
    // An empty bin matches nothing, while a drive root works as a bin.
    EXPECT_FALSE(IsSavedCopyInBin("c:\\bin\\backup1", ""));
    EXPECT_TRUE(IsSavedCopyInBin("d:\\backup1", "d:\\"));
}

TEST(UndoBinChoice, SweepTakesSavedCopiesThatNoFileRecordNames)
{
    std::vector<ActionRecord> journal = {
        Record(ActionDelete, "c:\\a.txt", "C:\\Bin\\BACKUP2"),
        Record(ActionModify, "c:\\b.txt", "c:\\bin\\backup3"),
        Record(ActionValueChange10, "", "c:\\bin\\backup4", RecordSetting),  // a key path, not a copy
    };
    journal[1].Undone = 1;   // an undone record still keeps its copy
    // Found entries are bare names. Results are full paths in the order found. backup2 and BACKUP3
    // are named by file records, matched in any case. backup4 is named only by a setting record,
    // so it is still swept. Names not beginning with "backup" are never taken.
    std::vector<std::string> found = {"actionlist.000", "BACKUP.DAT", "backup1", "notes.txt", "backup2",
                                      "BACKUP3", "backup4", "filereport.000"};
    EXPECT_EQ(UnneededCopies(journal, "c:\\bin", found),
              (std::vector<std::string>{"c:\\bin\\BACKUP.DAT", "c:\\bin\\backup1", "c:\\bin\\backup4"}));
    // A bin path spelt with a trailing backslash still recognises the named copies.
    EXPECT_EQ(UnneededCopies(journal, "c:\\bin\\", found),
              (std::vector<std::string>{"c:\\bin\\BACKUP.DAT", "c:\\bin\\backup1", "c:\\bin\\backup4"}));
}

// Records 0 to 9 cycle through Delete, Modify and move-aside, with copy backupN. Marked indexes
// become boot marks with no copy.
std::vector<ActionRecord> TenRecordsWithBootMarks(std::initializer_list<int> marks)
{
    std::vector<ActionRecord> journal;
    for (int i = 0; i < 10; ++i) {
        std::string n = std::to_string(i);
        int type = i % 3 == 0 ? ActionDelete : i % 3 == 1 ? ActionModify : ActionMoveAside;
        journal.push_back(Record(type, ("c:\\f" + n + ".txt").c_str(), ("c:\\bin\\backup" + n).c_str()));
    }
    for (int m : marks) {
        journal[size_t(m)].ActionType = ActionBootMark;
        journal[size_t(m)].IsBootMark = 1;
        journal[size_t(m)].CopyPath.clear();
    }
    return journal;
}

TEST(UndoBinChoice, OldestBootSessionEndsAtTheFirstBootMarkAfterRecordZero)
{
    // With marks at 0, 4 and 7, the oldest session is records 0 to 3 and ends at 4, because a mark
    // at record 0 is passed over. With a mark only at 0, no marks, one record or an empty journal,
    // the result is 0, meaning nothing to drop.
    EXPECT_EQ(OldestBootSessionEnd(TenRecordsWithBootMarks({0, 4, 7})), 4u);
    EXPECT_EQ(OldestBootSessionEnd(TenRecordsWithBootMarks({4})), 4u);
    EXPECT_EQ(OldestBootSessionEnd(TenRecordsWithBootMarks({0})), 0u);
    EXPECT_EQ(OldestBootSessionEnd(TenRecordsWithBootMarks({})), 0u);
    std::vector<ActionRecord> one = {Record(ActionBootMark, "boot")};
    EXPECT_EQ(OldestBootSessionEnd(one), 0u);
    EXPECT_EQ(OldestBootSessionEnd({}), 0u);
}

TEST(UndoBinChoice, DropDeletesCopiesOfDroppedDeletesAndModifiesOnly)
{
    std::vector<ActionRecord> journal = TenRecordsWithBootMarks({0, 4, 7});
    // Record 3 is a Delete; its copy is also named by kept record 8 (a Redo's fresh copy).
    journal[8].CopyPath = "c:\\bin\\backup3";
    // A dropped Modify whose CopyPath points outside the bin, and one not named BACKUP*.
    journal[1].CopyPath = "c:\\windows\\system.ini";
    journal[2].ActionType = ActionModify;
    journal[2].CopyPath = "c:\\bin\\actionlist.000";
    // Nothing is removed. Record 1's copy lies outside the bin, record 2's name is not a
    // saved-copy name, and backup3 is still named by kept record 8.
    EXPECT_EQ(CopiesOfDroppedRecords(journal, 4, "c:\\bin"), (std::vector<std::string>{}));

    journal = TenRecordsWithBootMarks({0, 4, 7});
    // Dropped: 1 Modify (backup1), 2 move-aside (not touched), 3 Delete (backup3).
    EXPECT_EQ(CopiesOfDroppedRecords(journal, 4, "c:\\bin"),
              (std::vector<std::string>{"c:\\bin\\backup1", "c:\\bin\\backup3"}));

    // The first four records are erased. The rest keep their order, with the boot mark now first.
    DropRecordsBefore(journal, 4);
    ASSERT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[0].Path, "c:\\f4.txt");
    EXPECT_EQ(journal[0].IsBootMark, 1);
    EXPECT_EQ(journal[5].CopyPath, "c:\\bin\\backup9");
}

} // namespace
