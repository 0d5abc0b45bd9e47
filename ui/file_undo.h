// Undoing one file group of the FileList: "Confirm Undo" for a single action, the
// list of the group's files for a run of like Explorer actions.
#pragma once
#include <windows.h>

// The FileList entry of the last ShowFileUndo.
extern int FileUndoGroup;

// Remembers the FileList index and shows the fitting dialog modally.
void ShowFileUndo(HWND owner, int groupIndex);
// "Confirm Undo" for one journal record: 1 after Rewynd, 0 after Open or Cancel.
INT_PTR ConfirmFileUndoDialog(HWND owner, int journalIndex);
// The list of a group's files: 1 after Rewynd, 0 after Cancel.
INT_PTR FileGroupDialog(HWND owner, int groupIndex);
