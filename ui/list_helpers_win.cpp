// Report-view list helpers: fitted columns, rows, sorting, hit-testing and row params.
#include "ui/list_helpers.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/text_helpers.h"

ListSortStateRecord ListSortState;

namespace {

const int CellTextLimit = 260;
// Marks a list whose fit record belongs to it: a new window that happens to get the
// handle of a destroyed list has no such property.
const char FitMark[] = "RewyndListFit";

// What is known about one column since its last full fit. A full fit asks the list to
// measure every row; the record lets an insertion that cannot change the result
// skip that, so filling a list stays linear while every column still ends exactly as
// wide as the full fit would make it.
struct ColumnFit {
    int MaxText = -1;   // widest cell text, by the list's own string width; -1 unknown
    int Content = -1;   // the width the list gave for the content alone
    int Fitted = -1;    // the width set by the last fit
    // For the last column, what its width with the header depends on: where it
    // starts, the list's client width and the horizontal scroll position.
    int Left = -1, ClientWidth = -1, OriginX = 0;
};
struct ListFit {
    int Rows = -1;
    int Columns = -1;
    HIMAGELIST Images = nullptr;
    HFONT Font = nullptr;
    std::vector<ColumnFit> Cols;
};
std::map<HWND, ListFit> FitRecords;

int ColumnCount(HWND list)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    return header ? int(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int RowCount(HWND list) { return int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

int ColumnWidth(HWND list, int column) { return int(SendMessageA(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)); }

void SetColumnWidth(HWND list, int column, int width)
{
    SendMessageA(list, LVM_SETCOLUMNWIDTH, WPARAM(column), MAKELPARAM(width, 0));
}

int TextWidth(HWND list, const char* text)
{
    return int(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
}

std::string CellText(HWND list, int row, int column)
{
    char text[CellTextLimit + 1] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = CellTextLimit + 1;
    SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The fit record of a list, emptied when anything it depends on changed behind it.
ListFit& FitRecordOf(HWND list)
{
    if (FitRecords.size() > 32) {
        for (auto it = FitRecords.begin(); it != FitRecords.end();)
            it = IsWindow(it->first) ? std::next(it) : FitRecords.erase(it);
    }
    ListFit& f = FitRecords[list];
    int columns = ColumnCount(list);
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
    if (!GetPropA(list, FitMark) || f.Columns != columns || f.Images != images || f.Font != font) {
        SetPropA(list, FitMark, HANDLE(1));
        f = ListFit();
        f.Columns = columns;
        f.Images = images;
        f.Font = font;
    }
    f.Cols.resize(size_t(std::max(columns, 0)));
    return f;
}

// The full fit: the content width, the width with the header, the larger of the two.
void FullFit(HWND list, int column, ColumnFit* record)
{
    SetColumnWidth(list, column, LVSCW_AUTOSIZE);
    int content = ColumnWidth(list, column);
    SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
    int withHeader = std::max(ColumnWidth(list, column), ListHeaderTitleWidth(list, column));
    int width = std::max(content, withHeader);
    SetColumnWidth(list, column, width);
    if (record) {
        record->Content = content;
        record->Fitted = ColumnWidth(list, column);
    }
}

int WidestText(HWND list, int column)
{
    int widest = 0;
    for (int row = 0, rows = RowCount(list); row < rows; ++row)
        widest = std::max(widest, TextWidth(list, CellText(list, row, column).c_str()));
    return widest;
}

// Fits the column after text was put into one of its cells; rowsAdded is 1 when the
// cell came with a new row.
void FitAfterChange(HWND list, int column, const char* text, int rowsAdded, bool replacedWidest)
{
    ListFit& f = FitRecordOf(list);
    int rows = RowCount(list);
    // A row count other than the one expected means rows went away behind our back.
    if (f.Rows < 0 || rows != f.Rows + rowsAdded) {
        for (ColumnFit& c : f.Cols) c = ColumnFit();
    }
    f.Rows = rows;
    if (column < 0 || column >= int(f.Cols.size())) {
        FullFit(list, column, nullptr);
        return;
    }
    ColumnFit& c = f.Cols[size_t(column)];
    if (replacedWidest) c = ColumnFit();
    int width = TextWidth(list, text);
    if (c.MaxText < 0 || c.Fitted < 0 || width > c.MaxText || ColumnWidth(list, column) != c.Fitted) {
        FullFit(list, column, &c);
        c.MaxText = c.MaxText < 0 ? WidestText(list, column) : std::max(c.MaxText, width);
        return;
    }
    // The content width is unchanged. Only the last column's width with the header
    // depends on other things (it takes the rest of the list's width), so only it is
    // asked again, in the same order as the full fit.
    if (column == f.Columns - 1) {
        int left = 0;
        for (int i = 0; i < column; ++i) left += ColumnWidth(list, i);
        RECT client;
        GetClientRect(list, &client);
        POINT origin = {};
        SendMessageA(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
        if (left == c.Left && client.right == c.ClientWidth && origin.x == c.OriginX) return;
        c.Left = left;
        c.ClientWidth = client.right;
        c.OriginX = origin.x;
        SetColumnWidth(list, column, c.Content);
        SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
        int withHeader = ColumnWidth(list, column);
        SetColumnWidth(list, column, std::max(c.Content, withHeader));
        c.Fitted = ColumnWidth(list, column);
    }
}

struct SortRequest {
    std::unordered_map<LPARAM, std::string> Texts;
    bool Descending;
};

int CompareWithLocale(const char* a, const char* b) { return lstrcmpiA(a, b); }

// The comparison the list calls while sorting. The cell texts are read before the
// sort starts, because the list's rows are in motion while it sorts.
int CALLBACK CompareListRows(LPARAM first, LPARAM second, LPARAM request)
{
    const SortRequest& sort = *reinterpret_cast<const SortRequest*>(request);
    auto a = sort.Texts.find(first);
    auto b = sort.Texts.find(second);
    const char* ta = a == sort.Texts.end() ? "" : a->second.c_str();
    const char* tb = b == sort.Texts.end() ? "" : b->second.c_str();
    return CompareListTexts(ta, tb, sort.Descending, CompareWithLocale);
}

} // namespace

void InsertListColumn(HWND dialog, int listId, const char* title, int column, int width)
{
    LVCOLUMNA c = {};
    c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    c.fmt = LVCFMT_LEFT;
    c.cx = width;
    c.pszText = const_cast<char*>(title);
    c.iSubItem = column;
    SendDlgItemMessageA(dialog, listId, LVM_INSERTCOLUMNA, WPARAM(column), reinterpret_cast<LPARAM>(&c));
}

void InsertListItem(HWND dialog, int listId, int image, const char* text, int row, int param)
{
    HWND list = GetDlgItem(dialog, listId);
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    item.iItem = row;
    item.pszText = const_cast<char*>(text);
    item.lParam = param;
    // -1 would ask the dialog for the image; I_IMAGENONE draws none.
    item.iImage = image < 0 ? I_IMAGENONE : image;
    // The column is fitted even when the row could not be added: it then fits what
    // the list holds.
    bool added = SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) >= 0;
    FitAfterChange(list, 0, added ? text : "", 1, false);
}

void SetListSubItem(HWND dialog, int listId, const char* text, int row, int column)
{
    HWND list = GetDlgItem(dialog, listId);
    // A cell that may have been the widest can leave the column too wide when its
    // text gets shorter: then the column is measured afresh.
    auto found = FitRecords.find(list);
    bool replacedWidest = false;
    if (found != FitRecords.end() && column >= 0 && column < int(found->second.Cols.size())) {
        std::string old = CellText(list, row, column);
        replacedWidest = !old.empty() && TextWidth(list, old.c_str()) >= found->second.Cols[size_t(column)].MaxText;
    }
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    bool set = SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)) != 0;
    FitAfterChange(list, column, set ? text : "", 0, replacedWidest);
}

void FitListColumn(HWND dialog, int listId, int column)
{
    HWND list = GetDlgItem(dialog, listId);
    ListFit& f = FitRecordOf(list);
    f.Rows = RowCount(list);
    if (column >= 0 && column < int(f.Cols.size())) {
        ColumnFit& c = f.Cols[size_t(column)];
        FullFit(list, column, &c);
        c.MaxText = WidestText(list, column);
    } else {
        FullFit(list, column, nullptr);
    }
}

int ListRowAtCursor(HWND dialog, int listId)
{
    HWND list = GetDlgItem(dialog, listId);
    DWORD pos = GetMessagePos();
    POINT pt = {short(LOWORD(pos)), short(HIWORD(pos))};
    ScreenToClient(list, &pt);
    // Probing at the left edge finds the row wherever along it the mouse is.
    LVHITTESTINFO hit = {};
    hit.pt.x = 5;
    hit.pt.y = pt.y;
    return int(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

int GetListItemParam(HWND dialog, int listId, int row)
{
    if (row == -1) return -1;
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendDlgItemMessageA(dialog, listId, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
    return int(item.lParam);
}

void SortListByColumn(HWND dialog, int listId, int column)
{
    HWND list = GetDlgItem(dialog, listId);
    bool descending = ListSortState.List == list && ListSortState.Column == column && !ListSortState.Descending;
    SortRequest sort;
    sort.Descending = descending;
    for (int row = 0, rows = RowCount(list); row < rows; ++row) {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // With duplicate params the first row found speaks for all of them.
        if (!sort.Texts.count(item.lParam)) sort.Texts.emplace(item.lParam, CellText(list, row, column));
    }
    SendMessageA(list, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&sort), reinterpret_cast<LPARAM>(CompareListRows));
    ListSortState.List = list;
    ListSortState.Column = column;
    ListSortState.Descending = descending;
}

// The width the column's title needs in the header, margins included. Some list
// views size a column that is not the last one too tightly for its title with
// LVSCW_AUTOSIZE_USEHEADER, which leaves a short title such as "Size" cut to "Si...".
int ListHeaderTitleWidth(HWND list, int column)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    if (!header) return 0;
    char title[260] = {};
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = sizeof title;
    if (!SendMessageA(header, HDM_GETITEMA, WPARAM(column), reinterpret_cast<LPARAM>(&item))) return 0;
    HDC dc = GetDC(header);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(header, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, title, int(strlen(title)), &size);
    SelectObject(dc, old);
    ReleaseDC(header, dc);
    // The header draws its text between margins of three edges on each side.
    return size.cx + 6 * GetSystemMetrics(SM_CXEDGE) + 4;
}
