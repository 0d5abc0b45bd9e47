// A click on the tray icon reaches the hidden main window: the menu at the cursor, or,
// while a command runs, the current dialog brought forward.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "journal/action_record.h"
#include "resources/resource_ids.h"
#include "shell/app.h"
#include "support.h"
#include "ui/window_helpers.h"

namespace {

// Watches for a popup menu on its own thread; reads its items and closes it with Escape.
class MenuWatcher {
public:
    explicit MenuWatcher(int timeoutMs) : timeoutMs_(timeoutMs)
    {
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~MenuWatcher() { Wait(); }
    void Wait()
    {
        if (!thread_) return;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    bool Seen() const { return seen_; }
    const std::vector<std::string>& Texts() const { return texts_; }
    const std::vector<UINT>& Ids() const { return ids_; }

private:
    static DWORD WINAPI Run(LPVOID param)
    {
        auto* self = static_cast<MenuWatcher*>(param);
        for (int waited = 0; waited < self->timeoutMs_; waited += 20) {
            HWND popup = FindWindowA("#32768", nullptr);
            if (popup && IsWindowVisible(popup)) {
                self->seen_ = true;
                HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
                for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                    char text[300] = {};
                    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
                    self->texts_.push_back(text);
                    self->ids_.push_back(GetMenuItemID(menu, i));
                }
                // The menu's loop reads the keyboard messages of its thread.
                PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
                PostMessageA(MainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
                return 0;
            }
            Sleep(20);
        }
        return 0;
    }
    int timeoutMs_;
    bool seen_ = false;
    std::vector<std::string> texts_;
    std::vector<UINT> ids_;
    HANDLE thread_;
};

class TrayClick : public testing::Test {
protected:
    TempFolder bin{"trayclick"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        ActionJournal.clear();
        ASSERT_TRUE(StartUp(AppInstance));
    }
    void TearDown() override
    {
        DestroyWindow(MainWindow);
        // The main window's end posts WM_QUIT, which would end the next test's dialogs.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        MainWindow = nullptr;
        CommandInProgress = 0;
        ActionJournal.clear();
        RemoveTestSettings();
    }
};

TEST_F(TrayClick, LeftClickShowsTheMenuAndOtherMouseMessagesDoNot)
{
    {
        MenuWatcher watcher(1500);
        SendMessageA(MainWindow, WM_USER, 0, WM_RBUTTONDOWN);
        watcher.Wait();
        EXPECT_FALSE(watcher.Seen());
    }
    MenuWatcher watcher(10000);
    SendMessageA(MainWindow, WM_USER, 0, WM_LBUTTONDOWN);
    watcher.Wait();
    ASSERT_TRUE(watcher.Seen());
    // an empty journal: the short menu
    EXPECT_EQ(watcher.Ids(), (std::vector<UINT>{0, IDM_HELP, IDM_OPTIONS, 0, IDM_RECORDING, IDM_UNLOAD}));
    EXPECT_EQ(watcher.Texts()[4], "Disable");
}

TEST_F(TrayClick, WhileACommandRunsTheClickRaisesTheCurrentDialogInstead)
{
    HWND dialog = CreateWindowA("STATIC", "Options", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, nullptr, nullptr,
                                AppInstance, nullptr);
    HWND other = CreateWindowA("STATIC", "Other", WS_POPUP | WS_VISIBLE, 20, 20, 100, 50, nullptr, nullptr,
                               AppInstance, nullptr);
    SetForegroundWindow(other);
    CurrentDialog = dialog;
    CommandInProgress = 1;
    MenuWatcher watcher(1500);
    SendMessageA(MainWindow, WM_USER, 0, WM_LBUTTONDOWN);
    watcher.Wait();
    EXPECT_FALSE(watcher.Seen());
    EXPECT_EQ(GetForegroundWindow(), dialog);
    // a dialog that is gone is left alone
    DestroyWindow(dialog);
    SendMessageA(MainWindow, WM_USER, 0, WM_LBUTTONDOWN);
    DestroyWindow(other);
}

} // namespace
