// Loading and saving the journal file in a real Undo Bin.
#include <gtest/gtest.h>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/journal_file.h"
#include "support.h"

namespace {

// Builds a modify record with fixed program, date and time, so records differ only in path and
// Undone, and equal arguments give equal serialized bytes.
ActionRecord Record(const char* path, int undone = 0)
{
    ActionRecord r;
    r.SetProgramName("notepad");
    r.ProgramPath = "c:\\windows\\notepad.exe";
    r.ActionType = ActionModify;
    r.RecordKind = RecordFile;
    r.Date = EncodeDate(2001, 6, 1);
    r.Time = EncodeTime(12, 0, 0);
    r.Path = path;
    r.CopyPath = "c:\\bin\\backup1";
    r.Undone = undone;
    return r;
}

class JournalFile : public testing::Test {
protected:
    TempFolder bin{"journal"};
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
};

TEST_F(JournalFile, SaveThenLoadGivesTheSameRecordsAndBytes)
{
    ActionJournal = {Record("c:\\a.txt"), Record("c:\\b.txt")};
    // The saved file must equal SerializeJournal's output byte for byte, and no actionlist.tmp may
    // be left behind after the save.
    SaveJournal();
    std::string saved = ReadFileBytes(bin.File("actionlist.000"));
    EXPECT_EQ(saved, SerializeJournal(ActionJournal));
    EXPECT_EQ(GetFileAttributesA(bin.File("actionlist.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    ActionJournal.clear();
    LoadJournal();
    ASSERT_EQ(ActionJournal.size(), 2u);
    EXPECT_EQ(ActionJournal[1].Path, "c:\\b.txt");
}

TEST_F(JournalFile, MissingOrEmptyFileGivesEmptyJournal)
{
    // The journal starts non-empty, so the test shows that loading a missing file clears it rather
    // than leaving it alone.
    ActionJournal = {Record("x")};
    LoadJournal();
    EXPECT_TRUE(ActionJournal.empty());
    WriteFileBytes(bin.File("actionlist.000"), "");
    LoadJournal();
    EXPECT_TRUE(ActionJournal.empty());
}

TEST_F(JournalFile, DamagedTailKeepsWholeRecordsAndTheDamagedFile)
{
    std::string bytes = SerializeJournal({Record("c:\\a.txt"), Record("c:\\b.txt", 1), Record("c:\\c.txt")});
    // Three whole records followed by the first 40 bytes of a fourth; the test expects the cut
    // record and b, whose Undone is 1, to be left out, and the damaged bytes kept as
    // actionlist.bad.
    std::string damaged = bytes + SerializeRecord(Record("c:\\d.txt")).substr(0, 40);
    WriteFileBytes(bin.File("actionlist.000"), damaged);
    LoadJournal();
    ASSERT_EQ(ActionJournal.size(), 2u);
    EXPECT_EQ(ActionJournal[0].Path, "c:\\a.txt");
    EXPECT_EQ(ActionJournal[1].Path, "c:\\c.txt");
    EXPECT_EQ(ReadFileBytes(bin.File("actionlist.bad")), damaged);
    // Saving afterwards writes only the two records that were loaded.
    SaveJournal();
    EXPECT_EQ(ReadFileBytes(bin.File("actionlist.000")),
              SerializeJournal({Record("c:\\a.txt"), Record("c:\\c.txt")}));
}

TEST_F(JournalFile, UnreadableFileShowsTheDataFileMessage)
{
    std::string path = bin.File("actionlist.000");
    WriteFileBytes(path, SerializeRecord(Record("c:\\a.txt")));
    // Share mode 0 holds the file open exclusively, so LoadJournal cannot open it.
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // The closer presses OK on the "Error!" box so LoadJournal does not block waiting for a user.
    DialogCloser closer("Error!", IDOK);
    LoadJournal();
    EXPECT_TRUE(closer.Wait());
    EXPECT_EQ(closer.Text(), "Unable to open data file.");
    EXPECT_TRUE(ActionJournal.empty());
    CloseHandle(lock);
}

TEST_F(JournalFile, FileExistsFindsFilesAndFolders)
{
    WriteFileBytes(bin.File("present"), "x");
    EXPECT_TRUE(FileExists(bin.File("present").c_str()));
    EXPECT_TRUE(FileExists(bin.Path().c_str()));
    EXPECT_FALSE(FileExists(bin.File("absent").c_str()));
}

// A save interrupted by the death of the process leaves the old journal whole. The
// death-test child runs this test from its start again, so it builds the same old
// journal in the same folder before it dies in the middle of the new save.
TEST(JournalFileKill, KillDuringSaveLeavesOldJournalWhole)
{
    // The threadsafe style is what makes the child re-run the test from its start, which the
    // comment above relies on.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    TempFolder bin("journal-kill");
    ASSERT_TRUE(InstallTestSettings(bin.Path()));
    ActionJournal = {Record("c:\\old.txt")};
    SaveJournal();
    std::string old = ReadFileBytes(bin.File("actionlist.000"));
    ASSERT_FALSE(old.empty());

    EXPECT_EXIT(
        {
            ActionJournal.clear();
            for (int i = 0; i < 5000; ++i) ActionJournal.push_back(Record("c:\\a-rather-long-new-path-name.txt"));
            static int chunks = 0;
            JournalSaveChunkHook = [] {
                // The hook runs once per chunk; the child is killed in the second, and its exit
                // code 3 is what EXPECT_EXIT checks. ExitProcess(0) is reached only if the save
                // finishes without a second chunk, which fails that check.
                if (++chunks == 2) TerminateProcess(GetCurrentProcess(), 3);
            };
            SaveJournal();
            ExitProcess(0);
        },
        testing::ExitedWithCode(3), "");
    // The parent's actionlist.000 must still hold the old bytes after the child died mid-save.
    EXPECT_EQ(ReadFileBytes(bin.File("actionlist.000")), old);
    ActionJournal.clear();
    RemoveTestSettings();
}

} // namespace
