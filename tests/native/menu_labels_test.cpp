// Texts and sizes of the quick-undo menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "journal/action_record.h"
#include "journal/machine.h"
#include "shell/menu_labels.h"

namespace {

// Builds a file record with only the name, type, path and explorer flag set; everything else keeps
// ActionRecord's defaults.
ActionRecord FileRecord(const char* program, int type, const char* path, int explorer)
{
    ActionRecord r;
    r.SetProgramName(program);
    r.ActionType = type;
    r.RecordKind = RecordFile;
    r.Path = path;
    r.IsExplorer = explorer;
    return r;
}

// A machine on which exactly one folder exists, so FolderOfPath can tell files from folders.
const char* ExistingFolder = "";
// Answers both existence hooks, so the only path that exists is ExistingFolder.
bool IsTheFolder(const char* path) { return std::strcmp(path, ExistingFolder) == 0; }

class MenuLabels : public testing::Test {
protected:
    // Initialized at construction, before SetUp swaps the hooks, so TearDown restores the machine
    // the other tests expect.
    Machine saved = TheMachine;
    void SetUp() override
    {
        TheMachine.FolderExists = IsTheFolder;
        TheMachine.PathExists = IsTheFolder;
    }
    void TearDown() override { TheMachine = saved; }
};

struct LabelCase {
    const char* program;
    int type;
    const char* path;
    int explorer;
    int count;
    const char* expected;
};

// Explorer deletes and move-asides read "Delete {n} from" the folder, and an explorer modify reads
// "Replace of". Other programs give their name with a capital first letter and then the lower-case
// action. A path over 20 characters keeps only its drive and last part, so "c:\abcdefgh\abcd.txt"
// (20 characters) stays whole and the 21-character one is shortened.
TEST_F(MenuLabels, FileGroupLabels)
{
    const LabelCase cases[] = {
        {"explorer", ActionDelete, "c:\\windows\\temporary internet files\\a.htm", 1, 4,
         "Delete {4} from c:\\...\\temporary internet files"},
        {"explorer", ActionDelete, "c:\\windows\\temp\\x.tmp", 1, 4, "Delete {4} from c:\\windows\\temp"},
        {"notepad", ActionModify, "c:\\my documents\\notes.txt", 0, 1, "Notepad modify of c:\\...\\notes.txt"},
        {"explorer", ActionModify, "c:\\my documents\\report.doc", 1, 1, "Replace of c:\\...\\report.doc"},
        {"WORDPAD", ActionCreate, "c:\\docs\\letter.txt", 0, 1, "Wordpad create of c:\\docs\\letter.txt"},
        {"explorer", ActionMoveAside, "c:\\data\\a.txt", 1, 2, "Delete {2} from c:\\data"},
        // 20 characters exactly: shown whole; 21: shortened
        {"notepad", ActionDelete, "c:\\abcdefgh\\abcd.txt", 0, 1, "Notepad delete of c:\\abcdefgh\\abcd.txt"},
        {"notepad", ActionDelete, "c:\\abcdefgh\\abcde.txt", 0, 1, "Notepad delete of c:\\...\\abcde.txt"},
    };
    for (const LabelCase& c : cases) {
        ActionRecord r = FileRecord(c.program, c.type, c.path, c.explorer);
        EXPECT_EQ(FileGroupLabel(r, c.count), c.expected) << c.path;
    }
}

TEST_F(MenuLabels, AGroupWhosePathIsAnExistingFolderIsPlacedAtThatFolder)
{
    // FolderOfPath keeps a path that names a folder, as for a deleted folder's group.
    ExistingFolder = "c:\\temp\\old";
    ActionRecord r = FileRecord("explorer", ActionDelete, "c:\\temp\\old", 1);
    // When the path exists as a folder, the label names that folder; otherwise it names the
    // parent.
    EXPECT_EQ(FileGroupLabel(r, 3), "Delete {3} from c:\\temp\\old");
    // ExistingFolder is a global that TearDown does not reset, so the test clears it itself.
    ExistingFolder = "";
    EXPECT_EQ(FileGroupLabel(r, 3), "Delete {3} from c:\\temp");
}

// Redo labels keep the program name as stored. Creates and deletes use a plural, capitalized
// action, the count in parentheses and the folder; a modify uses the full path. "c:\my
// documents\docs2" is 21 characters, hence shortened.
TEST_F(MenuLabels, RedoLabels)
{
    ActionRecord create = FileRecord("wordpad", ActionCreate, "c:\\docs\\a.txt", 0);
    EXPECT_EQ(RedoLabel(create, 2), "Redo wordpad Creates (2) from c:\\docs");
    ActionRecord del = FileRecord("notepad", ActionDelete, "c:\\my documents\\docs2\\b.txt", 0);
    EXPECT_EQ(RedoLabel(del, 3), "Redo notepad Deletes (3) from c:\\...\\docs2");
    ActionRecord modify = FileRecord("notepad", ActionModify, "c:\\my documents\\notes.txt", 0);
    EXPECT_EQ(RedoLabel(modify, 1), "Redo notepad Modify of c:\\...\\notes.txt");
}

// The stored size is clamped to 1..10, and the result is the smaller of that and the list count,
// never below zero. Pairs 25 and 0x7fffffff give 10, 5 and -3 give 1, and -1 and 5 give 0.
TEST(MenuEntryCount, ClampsTheStoredSizeToTheIdRange)
{
    const struct {
        int listCount, menuSize, expected;
    } cases[] = {
        {3, 10, 3}, {25, 5, 5}, {0, 5, 0}, {10, 10, 10}, {25, 11, 10}, {25, 0x7fffffff, 10},
        {5, 0, 1}, {5, -3, 1}, {0, 0, 0}, {-1, 5, 0},
    };
    for (auto c : cases) EXPECT_EQ(MenuEntryCount(c.listCount, c.menuSize), c.expected) << c.listCount << " " << c.menuSize;
}

TEST_F(MenuLabels, OverlongTextIsCutToTheMenuBuffer)
{
    std::string longName(300, 'x');
    ActionRecord r = FileRecord("notepad", ActionModify, ("c:\\docs\\" + longName).c_str(), 0);
    std::string label = FileGroupLabel(r, 1);
    // The path is shortened first; then the whole text is cut to MenuTextLimit with its last three
    // characters turned into dots.
    EXPECT_EQ(label.size(), MenuTextLimit);
    EXPECT_EQ(label.substr(0, 25), "Notepad modify of c:\\...\\");
    EXPECT_EQ(label.substr(label.size() - 4), "x...");
    EXPECT_EQ(RedoLabel(r, 1).size(), MenuTextLimit);
    // Text already at the limit comes back unchanged, without dots.
    EXPECT_EQ(FitMenuText(std::string(MenuTextLimit, 'a')), std::string(MenuTextLimit, 'a'));
}

TEST_F(MenuLabels, AProgramNameWithoutTerminatorStaysInItsField)
{
    ActionRecord r = FileRecord("notepad", ActionModify, "c:\\a.txt", 0);
    std::memset(r.ProgramName, 'q', sizeof r.ProgramName);   // as a damaged journal might leave it
    // The label reads nine bytes of the field, capitalizing the first, and nothing beyond them.
    EXPECT_EQ(FileGroupLabel(r, 1), "Qqqqqqqqq modify of c:\\a.txt");
}

} // namespace
