// The file undo dialogs created in-process, driven by control ids from a second thread.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/saved_copy.h"
#include "journal/views.h"
#include "resources/resource_ids.h"
#include "support.h"
#include "ui/file_undo.h"
#include "ui/open_file.h"
#include "undo/redo.h"

namespace {

// Waits on its own thread for the dialog with the caption, then runs the steps on it
// (SendMessage from here is handled by the dialog's modal loop on the main thread).
class DialogDriver {
public:
    // The thread starts at once and polls for the dialog. The main thread then makes the modal
    // call that shows it.
    DialogDriver(const char* caption, std::function<void(HWND)> steps) : caption_(caption), steps_(std::move(steps))
    {
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    // Joining in the destructor keeps the locals captured by the steps alive for as long as the
    // thread may use them.
    ~DialogDriver() { Wait(); }
    // Returns false if the caption never appeared. The handle is cleared, so a later call, or the
    // destructor, only returns found_.
    bool Wait()
    {
        if (thread_) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return found_;
    }

private:
    static DWORD WINAPI Run(LPVOID param)
    {
        auto* self = static_cast<DialogDriver*>(param);
        // Polls every 20 ms for up to 10 seconds.
        for (int waited = 0; waited < 10000; waited += 20) {
            // "#32770" is the window class of standard dialog boxes, so only a dialog with this
            // exact caption matches.
            HWND dialog = FindWindowA("#32770", self->caption_.c_str());
            // Waits until the dialog is visible so the steps do not run before it has finished
            // starting up.
            if (dialog && IsWindowVisible(dialog)) {
                self->found_ = true;
                self->steps_(dialog);
                return 0;
            }
            Sleep(20);
        }
        return 0;
    }
    std::string caption_;
    std::function<void(HWND)> steps_;
    bool found_ = false;
    HANDLE thread_;
};

void Click(HWND dialog, int id)
{
    // Posted, so the driver never waits on the dialog's own work (message boxes included).
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::string ControlText(HWND dialog, int id)
{
    char text[600] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

std::string WindowText(HWND window)
{
    char text[600] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string CellText(HWND list, int row, int column)
{
    // Text longer than the buffer is cut to 600 characters; iSubItem picks the column.
    char text[600] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

bool IsSelected(HWND list, int row)
{
    // With LVIS_SELECTED as the mask, only the selection bit is returned.
    return SendMessageA(list, LVM_GETITEMSTATE, WPARAM(row), LVIS_SELECTED) != 0;
}

void SetSelected(HWND list, int row, bool selected)
{
    LVITEMA item = {};
    // The stateMask limits the change to the selection bit and leaves focus and other states
    // alone.
    item.stateMask = LVIS_SELECTED;
    item.state = selected ? LVIS_SELECTED : 0;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item));
}

// What the dialogs asked the shell to open, instead of opening windows.
std::vector<std::string> Opened;
intptr_t RecordOpen(const char* path)
{
    Opened.push_back(path);
    // ShellExecute-style results above 32 mean success, so the dialogs see the open as done; the
    // fallback test returns 31 instead.
    return 42;
}

class ConfirmFileUndo : public testing::Test {
protected:
    TempFolder bin{"fileundo-bin"};
    TempFolder docs{"fileundo-docs"};
    // The real opener is saved when the fixture is constructed; SetUp replaces it and TearDown
    // puts it back.
    intptr_t (*savedOpen)(const char*) = ShellOpenPath;
    void SetUp() override
    {
        // The test settings point at the bin folder, where the saved copies below are written.
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        ActionJournal.clear();
        FileList.clear();
        ClearRedoList();
        Opened.clear();
        ShellOpenPath = RecordOpen;
    }
    void TearDown() override
    {
        ShellOpenPath = savedOpen;
        ClearRedoList();
        ActionJournal.clear();
        FileList.clear();
        RemoveTestSettings();
    }

    // A record of an action on a file in the docs folder; the file is made with content.
    int AddRecord(const char* program, int type, const std::string& name, const std::string& content, int minute)
    {
        ActionRecord r;
        r.SetProgramName(program);
        r.InstanceId = 5;
        r.ActionType = type;
        r.RecordKind = RecordFile;
        r.Path = docs.File(name.c_str());
        // The size shown in the group list comes from the content length.
        r.FileSize = int32_t(content.size());
        r.Date = EncodeDate(2026, 12, 14);
        // The minute orders the records in time; the group tests below give 1, 2 and 3.
        r.Time = EncodeTime(10, minute, 0);
        r.IsExplorer = std::string(program) == "explorer";
        WriteFileBytes(r.Path, content);
        ActionJournal.push_back(r);
        // Returns the new record's journal index, which the tests pass to the dialogs.
        return int(ActionJournal.size()) - 1;
    }
    void AddGroup(std::vector<int> indices)
    {
        FileGroup g;
        // The dialogs are called with group 0, the first group added.
        g.Indices.assign(indices.begin(), indices.end());
        FileList.push_back(g);
    }
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

TEST_F(ConfirmFileUndo, ConfirmShowsTheCapitalizedPathAndCancelChangesNothing)
{
    int index = AddRecord("notepad", ActionCreate, "report.txt", "text", 1);
    // Changed after the file was written, so only the text shown is tested: the drive letter is
    // capitalized and the rest is kept.
    ActionJournal[index].Path = "c:\\docs\\report.txt";
    AddGroup({index});
    std::string shown;
    DialogDriver driver("Confirm Undo", [&](HWND dialog) {
        shown = ControlText(dialog, IDC_CONFIRMFILEUNDO_NAME);
        Click(dialog, IDCANCEL);
    });
    ShowFileUndo(nullptr, 0);
    ASSERT_TRUE(driver.Wait());
    EXPECT_EQ(shown, "C:\\docs\\report.txt");
    // Cancel leaves FileUndoGroup at 0 and the record not undone.
    EXPECT_EQ(FileUndoGroup, 0);
    EXPECT_EQ(ActionJournal[index].Undone, 0);
    EXPECT_TRUE(Opened.empty());
}

TEST_F(ConfirmFileUndo, RewyndOnACreateSendsTheFileAwayAndOpensNothing)
{
    int index = AddRecord("notepad", ActionCreate, "made.txt", "new file", 1);
    DialogDriver driver("Confirm Undo", [](HWND dialog) { Click(dialog, IDOK); });
    // Rewynd returns 1, and undoing a create removes the file, marks the record, and leaves one
    // redo entry.
    EXPECT_EQ(ConfirmFileUndoDialog(nullptr, index), 1);
    ASSERT_TRUE(driver.Wait());
    EXPECT_FALSE(Exists(ActionJournal[index].Path));
    EXPECT_EQ(ActionJournal[index].Undone, 1);
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(RedoList.size(), 1u);
}

TEST_F(ConfirmFileUndo, RewyndEmptiesTheRedoListButOpenAddsToIt)
{
    int first = AddRecord("notepad", ActionCreate, "one.txt", "1", 1);
    int second = AddRecord("notepad", ActionCreate, "two.txt", "2", 2);
    int third = AddRecord("notepad", ActionCreate, "three.txt", "3", 3);
    {
        DialogDriver driver("Confirm Undo", [](HWND dialog) { Click(dialog, IDOK); });
        // After this Rewynd the redo list holds one entry; Open then returns 0 and adds a second
        // entry instead of emptying the list.
        ConfirmFileUndoDialog(nullptr, first);
    }
    {
        DialogDriver driver("Confirm Undo", [](HWND dialog) { Click(dialog, IDC_CONFIRMFILEUNDO_OPEN); });
        EXPECT_EQ(ConfirmFileUndoDialog(nullptr, second), 0);
    }
    ASSERT_EQ(RedoList.size(), 2u);
    EXPECT_EQ(RedoList[0].Record.Path, ActionJournal[first].Path);
    EXPECT_EQ(RedoList[1].Record.Path, ActionJournal[second].Path);
    {
        DialogDriver driver("Confirm Undo", [](HWND dialog) { Click(dialog, IDOK); });
        // A further Rewynd empties the list first, so only the third record remains.
        ConfirmFileUndoDialog(nullptr, third);
    }
    ASSERT_EQ(RedoList.size(), 1u);
    EXPECT_EQ(RedoList[0].Record.Path, ActionJournal[third].Path);
}

TEST_F(ConfirmFileUndo, RewyndOpensTheFolderOfARenamedFileAndOpenTheFileItself)
{
    // A rename's undo puts the file back at Path and returns that path.
    for (int button : {IDOK, IDC_CONFIRMFILEUNDO_OPEN}) {
        Opened.clear();
        int index = AddRecord("notepad", ActionRename, "old.txt", "", 1);
        ActionJournal[index].NewPath = docs.File("new.txt");
        // The move makes the rename real, so the undo moves new.txt back to old.txt.
        MoveFileA(ActionJournal[index].Path.c_str(), ActionJournal[index].NewPath.c_str());
        DialogDriver driver("Confirm Undo", [button](HWND dialog) { Click(dialog, button); });
        ConfirmFileUndoDialog(nullptr, index);
        ASSERT_TRUE(driver.Wait());
        EXPECT_TRUE(Exists(docs.File("old.txt")));
        ASSERT_EQ(Opened.size(), 1u);
        // Rewynd opens the docs folder, while Open opens the restored file itself.
        EXPECT_EQ(Opened[0], button == IDOK ? docs.Path() : docs.File("old.txt"));
    }
}

TEST_F(ConfirmFileUndo, ADeleteComesBackUnderItsUndoNameBesideTheOriginal)
{
    // Rewynd shows the folder of the rebuilt file, Open the rebuilt file itself; the
    // file now at the old name is never touched.
    const struct {
        int button;
        INT_PTR result;
        const char* rebuilt;
        bool opensFolder;
    } cases[] = {{IDOK, 1, "report.undo.txt", true}, {IDC_CONFIRMFILEUNDO_OPEN, 0, "report.undo.undo.txt", false}};
    for (const auto& c : cases) {
        Opened.clear();
        int index = AddRecord("notepad", ActionDelete, "report.txt", "the newer text", 1);
        // The saved copy is written compressed and rebuilt from CopyPath. Each pass overwrites
        // BACKUP1 with the same text.
        ASSERT_TRUE(WriteFileBytes(bin.File("BACKUP1"), CompressCopy("the old text")));
        ActionJournal[index].CopyPath = bin.File("BACKUP1");
        DialogDriver driver("Confirm Undo", [&c](HWND dialog) { Click(dialog, c.button); });
        EXPECT_EQ(ConfirmFileUndoDialog(nullptr, index), c.result);
        ASSERT_TRUE(driver.Wait());
        EXPECT_EQ(ReadFileBytes(docs.File(c.rebuilt)), "the old text") << c.rebuilt;
        EXPECT_EQ(ReadFileBytes(docs.File("report.txt")), "the newer text");
        ASSERT_EQ(Opened.size(), 1u);
        EXPECT_EQ(Opened[0], c.opensFolder ? docs.Path() : docs.File(c.rebuilt));
    }
}

TEST_F(ConfirmFileUndo, OpeningFallsBackToTheFolderAndAnEmptyPathOpensNothing)
{
    // A result of 31 makes the opener report failure, so OpenFileOrFolder falls back to the
    // containing folder.
    ShellOpenPath = [](const char* path) -> intptr_t {
        Opened.push_back(path);
        return 31;   // SE_ERR_NOASSOC
    };
    std::string file = docs.File("data.rwzq");
    WriteFileBytes(file, "x");
    EXPECT_EQ(OpenFileOrFolder(file.c_str(), true), 0);
    // With true, the file is tried first, then the folder; the call returns 0.
    EXPECT_EQ(Opened, (std::vector<std::string>{file, docs.Path()}));
    Opened.clear();
    // An empty or null path opens nothing.
    OpenFileOrFolder("", true);
    OpenFileOrFolder(nullptr, false);
    EXPECT_TRUE(Opened.empty());
    // With false, only the folder is opened.
    OpenFileOrFolder(file.c_str(), false);
    EXPECT_EQ(Opened, (std::vector<std::string>{docs.Path()}));
}

// Three Explorer copies in one folder: a group dialog.
class FileGroupTest : public ConfirmFileUndo {
protected:
    // Sizes 300, 20 and 9 at minutes 1, 2 and 3, so time order and size order run opposite ways.
    int a = -1, b = -1, c = -1;
    void SetUp() override
    {
        ConfirmFileUndo::SetUp();
        // sizes chosen so that sorting by size turns the order around
        a = AddRecord("explorer", ActionCopy, "a.txt", std::string(300, 'a'), 1);
        b = AddRecord("explorer", ActionCopy, "b.txt", std::string(20, 'b'), 2);
        c = AddRecord("explorer", ActionCopy, "c.txt", std::string(9, 'c'), 3);
        AddGroup({a, b, c});
    }
};

TEST_F(FileGroupTest, ListsTheFilesNewestFirstAllSelected)
{
    std::string caption;
    std::vector<std::string> rows;
    std::vector<bool> selected;
    std::vector<std::string> columns;
    DialogDriver driver("Confirm Undo of Copy by Explorer", [&](HWND dialog) {
        caption = WindowText(dialog);
        HWND list = GetDlgItem(dialog, IDC_FILEGROUP_LIST);
        HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        // Reads the four column titles from the list's header control.
        for (int col = 0; col < 4; ++col) {
            char title[64] = {};
            HDITEMA item = {};
            item.mask = HDI_TEXT;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            SendMessageA(header, HDM_GETITEMA, WPARAM(col), reinterpret_cast<LPARAM>(&item));
            columns.push_back(title);
        }
        int count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            rows.push_back(CellText(list, row, 0) + "|" + CellText(list, row, 1) + "|" + CellText(list, row, 2) + "|" +
                           CellText(list, row, 3));
            selected.push_back(IsSelected(list, row));
        }
        Click(dialog, IDCANCEL);
    });
    ShowFileUndo(nullptr, 0);
    ASSERT_TRUE(driver.Wait());
    EXPECT_EQ(caption, "Confirm Undo of Copy by Explorer");
    EXPECT_EQ(columns, (std::vector<std::string>{"File Name", "Size", "Date", "Time"}));
    ASSERT_EQ(rows.size(), 3u);
    // The newest record, c at minute 3, is listed first.
    EXPECT_EQ(rows[0], docs.File("c.txt") + "|9|12/14/126|10:03:00 AM");
    EXPECT_EQ(rows[1], docs.File("b.txt") + "|20|12/14/126|10:02:00 AM");
    EXPECT_EQ(rows[2], docs.File("a.txt") + "|300|12/14/126|10:01:00 AM");
    EXPECT_EQ(selected, (std::vector<bool>{true, true, true}));
    // Cancel leaves all three records not undone.
    EXPECT_EQ(ActionJournal[a].Undone + ActionJournal[b].Undone + ActionJournal[c].Undone, 0);
}

TEST_F(FileGroupTest, RewyndUndoesTheChosenRowsFromTheTopDown)
{
    DialogDriver driver("Confirm Undo of Copy by Explorer", [](HWND dialog) {
        // Deselects row 1, which is b; undoing the copies deletes c and a.
        SetSelected(GetDlgItem(dialog, IDC_FILEGROUP_LIST), 1, false);
        Click(dialog, IDOK);
    });
    FileGroupDialog(nullptr, 0);
    ASSERT_TRUE(driver.Wait());
    EXPECT_FALSE(Exists(docs.File("a.txt")));
    EXPECT_TRUE(Exists(docs.File("b.txt")));
    EXPECT_FALSE(Exists(docs.File("c.txt")));
    EXPECT_EQ(ActionJournal[b].Undone, 0);
    // The RedoList remembers them in the order they were undone: newest first.
    ASSERT_EQ(RedoList.size(), 2u);
    EXPECT_EQ(RedoList[0].Record.Path, docs.File("c.txt"));
    EXPECT_EQ(RedoList[1].Record.Path, docs.File("a.txt"));
}

TEST_F(FileGroupTest, AfterSortingBySizeTheRowsStillUndoTheirOwnRecords)
{
    std::vector<std::string> sorted;
    DialogDriver driver("Confirm Undo of Copy by Explorer", [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_FILEGROUP_LIST);
        NMLISTVIEW click = {};
        click.hdr.hwndFrom = list;
        click.hdr.idFrom = IDC_FILEGROUP_LIST;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = 1;
        // A header click is sent as WM_NOTIFY so the dialog's own sort runs on the main thread.
        // SendMessage blocks until it is handled, so the NMLISTVIEW on this thread's stack stays
        // valid; iItem is -1 because no row was clicked.
        SendMessageA(dialog, WM_NOTIFY, IDC_FILEGROUP_LIST, reinterpret_cast<LPARAM>(&click));
        for (int row = 0; row < 3; ++row) sorted.push_back(CellText(list, row, 1));
        // keep only the row that now shows 300 bytes (a.txt), at the top
        SetSelected(list, 1, false);
        SetSelected(list, 2, false);
        Click(dialog, IDOK);
    });
    FileGroupDialog(nullptr, 0);
    ASSERT_TRUE(driver.Wait());
    // Column 1 sorted ascending reads 9, 20, 300, so c is now row 0 and the only row left
    // selected.
    EXPECT_EQ(sorted, (std::vector<std::string>{"9", "20", "300"}) );
    // ascending by size puts c (9 bytes) at the top: it alone was undone
    EXPECT_FALSE(Exists(docs.File("c.txt")));
    EXPECT_TRUE(Exists(docs.File("a.txt")));
    EXPECT_TRUE(Exists(docs.File("b.txt")));
    EXPECT_EQ(ActionJournal[c].Undone, 1);
    EXPECT_EQ(ActionJournal[a].Undone, 0);
}

TEST_F(FileGroupTest, RewyndWithNothingChosenClosesAndKeepsTheRedoList)
{
    // An entry that is already in the redo list before the dialog opens.
    RedoEntry kept;
    kept.Record.Path = "c:\\kept.txt";
    RedoList.push_back(kept);
    DialogDriver driver("Confirm Undo of Copy by Explorer", [](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_FILEGROUP_LIST);
        for (int row = 0; row < 3; ++row) SetSelected(list, row, false);
        Click(dialog, IDOK);
    });
    // With nothing selected, Rewynd still returns 1 but undoes nothing, and the earlier redo entry
    // survives.
    EXPECT_EQ(FileGroupDialog(nullptr, 0), 1);
    ASSERT_TRUE(driver.Wait());
    EXPECT_TRUE(Exists(docs.File("a.txt")) && Exists(docs.File("b.txt")) && Exists(docs.File("c.txt")));
    ASSERT_EQ(RedoList.size(), 1u);
    EXPECT_EQ(RedoList[0].Record.Path, "c:\\kept.txt");
}

TEST_F(FileGroupTest, ResizingStretchesTheListAndMovesTheButtons)
{
    RECT before[4], after[4];
    const int ids[4] = {IDC_FILEGROUP_LIST, IDOK, IDC_HELPBUTTON, IDCANCEL};
    DialogDriver driver("Confirm Undo of Copy by Explorer", [&](HWND dialog) {
        for (int i = 0; i < 4; ++i) {
            GetWindowRect(GetDlgItem(dialog, ids[i]), &before[i]);
            // Converts the screen rectangle, as two POINTs, into the dialog's client coordinates,
            // so the before and after values are comparable.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&before[i]), 2);
        }
        RECT window;
        GetWindowRect(dialog, &window);
        // SWP_NOMOVE keeps the window's corner, so the client area grows by the same 100 and 60 as
        // the outer size.
        SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top + 60,
                     SWP_NOMOVE | SWP_NOZORDER);
        for (int i = 0; i < 4; ++i) {
            GetWindowRect(GetDlgItem(dialog, ids[i]), &after[i]);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&after[i]), 2);
        }
        Click(dialog, IDCANCEL);
    });
    FileGroupDialog(nullptr, 0);
    ASSERT_TRUE(driver.Wait());
    // the list: same corner, 100 wider and 60 taller
    EXPECT_EQ(after[0].left, before[0].left);
    EXPECT_EQ(after[0].top, before[0].top);
    EXPECT_EQ(after[0].right - before[0].right, 100);
    EXPECT_EQ(after[0].bottom - before[0].bottom, 60);
    // Rewynd down only; Help and Cancel right and down
    EXPECT_EQ(after[1].left - before[1].left, 0);
    // Rewynd moves down by 60 and not sideways.
    EXPECT_EQ(after[1].top - before[1].top, 60);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(after[i].left - before[i].left, 100) << i;
        EXPECT_EQ(after[i].top - before[i].top, 60) << i;
        // Help and Cancel keep their widths while moving 100 to the right and 60 down.
        EXPECT_EQ(after[i].right - after[i].left, before[i].right - before[i].left) << i;
    }
}

} // namespace
