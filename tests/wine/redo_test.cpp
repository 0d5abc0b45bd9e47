// Redo of undone file actions with the real Redo folder, files and Recycle Bin.
#include <gtest/gtest.h>

#include "journal/journal_file.h"
#include "undo/file_undo.h"
#include "undo/redo.h"
#include "undo_fixture.h"

namespace {

class Redo : public testing::Test {
public:
    TempFolder work{"redo-work"};
    TempFolder bin{"redo-bin"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        ActionJournal.clear();
        ClearRedoList();
    }
    void TearDown() override
    {
        ActionJournal.clear();
        RedoList.clear();
        RemoveTestSettings();
    }
    std::string W(const char* name) const { return work.File(name); }
    std::string RedoFolder() const { return bin.File("Redo"); }
    int FilesInRedoFolder() const
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((RedoFolder() + "\\*").c_str(), &found);
        int n = 0;
        if (search == INVALID_HANDLE_VALUE) return 0;
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
        while (FindNextFileA(search, &found));
        FindClose(search);
        return n;
    }
    // Undoes the entries newest first, closing any "Undo Error" boxes.
    void UndoAll()
    {
        BoxWatcher watcher("Undo Error");
        for (size_t i = ActionJournal.size(); i-- > 0;) UndoAction(i);
        watcher.Stop();
    }
};

TEST_F(Redo, FolderIsInTheUndoBin)
{
    EXPECT_EQ(RedoFolderPath(), RedoFolder());
    RemoveTestSettings();
    EXPECT_EQ(RedoFolderPath(), "");   // no bin: never a Redo folder at a drive's root
}

TEST_F(Redo, ThreeUndoneActionsComeBackInOrderAsFreshEntries)
{
    WriteFileBytes(W("made.txt"), "created");
    WriteFileBytes(W("renamed.txt"), "renamed");
    WriteFileBytes(W("doc.txt"), "after");
    WriteFileBytes(bin.File("BACKUP1"), StoredCopy("before"));
    ActionJournal = {FileRecord(ActionModify, W("doc.txt"), "", bin.File("BACKUP1")),
                     FileRecord(ActionRename, W("original.txt"), W("renamed.txt")),
                     FileRecord(ActionCreate, W("made.txt"))};
    UndoAll();
    ASSERT_EQ(RedoList.size(), 3u);
    EXPECT_FALSE(Exists(W("made.txt")));
    EXPECT_EQ(ReadFileBytes(W("original.txt")), "renamed");
    EXPECT_EQ(ReadFileBytes(W("doc.undo.txt")), "before");
    // The Undo Bin copy goes away before the Redo: the new entry gets it back.
    DeleteFileA(bin.File("BACKUP1").c_str());

    RedoAll();
    ASSERT_EQ(ActionJournal.size(), 6u);
    // Undone newest first, so they return Create, Rename, Modify.
    EXPECT_EQ(ActionJournal[3].ActionType, ActionCreate);
    EXPECT_EQ(ActionJournal[4].ActionType, ActionRename);
    EXPECT_EQ(ActionJournal[5].ActionType, ActionModify);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ActionJournal[i].Undone, 1);
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(ActionJournal[i].Undone, 0);
    EXPECT_EQ(ReadFileBytes(W("made.txt")), "created");
    EXPECT_EQ(ReadFileBytes(W("renamed.txt")), "renamed");
    EXPECT_FALSE(Exists(W("original.txt")));
    EXPECT_FALSE(Exists(W("doc.undo.txt")));   // the rebuilt file, not any other .undo file
    EXPECT_EQ(ReadFileBytes(W("doc.txt")), "after");
    EXPECT_EQ(ReadFileBytes(bin.File("BACKUP1")), StoredCopy("before"));
    EXPECT_TRUE(RedoList.empty());
    EXPECT_EQ(FilesInRedoFolder(), 0);
}

TEST_F(Redo, ModifyRedoRemovesOnlyTheFileItsUndoRebuilt)
{
    WriteFileBytes(W("doc.txt"), "after");
    WriteFileBytes(W("doc.undo.txt"), "the user's earlier restore");
    WriteFileBytes(bin.File("BACKUP1"), StoredCopy("before"));
    ActionJournal = {FileRecord(ActionModify, W("doc.txt"), "", bin.File("BACKUP1"))};
    UndoAll();
    EXPECT_EQ(ReadFileBytes(W("doc.undo.undo.txt")), "before");
    RedoAll();
    EXPECT_FALSE(Exists(W("doc.undo.undo.txt")));
    EXPECT_EQ(ReadFileBytes(W("doc.undo.txt")), "the user's earlier restore");
    EXPECT_EQ(ActionJournal.size(), 2u);
}

TEST_F(Redo, EmptyCreatedFileCannotBeCreatedAgain)
{
    WriteFileBytes(W("empty.txt"), "");
    ActionJournal = {FileRecord(ActionCreate, W("empty.txt"))};
    UndoAll();
    EXPECT_FALSE(Exists(W("empty.txt")));
    RedoAll();
    EXPECT_FALSE(Exists(W("empty.txt")));
    EXPECT_EQ(ActionJournal.size(), 1u);
    EXPECT_EQ(ActionJournal[0].Undone, 1);
    EXPECT_EQ(FilesInRedoFolder(), 0);
}

TEST_F(Redo, CreateIsNeverRedoneOverAFileThatIsThereAgain)
{
    WriteFileBytes(W("made.txt"), "created");
    ActionJournal = {FileRecord(ActionCreate, W("made.txt"))};
    UndoAll();
    WriteFileBytes(W("made.txt"), "written since");
    RedoAll();
    EXPECT_EQ(ReadFileBytes(W("made.txt")), "written since");
    EXPECT_EQ(ActionJournal.size(), 1u);
}

TEST_F(Redo, DeleteIsRedoneOnlyWhenTheFileExistsAgain)
{
    WriteFileBytes(bin.File("BACKUP1"), StoredCopy("kept"));
    WriteFileBytes(bin.File("BACKUP2"), StoredCopy("kept too"));
    ActionJournal = {FileRecord(ActionDelete, W("a.txt"), "", bin.File("BACKUP1")),
                     FileRecord(ActionDelete, W("b.txt"), "", bin.File("BACKUP2"))};
    UndoAll();
    // The user puts a.txt back under its own name; b.txt stays as b.undo.txt.
    ASSERT_TRUE(MoveFileA(W("a.undo.txt").c_str(), W("a.txt").c_str()));
    RedoAll();
    EXPECT_FALSE(Exists(W("a.txt")));
    EXPECT_TRUE(Exists(W("b.undo.txt")));
    ASSERT_EQ(ActionJournal.size(), 3u);
    EXPECT_EQ(ActionJournal[2].Path, W("a.txt"));
    EXPECT_EQ(ActionJournal[2].Undone, 0);
    EXPECT_EQ(FilesInRedoFolder(), 0);
}

TEST_F(Redo, TwoFilesOfOneNameKeepTheirOwnCopies)
{
    CreateDirectoryA(W("one").c_str(), nullptr);
    CreateDirectoryA(W("two").c_str(), nullptr);
    WriteFileBytes(W("one\\notes.txt"), "first");
    WriteFileBytes(W("two\\notes.txt"), "second");
    ActionJournal = {FileRecord(ActionCreate, W("one\\notes.txt")), FileRecord(ActionCreate, W("two\\notes.txt"))};
    UndoAll();
    EXPECT_EQ(FilesInRedoFolder(), 2);
    RedoAll();
    EXPECT_EQ(ReadFileBytes(W("one\\notes.txt")), "first");
    EXPECT_EQ(ReadFileBytes(W("two\\notes.txt")), "second");
}

TEST_F(Redo, MoveAndMoveAsideAreDoneAgain)
{
    CreateDirectoryA(W("x").c_str(), nullptr);
    CreateDirectoryA(W("y").c_str(), nullptr);
    WriteFileBytes(W("y\\a.txt"), "moved");
    WriteFileBytes(W("aside.tmp"), "aside");
    ActionJournal = {FileRecord(ActionMove, W("x\\a.txt"), W("y\\a.txt")),
                     FileRecord(ActionMoveAside, W("kept.doc"), "", W("aside.tmp"))};
    UndoAll();
    EXPECT_TRUE(Exists(W("x\\a.txt")));
    EXPECT_TRUE(Exists(W("kept.doc")));
    RedoAll();
    EXPECT_EQ(ReadFileBytes(W("y\\a.txt")), "moved");
    EXPECT_FALSE(Exists(W("x\\a.txt")));
    EXPECT_FALSE(Exists(W("kept.doc")));   // to the Recycle Bin
    EXPECT_EQ(ActionJournal.size(), 4u);
}

TEST_F(Redo, SavedCopyOutsideTheBinIsNeverOverwritten)
{
    WriteFileBytes(W("elsewhere.bak"), StoredCopy("before"));
    WriteFileBytes(W("doc.txt"), "after");
    ActionJournal = {FileRecord(ActionModify, W("doc.txt"), "", W("elsewhere.bak"))};
    UndoAll();
    WriteFileBytes(W("elsewhere.bak"), "someone else's file now");
    RedoAll();
    EXPECT_EQ(ReadFileBytes(W("elsewhere.bak")), "someone else's file now");
    EXPECT_EQ(ActionJournal.size(), 2u);
}

TEST_F(Redo, FailedUndoIsRememberedAndItsRedoDropped)
{
    ActionJournal = {FileRecord(ActionCreate, W("never.txt")), FileRecord(ActionBootMark, "boot1")};
    UndoAll();
    EXPECT_EQ(RedoList.size(), 2u);
    RedoAll();
    EXPECT_EQ(ActionJournal.size(), 2u);
    EXPECT_TRUE(RedoList.empty());
}

} // namespace
