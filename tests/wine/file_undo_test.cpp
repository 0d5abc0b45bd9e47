// Undoing file actions on real files: every action type, succeeding and failing.
#include <gtest/gtest.h>

#include <functional>

#include "journal/journal_file.h"
#include "journal/saved_copy.h"
#include "undo/file_restore.h"
#include "undo/file_undo.h"
#include "undo/redo.h"
#include "undo_fixture.h"

namespace {

// The exact text a failing Undo must show; Undo compares the last box's text against it only when
// at least one box appeared.
const char UndoErrorText[] =
    "Unable to Undo the file. This happens when the file has been changed after the action the Undo was attempted on.";

// Each test gets a fresh work folder for the files being undone and a separate bin folder handed
// to InstallTestSettings. Both global lists are emptied before and after, so no journal or redo
// entry carries over from one test to the next.
class FileUndo : public testing::Test {
public:
    TempFolder work{"undo-work"};
    TempFolder bin{"undo-bin"};
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs when the settings cannot be
        // installed.
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        ActionJournal.clear();
        RedoList.clear();
    }
    void TearDown() override
    {
        // Clearing again in TearDown as well as SetUp means a test that stops part way leaves
        // nothing behind for the next one.
        ActionJournal.clear();
        RedoList.clear();
        RemoveTestSettings();
    }
    // Full path of a file inside this test's work folder.
    std::string W(const char* name) const { return work.File(name); }
    // Undoes journal entry 0; boxes counts the "Undo Error" boxes it showed.
    std::string Undo(int& boxes)
    {
        // The watcher is started before UndoAction so every box shown during the call is counted;
        // Stop ends the watch and returns the count.
        BoxWatcher watcher("Undo Error");
        // Always undoes index 0, so callers first put the record under test alone in
        // ActionJournal.
        std::string result = UndoAction(0);
        boxes = watcher.Stop();
        if (boxes) EXPECT_EQ(watcher.LastText(), UndoErrorText);
        return result;
    }
};

// One row of the table test: how to lay out the files and build the record, whether Undo must
// fail, the result it must give, and what the files must look like afterwards.
struct Row {
    const char* name;
    std::function<ActionRecord(FileUndo&)> arrange;   // makes the files, gives the record
    // True means exactly one error box is expected; false means none.
    bool fails;
    std::function<std::string(FileUndo&)> result;      // the UndoResult expected
    std::function<void(FileUndo&)> check;               // the files afterwards
};

// Expected result for rows whose Undo gives an empty string.
std::string Nothing(FileUndo&) { return std::string(); }

// Joins the fixture with a Row parameter, so every entry of Rows runs with its own folders.
class FileUndoRows : public FileUndo, public testing::WithParamInterface<Row> {};

TEST_P(FileUndoRows, UndoesOrReportsOncePerEntry)
{
    const Row& row = GetParam();
    // The journal holds only this row's record, so UndoAction(0) inside Undo acts on it.
    ActionJournal = {row.arrange(*this)};
    int boxes = 0;
    std::string result = Undo(boxes);
    EXPECT_EQ(boxes, row.fails ? 1 : 0);
    // The expected result is computed from the fixture because the paths depend on where the work
    // folder was made.
    EXPECT_EQ(result, row.result(*this));
    EXPECT_EQ(UndoResult, result);
    // Undone must be 1 for failing rows too: each entry is marked once whether or not its undo
    // worked.
    EXPECT_EQ(ActionJournal[0].Undone, 1);
    row.check(*this);
}

// For the rows that go through the Recycle Bin: the file landed in Wine's trash
// (under its name, or with a tag Wine adds when the name was used before).
void ExpectInTrash(const std::string& name, const std::string& content)
{
    WIN32_FIND_DATAA found;
    // The trailing * matches both the plain name and a name carrying the tag Wine adds, so every
    // candidate is looked at.
    HANDLE search = FindFirstFileA((TrashFolder() + "\\" + name + "*").c_str(), &found);
    bool seen = false;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string trashed = TrashFolder() + "\\" + found.cFileName;
            if (ReadFileBytes(trashed) == content) seen = true;
            // Every match is deleted whether or not its content matched, so a file trashed by one
            // row cannot satisfy a later row's check.
            DeleteFileA(trashed.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    EXPECT_TRUE(seen) << name << " is not in " << TrashFolder();
}

const Row Rows[] = {
    {"CreateGoesToTheRecycleBin",
     [](FileUndo& t) {
         // The created file still exists when undone, so the row expects it gone from the folder
         // and found in the trash.
         WriteFileBytes(t.W("made.txt"), "new file");
         return FileRecord(ActionCreate, t.W("made.txt"));
     },
     false, Nothing,
     [](FileUndo& t) {
         EXPECT_FALSE(Exists(t.W("made.txt")));
         ExpectInTrash("made.txt", "new file");
     }},
    {"CopyGoesToTheRecycleBin",
     [](FileUndo& t) {
         WriteFileBytes(t.W("copied.txt"), "copy");
         return FileRecord(ActionCopy, t.W("copied.txt"));
     },
     false, Nothing,
     [](FileUndo& t) {
         EXPECT_FALSE(Exists(t.W("copied.txt")));
         ExpectInTrash("copied.txt", "copy");
     }},
    {"CreateWhoseFileIsGoneFails", [](FileUndo& t) { return FileRecord(ActionCreate, t.W("gone.txt")); }, true,
     Nothing, [](FileUndo&) {}},
    {"DeleteIsRebuiltBesideItsPlace",
     [](FileUndo& t) {
         // The rebuilt file goes beside the old path with ".undo" before the extension: report.txt
         // gives report.undo.txt, and the backup in the bin stays.
         WriteFileBytes(t.bin.File("BACKUP1"), StoredCopy("the deleted report, in blocks"));
         return FileRecord(ActionDelete, t.W("report.txt"), "", t.bin.File("BACKUP1"));
     },
     false, [](FileUndo& t) { return t.W("report.undo.txt"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("report.undo.txt")), "the deleted report, in blocks");
         EXPECT_FALSE(Exists(t.W("report.txt")));
         EXPECT_TRUE(Exists(t.bin.File("BACKUP1")));
     }},
    {"ModifyWithTheFirstNameTakenGivesUndoUndo",
     [](FileUndo& t) {
         WriteFileBytes(t.W("report.txt"), "today");
         // report.undo.txt is already taken, so another ".undo" is added, giving
         // report.undo.undo.txt; neither existing file is changed.
         WriteFileBytes(t.W("report.undo.txt"), "someone's");
         WriteFileBytes(t.bin.File("BACKUP2"), StoredCopy("yesterday"));
         return FileRecord(ActionModify, t.W("report.txt"), "", t.bin.File("BACKUP2"));
     },
     false, [](FileUndo& t) { return t.W("report.undo.undo.txt"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("report.undo.undo.txt")), "yesterday");
         EXPECT_EQ(ReadFileBytes(t.W("report.txt")), "today");
         EXPECT_EQ(ReadFileBytes(t.W("report.undo.txt")), "someone's");
     }},
    {"DeleteIntoAFolderThatNoLongerExists",
     [](FileUndo& t) {
         WriteFileBytes(t.bin.File("BACKUP3"), StoredCopy("deep"));
         // Neither "gone" nor "gone\\deeper" exists; the row expects both folders to be made so
         // the rebuilt file can be written.
         return FileRecord(ActionDelete, t.W("gone\\deeper\\notes.txt"), "", t.bin.File("BACKUP3"));
     },
     false, [](FileUndo& t) { return t.W("gone\\deeper\\notes.undo.txt"); },
     [](FileUndo& t) { EXPECT_EQ(ReadFileBytes(t.W("gone\\deeper\\notes.undo.txt")), "deep"); }},
    {"StatedLengthZeroGivesAnEmptyFile",
     [](FileUndo& t) {
         // A stored copy of empty content must still give an existing file of length zero, not no
         // file.
         WriteFileBytes(t.bin.File("BACKUP4"), StoredCopy(""));
         return FileRecord(ActionDelete, t.W("empty.txt"), "", t.bin.File("BACKUP4"));
     },
     false, [](FileUndo& t) { return t.W("empty.undo.txt"); },
     [](FileUndo& t) {
         EXPECT_TRUE(Exists(t.W("empty.undo.txt")));
         EXPECT_EQ(ReadFileBytes(t.W("empty.undo.txt")), "");
     }},
    {"CopyCutShortLeavesAPartialFile",
     [](FileUndo& t) {
         std::string copy = StoredCopy("0123456789abcdefghij", 7);
         // The last five bytes of the stored copy are dropped; the row expects the part written
         // before the cut, "0123456789abcd", to stay, a failure to be reported, and cut.txt not to
         // be created.
         WriteFileBytes(t.bin.File("BACKUP5"), copy.substr(0, copy.size() - 5));
         return FileRecord(ActionModify, t.W("cut.txt"), "", t.bin.File("BACKUP5"));
     },
     true, [](FileUndo& t) { return t.W("cut.undo.txt"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("cut.undo.txt")), "0123456789abcd");
         EXPECT_FALSE(Exists(t.W("cut.txt")));
     }},
    {"BlockLongerThanTheCopyFailsWithoutOverrun",
     [](FileUndo& t) {
         std::string copy = StoredCopy("abc");
         copy[4] = char(0xF0);   // first block length now far past the file's end
         copy[7] = char(0x7F);
         WriteFileBytes(t.bin.File("BACKUP6"), copy);
         return FileRecord(ActionDelete, t.W("damaged.txt"), "", t.bin.File("BACKUP6"));
     },
     true, [](FileUndo& t) { return t.W("damaged.undo.txt"); },
     [](FileUndo& t) { EXPECT_EQ(ReadFileBytes(t.W("damaged.undo.txt")), ""); }},
    {"BlocksBeyondTheStatedLengthAreNotWritten",
     [](FileUndo& t) {
         // With these arguments the row expects only "0123" to be written and a failure reported,
         // so data past the stated length is dropped rather than appended.
         WriteFileBytes(t.bin.File("BACKUP7"), StoredCopy("0123456789", 4, 6));
         return FileRecord(ActionDelete, t.W("long.txt"), "", t.bin.File("BACKUP7"));
     },
     true, [](FileUndo& t) { return t.W("long.undo.txt"); },
     [](FileUndo& t) { EXPECT_EQ(ReadFileBytes(t.W("long.undo.txt")), "0123"); }},
    {"MissingCopyFailsAndCreatesNothing",
     [](FileUndo& t) { return FileRecord(ActionDelete, t.W("lost.txt"), "", t.bin.File("BACKUP9")); }, true,
     Nothing, [](FileUndo& t) { EXPECT_FALSE(Exists(t.W("lost.undo.txt"))); }},
    {"RenameGoesBack",
     [](FileUndo& t) {
         WriteFileBytes(t.W("new name.txt"), "renamed");
         // Path is the name before the rename and the second path the name after; undo moves the
         // file back to the first.
         return FileRecord(ActionRename, t.W("old name.txt"), t.W("new name.txt"));
     },
     false, [](FileUndo& t) { return t.W("old name.txt"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("old name.txt")), "renamed");
         EXPECT_FALSE(Exists(t.W("new name.txt")));
     }},
    {"RenameWhoseOldNameExistsAgainFails",
     [](FileUndo& t) {
         WriteFileBytes(t.W("new.txt"), "renamed");
         // The old name is in use again, so the rename back is refused and both files keep their
         // contents.
         WriteFileBytes(t.W("old.txt"), "a new file of the old name");
         return FileRecord(ActionRename, t.W("old.txt"), t.W("new.txt"));
     },
     true, [](FileUndo& t) { return t.W("old.txt"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("old.txt")), "a new file of the old name");
         EXPECT_EQ(ReadFileBytes(t.W("new.txt")), "renamed");
     }},
    {"MoveAsideIsCopiedBackAndTheMovedFileDeleted",
     [](FileUndo& t) {
         WriteFileBytes(t.W("aside.tmp"), "moved aside");
         // Path is where the file belongs and the copy path is where it was moved aside; undo
         // copies it back and then deletes aside.tmp.
         return FileRecord(ActionMoveAside, t.W("kept.doc"), "", t.W("aside.tmp"));
     },
     false, [](FileUndo& t) { return t.W("kept.doc"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("kept.doc")), "moved aside");
         EXPECT_FALSE(Exists(t.W("aside.tmp")));
     }},
    {"MoveAsideOfAnEmptyFileFailsAndKeepsTheMovedFile",
     [](FileUndo& t) {
         // An empty aside file cannot be copied back (see CopyFileContentsNeverCopiesAnEmptyFile),
         // so the undo fails and aside.tmp is kept.
         WriteFileBytes(t.W("aside.tmp"), "");
         return FileRecord(ActionMoveAside, t.W("kept.doc"), "", t.W("aside.tmp"));
     },
     true, [](FileUndo& t) { return t.W("kept.doc"); },
     [](FileUndo& t) {
         EXPECT_TRUE(Exists(t.W("aside.tmp")));
         EXPECT_FALSE(Exists(t.W("kept.doc")));
     }},
    {"MoveAsideNeverWritesOverAFileAtThePlace",
     [](FileUndo& t) {
         WriteFileBytes(t.W("aside.tmp"), "moved aside");
         // kept.doc has been written since the move aside, so the undo refuses to copy over it.
         WriteFileBytes(t.W("kept.doc"), "written since");
         return FileRecord(ActionMoveAside, t.W("kept.doc"), "", t.W("aside.tmp"));
     },
     true, [](FileUndo& t) { return t.W("kept.doc"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("kept.doc")), "written since");
         EXPECT_EQ(ReadFileBytes(t.W("aside.tmp")), "moved aside");
     }},
    {"MoveOnOneDriveIsOneMove",
     [](FileUndo& t) {
         // Both folders are under the same drive letter, so the row expects the file to be moved
         // straight back from y to x.
         CreateDirectoryA(t.W("x").c_str(), nullptr);
         CreateDirectoryA(t.W("y").c_str(), nullptr);
         WriteFileBytes(t.W("y\\a.txt"), "moved");
         return FileRecord(ActionMove, t.W("x\\a.txt"), t.W("y\\a.txt"));
     },
     false, [](FileUndo& t) { return t.W("x\\a.txt"); },
     [](FileUndo& t) {
         EXPECT_EQ(ReadFileBytes(t.W("x\\a.txt")), "moved");
         EXPECT_FALSE(Exists(t.W("y\\a.txt")));
     }},
    {"BootMarkAlwaysFails", [](FileUndo&) { return FileRecord(ActionBootMark, "boot0001"); }, true, Nothing,
     [](FileUndo&) {}},
};

// The name generator makes each instance carry its row name, e.g.
// EveryActionType/FileUndoRows.UndoesOrReportsOncePerEntry/RenameGoesBack.
INSTANTIATE_TEST_SUITE_P(EveryActionType, FileUndoRows, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The same folder seen through a second drive letter: Wine's Z: reaches the whole
// Unix tree, so the work folder under the prefix's drive_c is also a Z: path.
std::string OnDriveZ(const std::string& cPath)
{
    char prefix[MAX_PATH] = {};
    // Gives an empty string when WINEPREFIX is unset or the path is too short to begin with a
    // drive such as "C:\".
    if (!GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) || cPath.size() < 3) return std::string();
    std::string path = std::string("Z:") + prefix + "/drive_c/" + cPath.substr(3);
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

TEST_F(FileUndo, MoveAcrossDrivesCopiesBackThenDeletes)
{
    CreateDirectoryA(W("r").c_str(), nullptr);
    // The same file seen through Z:, so the record below names two different drive letters for one
    // folder tree.
    std::string there = OnDriveZ(W("r\\b.txt"));
    ASSERT_TRUE(WriteFileBytes(there, "went to z"));
    // Confirms both names reach one file before anything is undone.
    ASSERT_EQ(ReadFileBytes(W("r\\b.txt")), "went to z");
    ActionJournal = {FileRecord(ActionMove, W("a.txt"), there)};
    int boxes = 0;
    EXPECT_EQ(Undo(boxes), W("a.txt"));
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(ReadFileBytes(W("a.txt")), "went to z");
    // After the copy back and the delete, the Z: name is gone too.
    EXPECT_FALSE(Exists(there));
}

TEST_F(FileUndo, MoveAcrossDrivesNeverWritesOverAFileAtTheOldPlace)
{
    CreateDirectoryA(W("r").c_str(), nullptr);
    std::string there = OnDriveZ(W("r\\b.txt"));
    ASSERT_TRUE(WriteFileBytes(there, "went to z"));
    // a.txt exists again, so the undo must fail once and leave both files as they were.
    WriteFileBytes(W("a.txt"), "new since");
    ActionJournal = {FileRecord(ActionMove, W("a.txt"), there)};
    int boxes = 0;
    Undo(boxes);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ReadFileBytes(W("a.txt")), "new since");
    EXPECT_EQ(ReadFileBytes(there), "went to z");
}

TEST_F(FileUndo, MoveWhoseDriveLettersDifferOnlyInCaseTakesTheCopyRoute)
{
    // c: and C: are different bytes: the copy route, which never writes over a file.
    WriteFileBytes(W("moved.txt"), "here");
    std::string lower = W("moved.txt");
    // The moved name gets a lower-case drive letter and the old name an upper-case one, so the two
    // differ only in case.
    lower[0] = char(tolower(lower[0]));
    std::string upper = W("back.txt");
    upper[0] = char(toupper(upper[0]));
    ActionJournal = {FileRecord(ActionMove, upper, lower)};
    int boxes = 0;
    Undo(boxes);
    // The copy route succeeds here because back.txt does not yet exist.
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(ReadFileBytes(W("back.txt")), "here");
    EXPECT_FALSE(Exists(W("moved.txt")));
}

TEST_F(FileUndo, EachFailingEntryShowsItsOwnMessageAndTheLoopGoesOn)
{
    WriteFileBytes(W("made.txt"), "x");
    // A boot mark (fails), a create whose file is missing (fails), and a create whose file exists
    // (succeeds).
    ActionJournal = {FileRecord(ActionBootMark, "boot1"), FileRecord(ActionCreate, W("gone.txt")),
                     FileRecord(ActionCreate, W("made.txt"))};
    BoxWatcher watcher("Undo Error");
    // Undone from last to first; the test "i-- > 0" stops after index 0 without the unsigned
    // counter wrapping round.
    for (size_t i = ActionJournal.size(); i-- > 0;) UndoAction(i);
    // Two failing entries give two boxes, and the loop still reaches the entry that succeeds.
    EXPECT_EQ(watcher.Stop(), 2);
    EXPECT_FALSE(Exists(W("made.txt")));
    for (const ActionRecord& r : ActionJournal) EXPECT_EQ(r.Undone, 1);
    ExpectInTrash("made.txt", "x");
}

// A large file in many compressed blocks comes back byte for byte.
TEST_F(FileUndo, CompressedCopyInManyBlocksIsRebuiltWhole)
{
    std::string content;
    // 20,000 lines cycling through 977 numbers give a long, repetitive text that compresses well.
    for (int i = 0; i < 20000; ++i) content += "line " + std::to_string(i % 977) + " of the report\r\n";
    std::string copy = CompressCopy(content, 4096);
    ASSERT_LT(copy.size(), content.size() / 2);   // really compressed, not stored
    WriteFileBytes(bin.File("BACKUP1"), copy);
    ActionJournal = {FileRecord(ActionModify, W("big.log"), "", bin.File("BACKUP1"))};
    int boxes = 0;
    // ".undo" is placed before the last extension: big.log gives big.undo.log.
    EXPECT_EQ(Undo(boxes), W("big.undo.log"));
    EXPECT_EQ(boxes, 0);
    // EXPECT_TRUE on == keeps a failure from printing both long strings.
    EXPECT_TRUE(ReadFileBytes(W("big.undo.log")) == content);
}

TEST_F(FileUndo, DamagedCompressedBlockFailsWithoutOverrun)
{
    // 50,000 identical bytes, split by CompressCopy into blocks.
    std::string content(50000, 'a');
    std::string copy = CompressCopy(content, 8192);
    // A copy item in the first block reaching back before the output's start.
    copy[8 + 4 + 2] = char(0xFF);
    copy[8 + 4 + 3] = char(0xFF);
    copy[8 + 4] = char(0x01);
    copy[8 + 4 + 1] = char(0x00);
    WriteFileBytes(bin.File("BACKUP1"), copy);
    ActionJournal = {FileRecord(ActionModify, W("bad.txt"), "", bin.File("BACKUP1"))};
    int boxes = 0;
    Undo(boxes);
    EXPECT_EQ(boxes, 1);
    // A failed rebuild may leave a partial file; the test only checks that it is shorter than the
    // full content.
    EXPECT_LT(ReadFileBytes(W("bad.undo.txt")).size(), content.size());
}

TEST_F(FileUndo, CopyFileContentsNeverCopiesAnEmptyFile)
{
    WriteFileBytes(W("empty"), "");
    // An empty source gives false and creates no target.
    EXPECT_FALSE(CopyFileContents(W("empty"), W("target")));
    EXPECT_FALSE(Exists(W("target")));
    WriteFileBytes(W("full"), "12345");
    // The "sub" folder does not exist yet; the call is expected to create it and copy all five
    // bytes.
    EXPECT_TRUE(CopyFileContents(W("full"), W("sub\\target")));
    EXPECT_EQ(ReadFileBytes(W("sub\\target")), "12345");
}

TEST_F(FileUndo, RecycleBinReportsAMissingFile)
{
    // Both a missing file and an empty path must give false.
    EXPECT_FALSE(DeleteToRecycleBin(W("never-there.txt")));
    EXPECT_FALSE(DeleteToRecycleBin(""));
}

} // namespace
