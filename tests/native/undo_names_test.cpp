// Free ".undo" names, folder splitting, drives and Redo-folder names.
#include <gtest/gtest.h>

#include <set>

#include "journal/machine.h"
#include "journal/text.h"
#include "undo/file_restore.h"
#include "undo/file_undo.h"
#include "undo/redo.h"

namespace {

// FakeFiles holds lower-cased paths and FakeExists lower-cases the path it is asked about, so the
// lookup ignores case. That is why the cases below list existing names in lower case while the
// inputs keep their capitals.
std::set<std::string> FakeFiles;
bool FakeExists(const char* path) { return FakeFiles.count(LowerCase(path)) != 0; }

// The Machine copy is taken when the fixture is constructed, before SetUp swaps in the fake
// PathExists. TearDown restores the whole copy, so later tests see the real file check again.
class FreeName : public testing::Test {
protected:
    Machine saved = TheMachine;
    void SetUp() override
    {
        FakeFiles.clear();
        TheMachine.PathExists = FakeExists;
    }
    void TearDown() override { TheMachine = saved; }
};

// Traced from the cases, the suffix goes before the last extension of the file part: "c.tar.gz"
// gives "c.tar.undo.gz". A dot in a folder name such as "My.Docs" is not taken as an extension.
// Each candidate that already exists adds one more ".undo".
TEST_F(FreeName, TakesTheFirstCandidateThatDoesNotExist)
{
    struct Case {
        const char* path;
        std::vector<const char*> existing;
        const char* expected;
    } cases[] = {
        {"C:\\Docs\\report.txt", {}, "C:\\Docs\\report.undo.txt"},
        {"C:\\Docs\\report.txt", {"c:\\docs\\report.undo.txt"}, "C:\\Docs\\report.undo.undo.txt"},
        {"C:\\Docs\\report.txt", {"c:\\docs\\report.undo.txt", "c:\\docs\\report.undo.undo.txt"},
         "C:\\Docs\\report.undo.undo.undo.txt"},
        {"C:\\Docs\\README", {}, "C:\\Docs\\README.undo"},
        {"C:\\Docs\\README", {"c:\\docs\\readme.undo"}, "C:\\Docs\\README.undo.undo"},
        {"C:\\My.Docs\\README", {}, "C:\\My.Docs\\README.undo"},
        {"C:\\a.b\\c.tar.gz", {}, "C:\\a.b\\c.tar.undo.gz"},
        {"boot0001", {}, "boot0001.undo"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that files added for an earlier case do not count as existing.
        FakeFiles.clear();
        for (const char* e : c.existing) FakeFiles.insert(e);
        EXPECT_EQ(MakeFreeName(c.path, ".undo"), c.expected) << c.path;
    }
}

// The path is 3 + 240 + 4 = 247 characters and the stem 243. Candidates of stem + ".undo"... +
// ".txt" are 252 and 257 long, and the next would be 262, over 259. So the loop marks two names as
// taken, and with both present the result is empty.
TEST_F(FreeName, GivesNothingWhenEveryCandidateUpTo259CharactersExists)
{
    std::string path = "C:\\" + std::string(240, 'x') + ".txt";
    std::string stem = path.substr(0, path.size() - 4);
    for (std::string s = ".undo"; stem.size() + s.size() + 4 <= 259; s += ".undo")
        FakeFiles.insert(LowerCase(stem + s + ".txt"));
    EXPECT_EQ(MakeFreeName(path, ".undo"), "");
    FakeFiles.clear();
    EXPECT_EQ(MakeFreeName(path, ".undo"), stem + ".undo.txt");
}

// A bare drive or "\\server\share" gives no folders, since the list starts below them. A doubled
// separator is kept as written, and a trailing backslash adds no extra entry.
TEST(FoldersToCreate, StartsBelowTheDriveOrShare)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(FoldersToCreate("C:\\a\\b"), (V{"C:\\a", "C:\\a\\b"}));
    EXPECT_EQ(FoldersToCreate("C:"), V{});
    EXPECT_EQ(FoldersToCreate("C:\\a\\\\b\\"), (V{"C:\\a", "C:\\a\\\\b"}));
    EXPECT_EQ(FoldersToCreate("\\\\server\\share\\x\\y"), (V{"\\\\server\\share\\x", "\\\\server\\share\\x\\y"}));
    EXPECT_EQ(FoldersToCreate("\\\\server\\share"), V{});
    EXPECT_EQ(FoldersToCreate("\\\\server"), V{});
}

// Only the first byte is compared, and case counts: "c:" and "C:" are different drives here.
TEST(SameDrive, ComparesTheFirstByteExactly)
{
    EXPECT_TRUE(SameDrive("C:\\x\\a.txt", "C:\\y\\a.txt"));
    EXPECT_FALSE(SameDrive("C:\\a.txt", "D:\\b.txt"));
    EXPECT_FALSE(SameDrive("c:\\a.txt", "C:\\a.txt"));
}

// Taken names match regardless of case, so "NOTES.TXT" blocks "notes.txt". The " (n)" goes before
// the extension, or at the end when there is none, and n starts at 2 and counts up past the names
// already taken.
TEST(RedoKeepName, KeepsTwoFilesOfOneNameApart)
{
    EXPECT_EQ(RedoKeepName("notes.txt", {}), "notes.txt");
    EXPECT_EQ(RedoKeepName("notes.txt", {"NOTES.TXT"}), "notes (2).txt");
    EXPECT_EQ(RedoKeepName("notes.txt", {"notes.txt", "notes (2).txt"}), "notes (3).txt");
    EXPECT_EQ(RedoKeepName("backup1", {"backup1"}), "backup1 (2)");
}

// Only the part after the last backslash is shown; a path without a backslash is used whole.
TEST(UndoingText, NamesTheFilePartOfThePath)
{
    EXPECT_EQ(UndoingText("c:\\docs\\notes.txt"), "Undoing notes.txt...");
    EXPECT_EQ(UndoingText("boot0001"), "Undoing boot0001...");
}

} // namespace
