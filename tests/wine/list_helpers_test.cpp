// The list and window helpers on real list views in real dialogs.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "shell/app.h"
#include "support.h"
#include "ui/list_helpers.h"
#include "ui/window_helpers.h"

namespace {

// Control IDs shared by the dialog template and the helper calls below.
const int ListId = 100;
const int OkId = 1;
const int HelpId = 2;

// An in-memory dialog: a report-view list and two buttons.
class TestDialog {
public:
    // Hidden unless the test needs the mouse over it: nothing to paint is faster.
    explicit TestDialog(int listHeight = 150, int width = 300, bool visible = false)
    {
        // t is the dialog template built as WORDs: dword writes a 32-bit value as its low word
        // then its high word, and text writes each char as one WORD plus a terminating 0, which
        // holds only for ASCII strings.
        std::vector<WORD> t;
        auto dword = [&t](DWORD v) { t.push_back(LOWORD(v)); t.push_back(HIWORD(v)); };
        auto text = [&t](const char* s) { while (*s) t.push_back(WORD(*s++)); t.push_back(0); };
        auto item = [&](DWORD style, int x, int y, int cx, int cy, WORD id, const char* cls, const char* title) {
            // Each item template must begin on a DWORD boundary; t counts WORDs, so an odd size is
            // padded with one zero word.
            if (t.size() % 2) t.push_back(0);
            // Every control gets WS_CHILD and WS_VISIBLE whatever style is passed in.
            dword(style | WS_CHILD | WS_VISIBLE);
            dword(0);
            for (int v : {x, y, cx, cy}) t.push_back(WORD(v));
            t.push_back(id);
            text(cls);
            text(title);
            // Zero bytes of creation data for the control.
            t.push_back(0);
        };
        // DS_SETFONT means the template must carry a point size and face name, written at 552 and
        // 553.
        dword(WS_POPUP | (visible ? WS_VISIBLE : 0) | WS_CAPTION | DS_SETFONT);
        dword(0);
        // Control count: 3, matching the three item calls below.
        t.push_back(3);
        // Position and size in dialog units; the height leaves 40 units under the list for the
        // buttons.
        for (int v : {10, 10, width, listHeight + 40}) t.push_back(WORD(v));
        // No menu, then the default dialog class.
        t.push_back(0);
        t.push_back(0);
        text("List test");
        t.push_back(8);
        text("MS Shell Dlg");
        item(LVS_REPORT | WS_BORDER, 5, 5, width - 10, listHeight, ListId, "SysListView32", "");
        item(BS_PUSHBUTTON, 5, listHeight + 15, 50, 14, OkId, "Button", "OK");
        item(BS_PUSHBUTTON, width - 55, listHeight + 15, 50, 14, HelpId, "Button", "Help");
        // A modeless dialog with no owner; the destructor destroys it.
        window_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATE>(t.data()),
                                             nullptr, Proc, 0);
    }
    ~TestDialog() { DestroyWindow(window_); }
    HWND Window() const { return window_; }
    HWND List() const { return GetDlgItem(window_, ListId); }

private:
    // Returning TRUE only for WM_INITDIALOG lets the default focus be set, and every other message
    // gets default handling.
    static INT_PTR CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
    HWND window_;
};

void Pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

std::string Cell(HWND list, int row, int column)
{
    // Text longer than 299 characters is cut off at the buffer's end.
    char text[300] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

std::vector<std::string> Column(HWND list, int column)
{
    std::vector<std::string> texts;
    // The item count is read once, before the loop.
    for (int r = 0, n = ListView_GetItemCount(list); r < n; ++r) texts.push_back(Cell(list, r, column));
    return texts;
}

int Width(HWND list, int column) { return ListView_GetColumnWidth(list, column); }

int StringWidth(HWND list, const std::string& s) { return ListView_GetStringWidth(list, s.c_str()); }

// Counts the messages a list gets, by kind.
struct Spy {
    static WNDPROC Original;
    static int AutoSizes;
    static int GetItems;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        // The width arrives in the low word of lParam; short() turns it back into the negative
        // LVSCW_AUTOSIZE value.
        if (m == LVM_SETCOLUMNWIDTH && short(LOWORD(lp)) == LVSCW_AUTOSIZE) ++AutoSizes;
        if (m == LVM_GETITEMA) ++GetItems;
        return CallWindowProcA(Original, w, m, wp, lp);
    }
    explicit Spy(HWND list) : list_(list)
    {
        AutoSizes = GetItems = 0;
        // The old window procedure is kept, both to forward messages to and to put back in the
        // destructor.
        Original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    ~Spy() { SetWindowLongPtrA(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Original)); }
    HWND list_;
};
WNDPROC Spy::Original;
int Spy::AutoSizes;
int Spy::GetItems;

// The width every fit must give: the larger of the content and the header width.
int LiteralFit(HWND list, int column)
{
    ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
    int content = Width(list, column);
    ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
    int header = std::max(Width(list, column), ListHeaderTitleWidth(list, column));
    ListView_SetColumnWidth(list, column, std::max(content, header));
    return Width(list, column);
}

std::string RowText(int row, int column)
{
    // Widths vary without growing steadily, as real names and paths do.
    static const char* words[] = {"a", "notes.txt", "C:\\Program Files\\Accessories\\WORDPAD.EXE", "12 KB", "ii",
                                  "WWWWWWWWWWWWWW", "report for the board.doc", "x.y", "C:\\WINDOWS"};
    // Picks a word from the row and column and appends (row*37)%1000: row 1, column 0 gives index
    // (7+0+0)%9 = 7, so "x.y37".
    return std::string(words[(row * 7 + column * 3 + row / 5) % 9]) + std::to_string((row * 37) % 1000);
}

TEST(ListHelpers, FittedColumnsMatchAFullFitAfterEveryChange)
{
    // fast is filled with the helpers under test; full is filled with raw list messages plus
    // FitListColumn after every cell, and serves as the reference.
    TestDialog fast, full;
    for (TestDialog* d : {&fast, &full}) {
        InsertListColumn(d->Window(), ListId, "Name", 0, 10);
        InsertListColumn(d->Window(), ListId, "A long column title", 1, 10);
        InsertListColumn(d->Window(), ListId, "Folder", 2, 10);
    }
    auto row = [&](int r, int at) {
        InsertListItem(fast.Window(), ListId, -1, RowText(r, 0).c_str(), at, r);
        SetListSubItem(fast.Window(), ListId, RowText(r, 1).c_str(), at, 1);
        SetListSubItem(fast.Window(), ListId, RowText(r, 2).c_str(), at, 2);
        // The reference list measures everything every time.
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        std::string t0 = RowText(r, 0), t1 = RowText(r, 1), t2 = RowText(r, 2);
        // &t0[0] gives the mutable char* LVITEMA needs; the strings outlive the SendMessage call.
        item.pszText = &t0[0];
        item.lParam = r;
        SendMessageA(full.List(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        FitListColumn(full.Window(), ListId, 0);
        ListView_SetItemText(full.List(), at, 1, &t1[0]);
        FitListColumn(full.Window(), ListId, 1);
        ListView_SetItemText(full.List(), at, 2, &t2[0]);
        FitListColumn(full.Window(), ListId, 2);
    };
    auto same = [&](const char* when) {
        for (int c = 0; c < 3; ++c) {
            // An ASSERT here returns only from the lambda, so the loop below checks HasFailure to
            // stop.
            ASSERT_EQ(Width(fast.List(), c), Width(full.List(), c)) << when << " column " << c;
            int widest = 0;
            for (const std::string& s : Column(fast.List(), c)) widest = std::max(widest, StringWidth(fast.List(), s));
            EXPECT_GE(Width(fast.List(), c), widest) << when;
        }
        // Column 1's header is wider than most of its texts, so the header width is a lower bound
        // as well.
        EXPECT_GE(Width(fast.List(), 1), StringWidth(fast.List(), "A long column title")) << when;
    };
    for (int r = 0; r < 60; ++r) {
        row(r, r);
        same("filling");
        if (HasFailure()) return;
    }
    // The widest cell of column 0 gets a short text: the column shrinks in both.
    int widestRow = 0;
    // Finds the first row with the widest column-2 text.
    for (int r = 0; r < 60; ++r)
        if (StringWidth(fast.List(), Cell(fast.List(), r, 2)) > StringWidth(fast.List(), Cell(fast.List(), widestRow, 2)))
            widestRow = r;
    // Every row tied with it is shortened, so the widest width really drops.
    for (int r = 0; r < 60; ++r)
        if (StringWidth(fast.List(), Cell(fast.List(), r, 2)) == StringWidth(fast.List(), Cell(fast.List(), widestRow, 2))) {
            SetListSubItem(fast.Window(), ListId, "z", r, 2);
            ListView_SetItemText(full.List(), r, 2, const_cast<char*>("z"));
            FitListColumn(full.Window(), ListId, 2);
        }
    same("after shortening");
    // Refilled lists start over from their new content.
    ListView_DeleteAllItems(fast.List());
    ListView_DeleteAllItems(full.List());
    // Each new row is inserted at position 0, pushing earlier rows down.
    for (int r = 0; r < 5; ++r) row(r + 100, 0);   // each new row on top
    same("after refilling");
    // A user dragging a column narrower gets it fitted again at the next change.
    ListView_SetColumnWidth(fast.List(), 0, 3);
    ListView_SetColumnWidth(full.List(), 0, 3);
    row(5, 5);
    same("after a manual resize");
    // A cell of a row that does not exist changes nothing, and the columns still fit.
    SetListSubItem(fast.Window(), ListId, "a text that is wider than anything in the list", 99, 1);
    FitListColumn(full.Window(), ListId, 1);
    same("after a cell of no row");
}

// Speed goal, not asserted here: 5,000 rows in well under a second under Wine on an
// idle machine. The count of full measurements is what the fitting itself adds; the
// printed times compare the fill with the same rows put in without any fitting.
TEST(ListHelpers, FillingFiveThousandRowsMeasuresTheColumnsOnlyNowAndThen)
{
    TestDialog d;
    InsertListColumn(d.Window(), ListId, "Name", 0, 40);
    InsertListColumn(d.Window(), ListId, "Size", 1, 40);
    InsertListColumn(d.Window(), ListId, "Folder", 2, 40);
    // The spy is installed after the columns are inserted, so only the fill is counted.
    Spy spy(d.List());
    DWORD start = GetTickCount();
    const int rows = 5000;
    for (int r = 0; r < rows; ++r) {
        InsertListItem(d.Window(), ListId, -1, RowText(r, 0).c_str(), r, r);
        SetListSubItem(d.Window(), ListId, std::to_string(r * 13 % 9973).c_str(), r, 1);
        SetListSubItem(d.Window(), ListId, RowText(r, 2).c_str(), r, 2);
    }
    DWORD elapsed = GetTickCount() - start;
    // For comparison: the same rows put in with no fitting at all.
    TestDialog bare;
    InsertListColumn(bare.Window(), ListId, "Name", 0, 40);
    InsertListColumn(bare.Window(), ListId, "Size", 1, 40);
    InsertListColumn(bare.Window(), ListId, "Folder", 2, 40);
    DWORD bareStart = GetTickCount();
    for (int r = 0; r < rows; ++r) {
        std::string t0 = RowText(r, 0), t1 = std::to_string(r * 13 % 9973), t2 = RowText(r, 2);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = r;
        item.pszText = &t0[0];
        item.lParam = r;
        SendMessageA(bare.List(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        ListView_SetItemText(bare.List(), r, 1, &t1[0]);
        ListView_SetItemText(bare.List(), r, 2, &t2[0]);
    }
    std::printf("the same rows without fitting: %lu ms\n", GetTickCount() - bareStart);
    std::printf("filled %d rows in %lu ms with %d full column measurements\n", rows, elapsed, Spy::AutoSizes);
    // Measuring every column after every cell would be 15,000 full passes.
    EXPECT_LT(Spy::AutoSizes, 100);
    EXPECT_GT(Spy::AutoSizes, 0);
    for (int c = 0; c < 3; ++c) {
        int w = Width(d.List(), c);
        // LiteralFit runs after the counts are checked, so its own measurements do not affect
        // them.
        EXPECT_EQ(w, LiteralFit(d.List(), c)) << "column " << c;
    }
}

// Stands in for a header click by calling the sort directly.
void Click(TestDialog& d, int column) { SortListByColumn(d.Window(), ListId, column); }

TEST(ListHelpers, SortsNumbersByValueAndTextIgnoringCase)
{
    TestDialog d;
    InsertListColumn(d.Window(), ListId, "Number", 0, 50);
    InsertListColumn(d.Window(), ListId, "Name", 1, 50);
    InsertListColumn(d.Window(), ListId, "Mixed", 2, 50);
    // Sorted by value 9 < 10 < 100; as text they would sort "10", "100", "9".
    const char* numbers[] = {"10", "9", "100"};
    const char* names[] = {"abc", "ABD", "Abb"};
    // The test expects "007" before "7", and text after both.
    const char* mixed[] = {"7", "007", "x"};
    for (int r = 0; r < 3; ++r) {
        InsertListItem(d.Window(), ListId, -1, numbers[r], r, 40 + r);
        SetListSubItem(d.Window(), ListId, names[r], r, 1);
        SetListSubItem(d.Window(), ListId, mixed[r], r, 2);
    }
    using S = std::vector<std::string>;
    Click(d, 0);
    EXPECT_EQ(Column(d.List(), 0), (S{"9", "10", "100"}));
    // ListSortState is global; it records the list, the column and the direction of the last sort.
    EXPECT_FALSE(ListSortState.Descending);
    Click(d, 0);
    EXPECT_EQ(Column(d.List(), 0), (S{"100", "10", "9"}));
    EXPECT_TRUE(ListSortState.Descending);
    Click(d, 0);
    EXPECT_EQ(Column(d.List(), 0), (S{"9", "10", "100"}));
    Click(d, 1);
    EXPECT_EQ(Column(d.List(), 1), (S{"Abb", "abc", "ABD"}));
    // Rows move whole: the params follow their texts.
    EXPECT_EQ(GetListItemParam(d.Window(), ListId, 0), 42);
    Click(d, 2);
    EXPECT_EQ(Column(d.List(), 2), (S{"007", "7", "x"}));
    EXPECT_FALSE(ListSortState.Descending);
    Click(d, 1);   // back to an earlier column: ascending again
    EXPECT_EQ(Column(d.List(), 1), (S{"Abb", "abc", "ABD"}));
    EXPECT_FALSE(ListSortState.Descending);
    EXPECT_EQ(ListSortState.Column, 1);

    TestDialog other;
    InsertListColumn(other.Window(), ListId, "Name", 0, 50);
    InsertListColumn(other.Window(), ListId, "Second", 1, 50);
    for (int r = 0; r < 3; ++r) {
        InsertListItem(other.Window(), ListId, -1, names[r], r, r);
        SetListSubItem(other.Window(), ListId, names[r], r, 1);
    }
    // Same column index but a different list: the state moves to the new list and starts
    // ascending.
    Click(other, 1);   // same column number, another list: ascending
    EXPECT_EQ(Column(other.List(), 1), (S{"Abb", "abc", "ABD"}));
    EXPECT_EQ(ListSortState.List, other.List());
    EXPECT_FALSE(ListSortState.Descending);
}

TEST(ListHelpers, RowAtCursorFindsTheRowFromAnyColumn)
{
    // Visible, since the cursor must be over the list for the hit test.
    TestDialog d(200, 300, true);
    InsertListColumn(d.Window(), ListId, "A", 0, 60);
    InsertListColumn(d.Window(), ListId, "B", 1, 60);
    InsertListColumn(d.Window(), ListId, "C", 2, 60);
    for (int r = 0; r < 6; ++r) {
        InsertListItem(d.Window(), ListId, -1, ("row" + std::to_string(r)).c_str(), r, r);
        SetListSubItem(d.Window(), ListId, "b", r, 1);
        SetListSubItem(d.Window(), ListId, "c", r, 2);
    }
    // Topmost, so no other window lies under the cursor.
    SetWindowPos(d.Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    auto rowAt = [&](POINT client) {
        ClientToScreen(d.List(), &client);
        SetCursorPos(client.x, client.y);
        // The position of the message being handled is what counts.
        PostMessageA(d.Window(), WM_USER + 7, 0, 0);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message == WM_USER + 7) break;
        return ListRowAtCursor(d.Window(), ListId);
    };
    RECT cell;
    ListView_GetSubItemRect(d.List(), 4, 2, LVIR_BOUNDS, &cell);
    // Centre of row 4's third column, then of row 1's second column: any column finds its row.
    EXPECT_EQ(rowAt(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}), 4);
    ListView_GetSubItemRect(d.List(), 1, 1, LVIR_BOUNDS, &cell);
    EXPECT_EQ(rowAt(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}), 1);
    RECT last;
    ListView_GetItemRect(d.List(), 5, &last, LVIR_BOUNDS);
    // Ten pixels below the last row hits no row, giving -1.
    EXPECT_EQ(rowAt(POINT{20, last.bottom + 10}), -1);
}

TEST(ListHelpers, ParamOfRowMinusOneIsMinusOneWithoutAskingTheList)
{
    TestDialog d;
    InsertListColumn(d.Window(), ListId, "A", 0, 60);
    InsertListItem(d.Window(), ListId, -1, "one", 0, 1234);
    // The largest positive 32-bit param must come back unchanged.
    InsertListItem(d.Window(), ListId, -1, "two", 1, 0x7fffffff);
    Spy spy(d.List());
    EXPECT_EQ(GetListItemParam(d.Window(), ListId, -1), -1);
    // Row -1 is answered without sending LVM_GETITEMA to the list.
    EXPECT_EQ(Spy::GetItems, 0);
    EXPECT_EQ(GetListItemParam(d.Window(), ListId, 0), 1234);
    EXPECT_EQ(GetListItemParam(d.Window(), ListId, 1), 0x7fffffff);
    // Each of the two real rows costs exactly one LVM_GETITEMA.
    EXPECT_EQ(Spy::GetItems, 2);
}

RECT ControlRect(HWND dialog, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // Maps both corners of the screen rectangle into the dialog's client coordinates; a RECT is
    // two POINTs.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(WindowHelpers, AnchorControlMovesAndStretches)
{
    // Each case gives the right, down and stretch flags, then the expected change in left, top,
    // width and height when the dialog grows 40 wide and 30 tall.
    struct Case { bool right, down, stretch; int dx, dy, dw, dh; } cases[] = {
        {false, false, true, 0, 0, 40, 30},
        {false, true, false, 0, 30, 0, 0},
        {true, true, false, 40, 30, 0, 0},
        {false, false, false, 0, 0, 0, 0},
        {true, false, true, 40, 0, 40, 30},
    };
    for (const Case& c : cases) {
        TestDialog d;
        RECT old;
        GetClientRect(d.Window(), &old);
        RECT before = ControlRect(d.Window(), OkId);
        // The old client rectangle is the reference; the new size is 40 wider and 30 taller.
        AnchorControl(d.Window(), OkId, old, old.right + 40, old.bottom + 30, c.right, c.down, c.stretch);
        RECT after = ControlRect(d.Window(), OkId);
        EXPECT_EQ(after.left - before.left, c.dx);
        EXPECT_EQ(after.top - before.top, c.dy);
        EXPECT_EQ((after.right - after.left) - (before.right - before.left), c.dw);
        EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), c.dh);
    }
    // Shrinking moves back the other way.
    TestDialog d;
    RECT old;
    GetClientRect(d.Window(), &old);
    RECT before = ControlRect(d.Window(), HelpId);
    // Shrinking by 20 and 10 with both anchors moves the Help button back by the same amounts.
    AnchorControl(d.Window(), HelpId, old, old.right - 20, old.bottom - 10, true, true, false);
    RECT after = ControlRect(d.Window(), HelpId);
    EXPECT_EQ(after.left, before.left - 20);
    EXPECT_EQ(after.top, before.top - 10);
}

TEST(WindowHelpers, CenterWindowCentresAndClampsAtZero)
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    TestDialog d;
    // Odd sizes test integer halving: 301/2 gives 150, so left = desktop.right/2 - 150.
    SetWindowPos(d.Window(), nullptr, 0, 0, 301, 201, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow(d.Window());
    RECT r;
    GetWindowRect(d.Window(), &r);
    EXPECT_EQ(r.left, desktop.right / 2 - 301 / 2);
    EXPECT_EQ(r.top, desktop.bottom / 2 - 201 / 2);
    EXPECT_EQ(r.right - r.left, 301);

    // Wider than the desktop, so the centred left would be negative; it is expected to be clamped
    // to 0 while the top is still centred.
    SetWindowPos(d.Window(), nullptr, 0, 0, desktop.right + 200, desktop.bottom / 2, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow(d.Window());
    GetWindowRect(d.Window(), &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, desktop.bottom / 2 - (desktop.bottom / 2) / 2);
}

TEST(WindowHelpers, PrepareDialogRemembersAndCentresTheDialog)
{
    TestDialog d;
    // Moved to 0,0 first, so the centring afterwards is visible.
    SetWindowPos(d.Window(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HICON before = reinterpret_cast<HICON>(GetClassLongPtrA(d.Window(), GCLP_HICON));
    PrepareDialog(d.Window());
    EXPECT_EQ(CurrentDialog, d.Window());
    RECT r, desktop;
    GetWindowRect(d.Window(), &r);
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(r.left, desktop.right / 2 - (r.right - r.left) / 2);
    // Resource 101 from AppInstance; if it cannot be loaded, the class icon must stay as it was.
    HICON icon = LoadIconA(AppInstance, MAKEINTRESOURCEA(101));
    HICON classIcon = reinterpret_cast<HICON>(GetClassLongPtrA(d.Window(), GCLP_HICON));
    if (icon)
        EXPECT_EQ(classIcon, icon);
    else
        EXPECT_EQ(classIcon, before) << "without the program's icon the class keeps its own";
}

TEST(WindowHelpers, SmallFileIconsForPresentAndMissingFiles)
{
    TempFolder folder("icons");
    WriteFileBytes(folder.File("a.txt"), "x");
    // A present file, a missing file and an empty path must each give an icon 16 pixels wide.
    for (std::string path : {folder.File("a.txt"), std::string("C:\\nowhere\\gone.txt"), std::string("")}) {
        HICON icon = GetSmallFileIcon(path.c_str());
        ASSERT_NE(icon, HICON(nullptr)) << path;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        // A monochrome icon has no colour bitmap, so its mask is measured instead.
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 16) << path;
        // GetIconInfo hands back bitmaps the caller must delete.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(WindowHelpers, HelpFileSitsNextToTheProgramAndAMissingOneIsHarmless)
{
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string expected(module);
    // The executable's folder, with its file name replaced by Rewynd.hlp.
    expected = expected.substr(0, expected.rfind('\\')) + "\\Rewynd.hlp";
    EXPECT_EQ(HelpFilePath(), expected);
    // No help file may exist, so ShowHelp's missing-file path is what runs.
    ASSERT_EQ(GetFileAttributesA(expected.c_str()), INVALID_FILE_ATTRIBUTES) << "the test needs no help file";
    TestDialog d;
    DWORD start = GetTickCount();
    ShowHelp(d.Window(), HelpProgramUndo);
    ShowHelp(d.Window(), HelpContents);
    // Both calls must return within 20 seconds and leave the dialog alive.
    EXPECT_LT(GetTickCount() - start, 20000u);
    EXPECT_TRUE(IsWindow(d.Window()));
}

TEST(WindowHelpers, PaintBitmapStretchedCoversTheWholeWindow)
{
    TestDialog d;
    RECT r;
    GetWindowRect(d.Window(), &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The target is 10 pixels larger than the window each way and filled with magenta, so any
    // painting outside the window's size shows up.
    HBITMAP target = CreateCompatibleBitmap(screen, w + 10, h + 10);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all = {0, 0, w + 10, h + 10};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &all, magenta);
    // A picture from a module that certainly has one: the common controls' toolbar strip.
    HINSTANCE saved = AppInstance;
    // AppInstance is swapped because PaintBitmapStretched loads its picture from it; it is
    // restored before both the skip and the checks.
    AppInstance = GetModuleHandleA("comctl32.dll");
    ASSERT_NE(AppInstance, HINSTANCE(nullptr));
    const int picture = 120;   // the small standard toolbar images
    HBITMAP probe = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(picture));
    if (!probe) {
        AppInstance = saved;
        GTEST_SKIP() << "no picture to paint in this comctl32";
    }
    DeleteObject(probe);
    PaintBitmapStretched(d.Window(), dc, picture);
    PaintBitmapStretched(d.Window(), dc, 31999);   // no such picture: nothing happens
    AppInstance = saved;
    int painted = 0, outside = 0;
    // Samples every fourth pixel in each direction.
    for (int y = 0; y < h + 10; y += 4)
        for (int x = 0; x < w + 10; x += 4) {
            bool magentaLeft = GetPixel(dc, x, y) == RGB(255, 0, 255);
            if (x < w && y < h) painted += !magentaLeft;
            else outside += !magentaLeft;
        }
    // More than half of the samples inside the window's size must have been painted, and none
    // outside.
    EXPECT_GT(painted, (w / 4) * (h / 4) / 2);
    EXPECT_EQ(outside, 0);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteObject(magenta);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

} // namespace
