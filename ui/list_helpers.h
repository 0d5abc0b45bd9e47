// Report-view list helpers every dialog uses: columns, rows and cells that keep each
// column fitted, sorting by a clicked column, the row under the mouse, row params.
#pragma once
#include <windows.h>

// The last sort request, one for the whole program; it survives across dialogs.
struct ListSortStateRecord {
    HWND List = nullptr;
    int Column = 0;
    bool Descending = false;
};
extern ListSortStateRecord ListSortState;

void InsertListColumn(HWND dialog, int listId, const char* title, int column, int width);
// image is an index into the list's small image list, or -1 for no image.
void InsertListItem(HWND dialog, int listId, int image, const char* text, int row, int param);
void SetListSubItem(HWND dialog, int listId, const char* text, int row, int column);
// Sets the column to the larger of its widest cell and its header.
void FitListColumn(HWND dialog, int listId, int column);
// The width a list column's title needs in its header, margins included.
int ListHeaderTitleWidth(HWND list, int column);
// The row under the mouse at the time of the current message, in any column; -1 if none.
int ListRowAtCursor(HWND dialog, int listId);
// The row's param; -1 for row -1 (the list is not asked).
int GetListItemParam(HWND dialog, int listId, int row);
// Ascending on the first click of a header, descending on the next click of the same one.
void SortListByColumn(HWND dialog, int listId, int column);
