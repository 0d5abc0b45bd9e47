// The hidden main window: start-up sequence, command dispatch and shut-down.
#include "shell/app.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "journal/journal_file.h"
#include "journal/machine_win.h"
#include "journal/recorders.h"
#include "journal/refresh.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"
#include "shell/busy.h"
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
    if ((id >= IDM_PROGRAM_FIRST && id <= IDM_FILE_MORE) || (id >= IDM_APPLET_FIRST && id <= IDM_APPLET_MORE)) {
        RunCommand(true, [] {});
        return true;
    }
    return false;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        break;
    case WM_DESTROY:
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
