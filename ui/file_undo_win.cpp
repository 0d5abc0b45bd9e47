// Undoing one file group of the FileList: "Confirm Undo" for a single action, the
// list of the group's files for a run of like Explorer actions.
#include "ui/file_undo.h"

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "journal/action_record.h"
#include "journal/views.h"
#include "resources/resource_ids.h"
#include "shell/app.h"
#include "ui/open_file.h"
#include "ui/list_helpers.h"
#include "ui/text_helpers.h"
#include "ui/window_helpers.h"
#include "undo/file_undo.h"
#include "undo/redo.h"

// Stays -1 until the first ShowFileUndo call, which stores the index before checking it, so an
// out-of-range or empty group is remembered too.
int FileUndoGroup = -1;

namespace {

// The sign is tested first, so the size_t cast only ever sees a non-negative value; taking an
// LPARAM lets list row params be checked as well as ints.
bool IsJournalIndex(LPARAM index)
{
    return index >= 0 && size_t(index) < ActionJournal.size();
}

// ProgramName is a fixed array that may be full with no terminating zero, so the scan stops at a
// zero or at the array's end, whichever comes first.
std::string ProgramNameOf(const ActionRecord& r)
{
    const char* end = r.ProgramName;
    while (end < r.ProgramName + sizeof r.ProgramName && *end) ++end;
    return std::string(r.ProgramName, end);
}

// --- Confirm Undo -------------------------------------------------------------------

struct ConfirmFileUndoData {
    int JournalIndex;
    // Set once an undo ran: a second click queued behind the first must not undo again.
    bool Done;
};

// data is read before the switch and is null until WM_INITDIALOG stores it; only WM_COMMAND, which
// comes after init, dereferences it.
INT_PTR CALLBACK ConfirmFileUndoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* data = reinterpret_cast<ConfirmFileUndoData*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // The read above ran before the pointer was stored, so it is taken straight from lParam
        // here.
        data = reinterpret_cast<ConfirmFileUndoData*>(lParam);
        PrepareDialog(dialog);
        // JournalIndex was range-checked by ConfirmFileUndoDialog, so the journal is indexed
        // unchecked.
        std::string name = CapitalizeName(ActionJournal[data->JournalIndex].Path);
        SetDlgItemTextA(dialog, IDC_CONFIRMFILEUNDO_NAME, name.c_str());
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            if (data->Done) return TRUE;
            data->Done = true;
            ClearRedoList();
            // The redo list is emptied before this undo, and only the folder of the returned path
            // is opened (false).
            std::string result = UndoAction(data->JournalIndex);
            OpenFileOrFolder(result.c_str(), false);
            EndDialog(dialog, 1);
            return TRUE;
        }
        // Unlike OK, this opens the restored file itself, falling back to its folder, yet ends
        // with 0, so the caller cannot tell it from Cancel although an undo ran.
        case IDC_CONFIRMFILEUNDO_OPEN: {
            if (data->Done) return TRUE;
            data->Done = true;
            // No ClearRedoList: this undo joins what the RedoList already holds.
            std::string result = UndoAction(data->JournalIndex);
            OpenFileOrFolder(result.c_str(), true);
            EndDialog(dialog, 0);
            return TRUE;
        }
        case IDC_HELPBUTTON:
            ShowHelp(dialog, HelpConfirmFileUndo);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// --- The list of a group's files ----------------------------------------------------

struct FileGroupData {
    // Checked by FileGroupDialog before the dialog opens.
    int GroupIndex;
    RECT Client;        // the client rectangle before the next resize
    POINT MinimumSize;  // the window's first size: the buttons never overlap below it
    bool Done;
};

// Walks Indices from last to first, so row 0 shows the group's last index; invalid indices are
// skipped without taking a row, and each row's param is its journal index, which SelectedIndices
// and sorting read back.
void FillFileGroupList(HWND dialog, const FileGroup& group)
{
    InsertListColumn(dialog, IDC_FILEGROUP_LIST, "File Name", 0, 300);
    InsertListColumn(dialog, IDC_FILEGROUP_LIST, "Size", 1, 45);
    InsertListColumn(dialog, IDC_FILEGROUP_LIST, "Date", 2, 60);
    InsertListColumn(dialog, IDC_FILEGROUP_LIST, "Time", 3, 80);
    int row = 0;
    for (size_t k = group.Indices.size(); k-- > 0;) {
        int index = group.Indices[k];
        if (!IsJournalIndex(index)) continue;
        const ActionRecord& r = ActionJournal[index];
        InsertListItem(dialog, IDC_FILEGROUP_LIST, -1, r.Path.c_str(), row, index);
        char size[16];
        // Only the low 32 bits are shown, in "%lu" form, which IsListNumber accepts, so sorting
        // the Size column orders by value rather than as text.
        std::snprintf(size, sizeof size, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(r.FileSize)));
        SetListSubItem(dialog, IDC_FILEGROUP_LIST, size, row, 1);
        SetListSubItem(dialog, IDC_FILEGROUP_LIST, FormatDosDate(r.Date).c_str(), row, 2);
        SetListSubItem(dialog, IDC_FILEGROUP_LIST, FormatDosTime(r.Time).c_str(), row, 3);
        ++row;
    }
}

// The journal indices of the selected rows, from the top row down.
std::vector<int> SelectedIndices(HWND dialog)
{
    std::vector<int> indices;
    HWND list = GetDlgItem(dialog, IDC_FILEGROUP_LIST);
    int row = -1;
    // Starting at -1 finds the first selected row; each call continues after the last, in the
    // list's current order, including after a sort.
    while ((row = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED))) != -1) {
        int index = GetListItemParam(dialog, IDC_FILEGROUP_LIST, row);
        if (IsJournalIndex(index)) indices.push_back(index);
    }
    return indices;
}

void OnFileGroupInit(HWND dialog, FileGroupData* data)
{
    PrepareDialog(dialog);
    // Client is taken before any resize, so the first WM_SIZE anchors controls against the
    // template's own layout.
    GetClientRect(dialog, &data->Client);
    RECT window;
    GetWindowRect(dialog, &window);
    data->MinimumSize = {window.right - window.left, window.bottom - window.top};

    const FileGroup& group = FileList[data->GroupIndex];
    // FileGroupDialog made sure Indices[0] exists and is valid; the caption names only this first
    // record's action and program.
    const ActionRecord& first = ActionJournal[group.Indices[0]];
    std::string program = CapitalizeName(ProgramNameOf(first));
    char caption[300];
    std::snprintf(caption, sizeof caption, "Confirm Undo of %s by %s", ActionName(first.ActionType), program.c_str());
    SetWindowTextA(dialog, caption);

    HWND list = GetDlgItem(dialog, IDC_FILEGROUP_LIST);
    // Whole-row selection: a click on a size or date chooses the row as users expect.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    FillFileGroupList(dialog, group);
    // Focus goes to the dialog itself, which is why WM_INITDIALOG returns FALSE: TRUE would let
    // the default focus replace it.
    SetFocus(dialog);
    LVITEMA all = {};
    all.stateMask = LVIS_SELECTED;
    all.state = LVIS_SELECTED;
    // Item -1 applies the state to every row, so OK undoes the whole group unless the user
    // deselects some.
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&all));
}

void OnFileGroupSize(HWND dialog, FileGroupData* data, int width, int height)
{
    AnchorControl(dialog, IDC_FILEGROUP_LIST, data->Client, width, height, false, false, true);
    AnchorControl(dialog, IDOK, data->Client, width, height, false, true, false);
    AnchorControl(dialog, IDC_HELPBUTTON, data->Client, width, height, true, true, false);
    AnchorControl(dialog, IDCANCEL, data->Client, width, height, true, true, false);
    InvalidateRect(dialog, nullptr, TRUE);
    // Refreshed last: each AnchorControl call above gets the rectangle from before this resize,
    // and the next resize measures from this one.
    GetClientRect(dialog, &data->Client);
}

INT_PTR CALLBACK FileGroupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* data = reinterpret_cast<FileGroupData*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        OnFileGroupInit(dialog, reinterpret_cast<FileGroupData*>(lParam));
        return FALSE;   // the focus is set
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == IDC_FILEGROUP_LIST && header->code == LVN_COLUMNCLICK)
            SortListByColumn(dialog, IDC_FILEGROUP_LIST, reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
        break;
    }
    case WM_SIZE:
        // Minimizing is skipped so Client and the controls keep the last restored size.
        if (data && wParam != SIZE_MINIMIZED) OnFileGroupSize(dialog, data, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_GETMINMAXINFO:
        // WM_GETMINMAXINFO arrives during creation, before WM_INITDIALOG stores data.
        if (data) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = data->MinimumSize;
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            if (data->Done) return TRUE;
            data->Done = true;
            std::vector<int> chosen = SelectedIndices(dialog);
            // With nothing selected the redo list is kept and nothing is undone, but the dialog
            // still returns 1.
            if (!chosen.empty()) {
                ClearRedoList();
                // Each undo runs in display order, top row first; the returned paths are ignored
                // and nothing is opened.
                for (int index : chosen) UndoAction(index);
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        case IDC_HELPBUTTON:
            ShowHelp(dialog, HelpFileGroupUndo);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

INT_PTR ConfirmFileUndoDialog(HWND owner, int journalIndex)
{
    if (!IsJournalIndex(journalIndex)) return 0;
    ConfirmFileUndoData data = {journalIndex, false};
    // data lives on this stack frame, which outlasts the dialog because DialogBoxParamA returns
    // only after EndDialog.
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_CONFIRMFILEUNDO), owner,
                           ConfirmFileUndoProc, reinterpret_cast<LPARAM>(&data));
}

INT_PTR FileGroupDialog(HWND owner, int groupIndex)
{
    if (groupIndex < 0 || size_t(groupIndex) >= FileList.size()) return 0;
    const FileGroup& group = FileList[groupIndex];
    // OnFileGroupInit reads Indices[0] unchecked, so an empty group or a bad first index returns 0
    // without a dialog.
    if (group.Indices.empty() || !IsJournalIndex(group.Indices[0])) return 0;
    FileGroupData data = {groupIndex, {}, {}, false};
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_FILEGROUP), owner, FileGroupProc,
                           reinterpret_cast<LPARAM>(&data));
}

void ShowFileUndo(HWND owner, int groupIndex)
{
    FileUndoGroup = groupIndex;
    if (groupIndex < 0 || size_t(groupIndex) >= FileList.size()) return;
    const FileGroup& group = FileList[groupIndex];
    if (group.Indices.empty()) return;
    // One record gets the single-action confirmation, more get the file list; either dialog's
    // result is dropped.
    if (group.Indices.size() == 1)
        ConfirmFileUndoDialog(owner, group.Indices[0]);
    else
        FileGroupDialog(owner, groupIndex);
}
