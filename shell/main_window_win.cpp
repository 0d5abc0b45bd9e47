// The hidden main window: start-up sequence, command dispatch and shut-down.
#include "shell/app.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "journal/journal_file.h"
#include "journal/machine_win.h"
#include "journal/recorders.h"
#include "journal/refresh.h"
#include "journal/views.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"
#include "shell/busy.h"
#include "shell/tray.h"
#include "ui/file_undo.h"
#include "ui/window_helpers.h"
#include "undo/redo.h"

HINSTANCE AppInstance = nullptr;
HWND MainWindow = nullptr;
volatile LONG CommandInProgress = 0;
const char MainWindowClass[] = "Rewynd";

namespace {

// Runs a command with CommandInProgress set, then saves the journal when the
// command can have changed it.
template <typename Action>
void RunCommand(bool saveJournal, Action action)
{
    CommandInProgress = 1;
    action();
    if (saveJournal) SaveJournal();
    CommandInProgress = 0;
}

void OnSwitchRecording()
{
    CommandInProgress = 1;
    Settings s;
    LoadSettings(s);
    if (s.EnableDriver)
        StopRecording();
    else
        StartRecording(1);
    s.EnableDriver = s.EnableDriver ? 0 : 1;
    SaveSettings(s);
    SetTrayIcon(NIM_MODIFY, RecordingIcon(s.EnableDriver));
    CommandInProgress = 0;
}

// Returns true when the id is one of the main window's commands.
bool OnCommand(HWND window, int id)
{
    switch (id) {
    case IDM_REDO:
        RunCommand(true, [] { RedoAll(); });
        return true;
    case IDM_STARTOVER:
    case IDM_WIZARD:
    case IDM_HELP:
        RunCommand(true, [] {});
        return true;
    case IDM_FIND:
    case IDM_OPTIONS:
        RunCommand(false, [] {});
        return true;
    case IDM_RECORDING:
        OnSwitchRecording();
        return true;
    case IDM_UNLOAD:
        DestroyWindow(window);
        return true;
    default:
        break;
    }
    if (id >= IDM_FILE_FIRST && id <= IDM_FILE_LAST) {
        // The menu lists the newest group first: id 1041 is the last FileList entry.
        RunCommand(true, [window, id] { ShowFileUndo(window, int(FileList.size()) - 1 - (id - IDM_FILE_FIRST)); });
        return true;
    }
    if ((id >= IDM_PROGRAM_FIRST && id <= IDM_FILE_MORE) || (id >= IDM_APPLET_FIRST && id <= IDM_APPLET_MORE)) {
        RunCommand(true, [] {});
        return true;
    }
    return false;
}

// A left click on the tray icon: refresh, then the menu at the cursor. The chosen
// command arrives as WM_COMMAND after this returns, with the icon already restored.
void OnTrayClick(HWND window)
{
    if (CommandInProgress) {
        // A command's modal dialog is open: bring it forward instead of a second menu.
        if (CurrentDialog && IsWindow(CurrentDialog)) SetForegroundWindow(CurrentDialog);
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    SetTrayIcon(NIM_MODIFY, IDI_WORKING);
    RefreshJournal();
    HideBusy();
    Settings s = {};
    LoadSettings(s);
    HMENU menu = BuildTrayMenu();
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(window);
    TrackPopupMenu(menu, TPM_BOTTOMALIGN | TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    PostMessageA(window, WM_USER, 0, 0);
    DestroyMenu(menu);
    SetTrayIcon(NIM_MODIFY, RecordingIcon(s.EnableDriver));
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TaskbarCreatedMessage() && message != 0) {
        // The shell restarted and forgot its icons: put ours back.
        Settings s = {};
        LoadSettings(s);
        SetTrayIcon(NIM_ADD, RecordingIcon(s.EnableDriver));
    }
    switch (message) {
    case WM_USER:
        if (lParam == WM_LBUTTONDOWN) OnTrayClick(window);
        break;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        break;
    case WM_DESTROY:
        SetTrayIcon(NIM_DELETE, IDI_RECORDING_ON);
        CloseRecorders();
        PostQuitMessage(0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

bool StartUp(HINSTANCE instance)
{
    AppInstance = instance;
    InstallWindowsMachine();

    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = MainWindowClass;
    RegisterClassA(&wc);

    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    MainWindow = CreateWindowA(MainWindowClass, MainWindowClass, WS_OVERLAPPEDWINDOW, desktop.left, desktop.top, 0,
                               desktop.bottom - desktop.top, nullptr, nullptr, instance, nullptr);
    if (!MainWindow) return false;

    InitCommonControls();
    ApplyPendingBinPath();
    LoadJournal();
    // Reports written while the program was not running are merged before anything is shown.
    RefreshJournal();
    Settings s = {};
    LoadSettings(s);
    SetTrayIcon(NIM_ADD, RecordingIcon(s.EnableDriver));
    OpenRecorders();
    StartBusyThread();
    return true;
}

void PromptReboot(const char* message)
{
    char text[1024];
    std::snprintf(text, sizeof text, "%s\n\nReboot Now?", message);
    if (MessageBoxA(nullptr, text, "Reboot Now?", MB_YESNO) == IDYES) ExitWindowsEx(EWX_REBOOT, 0);
}

int RunRewynd(HINSTANCE instance, const char* commandLine)
{
    if (std::strstr(commandLine, "UNLOAD")) {
        PostMessageA(FindWindowA(MainWindowClass, nullptr), WM_CLOSE, 0, 0);
        return 0;
    }
    if (FindWindowA(MainWindowClass, nullptr)) {
        MessageBoxA(nullptr, "Rewynd is already running.", "Rewynd", MB_ICONEXCLAMATION | MB_OK);
        return 0;
    }
    if (!StartUp(instance)) return 0;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return int(msg.wParam);
}
