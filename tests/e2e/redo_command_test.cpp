// The running program's undo side seen from outside: the busy indicator thread is
// up after start-up, and the Redo command empties the Redo folder.
#include <gtest/gtest.h>

#include "installed.h"
#include "resources/resource_ids.h"
#include "wine/support.h"

namespace {

DWORD ProcessOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

TEST(RedoCommand, BusyThreadRunsAndRedoEmptiesTheRedoFolder)
{
    Installation inst("redo-command");
    ASSERT_TRUE(inst.Ok());
    std::string redo = inst.Bin() + "\\Redo";
    CreateDirectoryA(redo.c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(redo + "\\left over.txt", "from an earlier run"));

    Process rewynd(inst.Exe(), "");
    HWND window = WaitForWindowClass("Rewynd");
    ASSERT_NE(window, nullptr);

    // The indicator's host window belongs to Rewynd, on a thread of its own.
    HWND host = nullptr;
    for (int i = 0; i < 100 && !host; ++i) {
        for (HWND w = FindWindowExA(nullptr, nullptr, "UndoWork", "UndoWork"); w;
             w = FindWindowExA(nullptr, w, "UndoWork", "UndoWork"))
            if (ProcessOf(w) == ProcessOf(window)) host = w;
        if (!host) Sleep(50);
    }
    ASSERT_NE(host, nullptr);
    EXPECT_NE(GetWindowThreadProcessId(host, nullptr), GetWindowThreadProcessId(window, nullptr));
    EXPECT_FALSE(IsWindowVisible(host));

    SendMessageA(window, WM_COMMAND, IDM_REDO, 0);
    EXPECT_EQ(GetFileAttributesA((redo + "\\left over.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(redo.c_str()), INVALID_FILE_ATTRIBUTES);

    PostMessageA(window, WM_COMMAND, IDM_UNLOAD, 0);
    EXPECT_EQ(rewynd.Wait(), 0);
}

} // namespace
