// The quick-undo menu and the file undo dialogs of the running program, driven from
// outside as a user would: tray click, menu, commands, dialog buttons, files.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "installed.h"
#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/saved_copy.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"
#include "wine/support.h"

namespace {

DWORD ProcessOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// A visible top-level window of the given class and caption that belongs to pid.
HWND WaitForWindow(const char* windowClass, const char* caption, DWORD pid, int ms = 15000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        for (HWND w = FindWindowExA(nullptr, nullptr, windowClass, caption); w;
             w = FindWindowExA(nullptr, w, windowClass, caption))
            if (IsWindowVisible(w) && (!pid || ProcessOf(w) == pid)) return w;
        Sleep(50);
    }
    return nullptr;
}

bool WaitGone(HWND window, int ms = 15000)
{
    for (int waited = 0; waited < ms && IsWindow(window); waited += 50) Sleep(50);
    return !IsWindow(window);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The journal file as records, undone ones included (the loader would drop them).
std::vector<ActionRecord> JournalOnDisk(const std::string& bin)
{
    std::string bytes = ReadFileBytes(bin + "\\actionlist.000");
    std::vector<ActionRecord> records;
    size_t offset = 0;
    ActionRecord r;
    while (offset < bytes.size() &&
           ParseRecord(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), offset, r))
        records.push_back(r);
    return records;
}

// Waits until the journal file holds count records with undone of them undone.
bool WaitForJournal(const std::string& bin, size_t count, int undone, int ms = 15000)
{
    for (int waited = 0; waited < ms; waited += 100) {
        std::vector<ActionRecord> records = JournalOnDisk(bin);
        int n = 0;
        for (const ActionRecord& r : records) n += r.Undone;
        if (records.size() == count && n == undone) return true;
        Sleep(100);
    }
    return false;
}

ActionRecord Record(const char* program, int instance, int type, const std::string& path, int minute)
{
    ActionRecord r;
    r.SetProgramName(program);
    r.ProgramPath = std::string("c:\\windows\\") + program + ".exe";
    r.InstanceId = instance;
    r.ActionType = type;
    r.RecordKind = RecordFile;
    r.Date = EncodeDate(2026, 12, 14);
    r.Time = EncodeTime(10, minute, 0);
    r.Path = path;
    return r;
}

// Opens the tray menu and closes it again with Escape. Under Wine another process
// cannot read a menu's items, so the items themselves are checked by the in-process
// tests; here the running program must show its menu and let it go.
bool OpenAndCloseTrayMenu(HWND window, DWORD pid)
{
    PostMessageA(window, WM_USER, 0, WM_LBUTTONDOWN);
    HWND popup = WaitForWindow("#32768", nullptr, pid);
    if (!popup) return false;
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    return WaitGone(popup);
}

TEST(TrayUndo, MenuDialogsAndRedoOnRecordedFiles)
{
    Installation inst("tray-undo");
    ASSERT_TRUE(inst.Ok());
    ASSERT_EQ(FindWindowA("Rewynd", nullptr), nullptr) << "another Rewynd is running in this prefix";
    // This prefix registers no program for .txt: name it a document on the File List
    // page's list, as a user would.
    Settings settings;
    LoadSettings(settings);
    std::strcpy(settings.szFileExts, "TXT");
    SaveSettings(settings);

    // The recorder stand-in makes the changes and reports them: notepad changes
    // notes.txt, Explorer deletes three files of one folder, wordpad creates letter.txt.
    std::string docs = inst.Bin() + "\\..\\docs";
    CreateDirectoryA(docs.c_str(), nullptr);
    char full[MAX_PATH];
    GetFullPathNameA(docs.c_str(), MAX_PATH, full, nullptr);
    docs = full;
    CharLowerA(&docs[0]);   // recorded paths are lower case
    // Unquoted in the scenario: the path has no blanks and needs no escapes.
    ASSERT_EQ(docs.find(' '), std::string::npos);
    ASSERT_TRUE(WriteFileBytes(docs + "\\notes.txt", "the notes before"));
    const char* deleted[] = {"a.txt", "b.txt", "c.txt"};
    for (const char* name : deleted) ASSERT_TRUE(WriteFileBytes(docs + "\\" + name, std::string("old ") + name));
    std::string scenario = "program notepad c:\\windows\\notepad.exe\ninstance 7\nstamp 2026-12-14 10:00:00\n"
                           "modify " + docs + "\\notes.txt \"notes as notepad left them\"\n"
                           "program explorer c:\\windows\\explorer.exe\ninstance 9\nstamp 2026-12-14 10:01:00\n";
    for (const char* name : deleted) scenario += "delete " + docs + "\\" + name + "\n";
    scenario += "program wordpad c:\\windows\\wordpad.exe\ninstance 11\nstamp 2026-12-14 10:05:00\n"
                "create " + docs + "\\letter.txt \"a new letter\"\n";
    std::string scenarioFile = inst.Bin() + "\\..\\scenario.txt";
    ASSERT_TRUE(WriteFileBytes(scenarioFile, scenario));
    ASSERT_EQ(RunAndWait("\"" + BuildFolder() + "\\recorder.exe\" \"" + scenarioFile + "\""), 0);

    Process rewynd(inst.Exe(), "");
    HWND window = WaitForWindowClass("Rewynd");
    ASSERT_NE(window, nullptr);
    DWORD pid = ProcessOf(window);

    // The tray click refreshes and shows the menu; its second file entry, command 1042,
    // is the group of three deletes.
    ASSERT_TRUE(OpenAndCloseTrayMenu(window, pid));
    PostMessageA(window, WM_COMMAND, IDM_FILE_FIRST + 1, 0);
    HWND group = WaitForWindow("#32770", "Confirm Undo of Delete by Explorer", pid);
    ASSERT_NE(group, nullptr);
    HWND list = GetDlgItem(group, IDC_FILEGROUP_LIST);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    PostMessageA(GetDlgItem(group, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitGone(group));
    ASSERT_TRUE(WaitForJournal(inst.Bin(), 5, 3)) << "the journal was not saved after the command";
    for (const char* name : deleted) {
        std::string stem = std::string(name).substr(0, 1);
        EXPECT_EQ(ReadFileBytes(docs + "\\" + stem + ".undo.txt"), std::string("old ") + name);
        EXPECT_FALSE(Exists(docs + "\\" + name));
    }

    // 1041 is the newest group: the Create. Rewynd sends the file to the Recycle Bin.
    PostMessageA(window, WM_COMMAND, IDM_FILE_FIRST, 0);
    HWND confirm = WaitForWindow("#32770", "Confirm Undo", pid);
    ASSERT_NE(confirm, nullptr);
    char shown[MAX_PATH] = {};
    GetDlgItemTextA(confirm, IDC_CONFIRMFILEUNDO_NAME, shown, sizeof shown);
    EXPECT_EQ(std::string(shown), "C" + (docs + "\\letter.txt").substr(1));
    PostMessageA(GetDlgItem(confirm, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitGone(confirm));
    ASSERT_TRUE(WaitForJournal(inst.Bin(), 5, 4));
    EXPECT_FALSE(Exists(docs + "\\letter.txt"));

    // 1043: the notepad Modify, taken back with Open. The old text comes back beside
    // the file, which stays as it is; Open adds to the RedoList instead of emptying it.
    PostMessageA(window, WM_COMMAND, IDM_FILE_FIRST + 2, 0);
    confirm = WaitForWindow("#32770", "Confirm Undo", pid);
    ASSERT_NE(confirm, nullptr);
    PostMessageA(GetDlgItem(confirm, IDC_CONFIRMFILEUNDO_OPEN), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitGone(confirm));
    ASSERT_TRUE(WaitForJournal(inst.Bin(), 5, 5));
    EXPECT_EQ(ReadFileBytes(docs + "\\notes.undo.txt"), "the notes before");
    EXPECT_EQ(ReadFileBytes(docs + "\\notes.txt"), "notes as notepad left them");
    // This prefix has no program for .txt files: the shell shows the folder instead.
    HWND folder = WaitForWindow("ExplorerWClass", "docs", 0);
    EXPECT_NE(folder, nullptr);
    if (folder) PostMessageA(folder, WM_CLOSE, 0, 0);

    // Redo (the menu's item 1021): the letter is back from the Redo folder, the
    // rebuilt notes file is gone, and both return to the journal as fresh records.
    ASSERT_TRUE(OpenAndCloseTrayMenu(window, pid));
    SendMessageA(window, WM_COMMAND, IDM_REDO, 0);
    ASSERT_TRUE(WaitForJournal(inst.Bin(), 7, 5)) << "Redo did not run or the journal was not saved";
    EXPECT_EQ(ReadFileBytes(docs + "\\letter.txt"), "a new letter");
    EXPECT_FALSE(Exists(docs + "\\notes.undo.txt"));
    std::vector<ActionRecord> after = JournalOnDisk(inst.Bin());
    ASSERT_EQ(after.size(), 7u);
    EXPECT_EQ(after[5].ActionType, ActionCreate);
    EXPECT_EQ(after[5].Undone, 0);
    EXPECT_EQ(after[6].ActionType, ActionModify);
    EXPECT_EQ(after[6].Undone, 0);

    SendMessageA(window, WM_COMMAND, IDM_UNLOAD, 0);
    EXPECT_EQ(rewynd.Wait(), 0);
}

} // namespace
