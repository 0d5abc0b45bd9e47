// The quick-undo menu, built in-process from real settings and read back item by item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "journal/action_record.h"
#include "journal/views.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"
#include "shell/tray.h"
#include "support.h"
#include "undo/redo.h"

namespace {

// What one menu item holds, as GetMenuItemInfo reports it.
struct Item {
    UINT type;
    UINT id;
    std::string text;
    // True when the item's state includes MFS_GRAYED.
    bool grayed;
    HMENU submenu;
};

// Reads every item by position, with up to 511 characters of text each. A failed query is reported
// as a test failure but still appends the item.
std::vector<Item> ReadMenu(HMENU menu)
{
    std::vector<Item> items;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        EXPECT_TRUE(GetMenuItemInfoA(menu, UINT(i), TRUE, &info));
        items.push_back({info.fType, info.wID, text, (info.fState & MFS_GRAYED) != 0, info.hSubMenu});
    }
    return items;
}

// A file-kind record with instance 1, given program, action, path and shell flag.
ActionRecord Record(const char* program, int type, const char* path, int explorer)
{
    ActionRecord r;
    r.SetProgramName(program);
    r.InstanceId = 1;
    r.ActionType = type;
    r.RecordKind = RecordFile;
    r.Path = path;
    r.IsExplorer = explorer;
    return r;
}

// Goes through LoadSettings and SaveSettings, so BuildTrayMenu sees the values in the registry.
// All other values stay as installed.
void SetMenuSettings(int undoMenuSize, unsigned enableDriver)
{
    Settings s = {};
    LoadSettings(s);
    s.UndoMenuSize = undoMenuSize;
    s.EnableDriver = enableDriver;
    SaveSettings(s);
}

class TrayMenu : public testing::Test {
protected:
    TempFolder bin{"traymenu"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        Clear();
    }
    void TearDown() override
    {
        Clear();
        RemoveTestSettings();
    }
    // Empties the journal and every list built from it. This runs before and after each test so no
    // test sees another's items.
    static void Clear()
    {
        ActionJournal.clear();
        ProgramList.clear();
        FileList.clear();
        RedoList.clear();
    }
    // Programs named P0 (oldest) to P<n-1> (newest).
    static void MakePrograms(int n)
    {
        // A single journal record makes the journal non-empty, which moves BuildTrayMenu from the
        // short menu to the full one.
        ActionJournal.push_back(Record("p0", ActionCreate, "c:\\x.txt", 0));
        for (int i = 0; i < n; ++i) {
            ProgramEntry e;
            std::snprintf(e.Name, sizeof e.Name, "P%d", i);
            ProgramList.push_back(e);
        }
    }
    // Appends a group of count records to the journal and the FileList.
    static void AddGroup(const ActionRecord& r, int count)
    {
        // Index holds the journal positions of the copies just appended, so the group refers to
        // exactly those records.
        FileGroup g;
        for (int i = 0; i < count; ++i) {
            g.Indices.push_back(int(ActionJournal.size()));
            ActionJournal.push_back(r);
        }
        FileList.push_back(g);
    }
};

// The item must be neither a separator nor a bitmap, and must carry the given id, text and grayed
// state.
void ExpectItem(const Item& item, UINT id, const char* text, bool grayed = false)
{
    EXPECT_EQ(item.type & (MFT_SEPARATOR | MFT_BITMAP), 0u) << text;
    EXPECT_EQ(item.id, id) << text;
    EXPECT_EQ(item.text, text);
    EXPECT_EQ(item.grayed, grayed) << text;
}

void ExpectSeparator(const Item& item)
{
    EXPECT_NE(item.type & MFT_SEPARATOR, 0u);
}

// The banner is a bitmap item with id 0, and GetMenuDefaultItem by position reports it as the
// menu's default item.
void ExpectBanner(HMENU menu, const Item& item)
{
    EXPECT_NE(item.type & MFT_BITMAP, 0u);
    EXPECT_EQ(item.id, 0u);
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 0u);
}

// Both recording states are checked. Only the label of the recording item changes, from Disable to
// Enable.
TEST_F(TrayMenu, EmptyJournalGivesTheShortMenu)
{
    for (unsigned enable : {1u, 0u}) {
        SetMenuSettings(10, enable);
        HMENU menu = BuildTrayMenu();
        std::vector<Item> items = ReadMenu(menu);
        ASSERT_EQ(items.size(), 6u);
        ExpectBanner(menu, items[0]);
        ExpectItem(items[1], IDM_HELP, "Help...");
        ExpectItem(items[2], IDM_OPTIONS, "Options...");
        ExpectSeparator(items[3]);
        ExpectItem(items[4], IDM_RECORDING, enable ? "Disable" : "Enable");
        ExpectItem(items[5], IDM_UNLOAD, "Unload");
        DestroyMenu(menu);
    }
}

// Programs are listed newest first, with ids counting up from 1030. Undo Files is grayed with no
// submenu because FileList is empty, and Redo is grayed because RedoList is empty.
TEST_F(TrayMenu, ThreeProgramsWithRoomForTenAndNothingElse)
{
    SetMenuSettings(10, 1);
    MakePrograms(3);
    HMENU menu = BuildTrayMenu();
    std::vector<Item> items = ReadMenu(menu);
    ASSERT_EQ(items.size(), 14u);
    ExpectBanner(menu, items[0]);
    ExpectSeparator(items[1]);
    EXPECT_EQ(items[2].text, "Undo Programs");
    ASSERT_NE(items[2].submenu, nullptr);
    std::vector<Item> programs = ReadMenu(items[2].submenu);
    ASSERT_EQ(programs.size(), 5u);
    ExpectItem(programs[0], 1030, "P2");
    ExpectItem(programs[1], 1031, "P1");
    ExpectItem(programs[2], 1032, "P0");
    ExpectSeparator(programs[3]);
    ExpectItem(programs[4], IDM_PROGRAM_MORE, "More...");
    ExpectItem(items[3], IDM_FILE_FIRST, "Undo Files", true);
    EXPECT_EQ(items[3].submenu, nullptr);
    ExpectSeparator(items[4]);
    ExpectItem(items[5], IDM_REDO, "Redo", true);
    ExpectSeparator(items[6]);
    ExpectItem(items[7], IDM_FIND, "Find...");
    ExpectSeparator(items[8]);
    ExpectItem(items[9], IDM_HELP, "Help...");
    ExpectItem(items[10], IDM_OPTIONS, "Options...");
    ExpectSeparator(items[11]);
    ExpectItem(items[12], IDM_RECORDING, "Disable");
    ExpectItem(items[13], IDM_UNLOAD, "Unload");
    DestroyMenu(menu);
}

// A menu size of 5 with 25 programs shows P24 down to P20, with ids 1030 to 1034, then the
// separator and More.
TEST_F(TrayMenu, TwentyFiveProgramsShowTheNewestFive)
{
    SetMenuSettings(5, 1);
    MakePrograms(25);
    HMENU menu = BuildTrayMenu();
    std::vector<Item> programs = ReadMenu(ReadMenu(menu)[2].submenu);
    ASSERT_EQ(programs.size(), 7u);
    for (int k = 0; k < 5; ++k) ExpectItem(programs[k], UINT(1030 + k), ("P" + std::to_string(24 - k)).c_str());
    ExpectSeparator(programs[5]);
    ExpectItem(programs[6], IDM_PROGRAM_MORE, "More...");
    DestroyMenu(menu);
}

// Stored sizes of 0 and -4 show one program, and 11 and 1000 show ten. The submenu always has two
// extra items, the separator and More.
TEST_F(TrayMenu, AStoredMenuSizeOutsideOneToTenIsClamped)
{
    MakePrograms(25);
    const struct {
        int stored;
        size_t shown;
    } cases[] = {{0, 1}, {-4, 1}, {11, 10}, {1000, 10}};
    for (auto c : cases) {
        SetMenuSettings(c.stored, 1);
        HMENU menu = BuildTrayMenu();
        std::vector<Item> programs = ReadMenu(ReadMenu(menu)[2].submenu);
        ASSERT_EQ(programs.size(), c.shown + 2) << c.stored;
        EXPECT_EQ(programs[c.shown - 1].id, UINT(1030 + c.shown - 1));
        EXPECT_EQ(programs[c.shown + 1].id, UINT(IDM_PROGRAM_MORE));
        DestroyMenu(menu);
    }
}

// File groups are listed newest first, starting at id 1041. A single record reads "Notepad modify
// of" its path with middle folders replaced by "...". A group reads "Delete {4} from" its folder,
// shortened the same way when long. The two redo entries share c:\docs and count as 2. An empty
// ProgramList grays Undo Programs, and recording off gives Enable.
TEST_F(TrayMenu, FileLabelsAndTheRedoItem)
{
    SetMenuSettings(10, 0);
    AddGroup(Record("explorer", ActionDelete, "c:\\windows\\temporary internet files\\a.htm", 1), 4);
    AddGroup(Record("explorer", ActionDelete, "c:\\windows\\temp\\b.tmp", 1), 4);
    AddGroup(Record("notepad", ActionModify, "c:\\my documents\\notes.txt", 0), 1);
    RedoEntry redo;
    redo.Record = Record("wordpad", ActionCreate, "c:\\docs\\a.txt", 0);
    RedoList.push_back(redo);
    redo.Record.Path = "c:\\docs\\b.txt";
    RedoList.push_back(redo);

    HMENU menu = BuildTrayMenu();
    std::vector<Item> items = ReadMenu(menu);
    ExpectItem(items[2], IDM_PROGRAM_FIRST, "Undo Programs", true);
    EXPECT_EQ(items[3].text, "Undo Files");
    std::vector<Item> files = ReadMenu(items[3].submenu);
    ASSERT_EQ(files.size(), 5u);
    ExpectItem(files[0], 1041, "Notepad modify of c:\\...\\notes.txt");
    ExpectItem(files[1], 1042, "Delete {4} from c:\\windows\\temp");
    ExpectItem(files[2], 1043, "Delete {4} from c:\\...\\temporary internet files");
    ExpectItem(files[4], IDM_FILE_MORE, "More...");
    ExpectItem(items[5], IDM_REDO, "Redo wordpad Creates (2) from c:\\docs");
    ExpectItem(items[12], IDM_RECORDING, "Enable");
    DestroyMenu(menu);
}

// A file name of over 400 characters must give a label cut to 259 characters that ends in "...".
TEST_F(TrayMenu, AnOverlongLabelFitsItsBuffer)
{
    SetMenuSettings(10, 1);
    AddGroup(Record("notepad", ActionModify, ("c:\\docs\\" + std::string(400, 'n') + ".txt").c_str(), 0), 1);
    HMENU menu = BuildTrayMenu();
    std::vector<Item> files = ReadMenu(ReadMenu(menu)[3].submenu);
    EXPECT_EQ(files[0].text.size(), 259u);
    EXPECT_EQ(files[0].text.substr(files[0].text.size() - 3), "...");
    DestroyMenu(menu);
}

} // namespace
