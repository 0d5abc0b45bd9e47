// The busy indicator thread: a hidden host window, dialog 141 and its 100 ms blink.
#include "shell/busy.h"

#include "resources/resource_ids.h"
#include "shell/app.h"

namespace {

const char HostClass[] = "UndoWork";
const UINT_PTR BlinkTimerId = 9;

// Written once by the indicator thread, read by the main thread.
HWND volatile BusyDialog = nullptr;
UINT_PTR BlinkTimer = 0;
LONG BlinkState = 0;
HANDLE BusyReady = nullptr;

void CentreOnDesktop(HWND window)
{
    RECT desktop, own;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &own);
    int width = own.right - own.left, height = own.bottom - own.top;
    SetWindowPos(window, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                 desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BusyDialogProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        BlinkTimer = SetTimer(dialog, BlinkTimerId, 100, nullptr);
        break;
    case WM_TIMER:
        // The light only moves while the indicator can be seen.
        if (IsWindowVisible(dialog)) {
            BlinkState = !BlinkState;
            CheckDlgButton(dialog, IDC_BUSY_LIGHT, BlinkState ? BST_CHECKED : BST_UNCHECKED);
        }
        break;
    case WM_DESTROY:
        KillTimer(dialog, BlinkTimer);
        PostQuitMessage(0);
        break;
    default:
        break;
    }
    return FALSE;
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        HWND dialog = CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_BUSY), window, BusyDialogProc, 0);
        if (dialog) CentreOnDesktop(dialog);
        BusyDialog = dialog;
        break;
    }
    case WM_DESTROY:
        if (BusyDialog) DestroyWindow(BusyDialog);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

DWORD WINAPI BusyThreadProc(LPVOID)
{
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = AppInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = HostClass;
    RegisterClassA(&wc);   // already registered is fine; CreateWindow says the rest

    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    HWND host = CreateWindowA(HostClass, HostClass, WS_OVERLAPPEDWINDOW, desktop.left, desktop.top, 0,
                              desktop.bottom - desktop.top, nullptr, nullptr, AppInstance, nullptr);
    if (BusyReady) SetEvent(BusyReady);
    // Without a window there is nothing to show: ShowBusy and HideBusy do nothing.
    if (!host) return 0;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return DWORD(msg.wParam);
}

void StartBusyThread()
{
    // The start waits for the dialog so a first ShowBusy right after start-up is seen.
    BusyReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, BusyThreadProc, nullptr, 0, nullptr);
    if (thread) {
        WaitForSingleObject(BusyReady, 5000);
        CloseHandle(thread);
    }
}

HWND BusyWindow()
{
    return BusyDialog;
}

void ShowBusy(const char* text)
{
    HWND dialog = BusyDialog;
    if (!dialog) return;
    // Sent to the indicator thread: it has the text before this returns.
    SetDlgItemTextA(dialog, IDC_BUSY_TEXT, text);
    ShowWindow(dialog, SW_SHOWNORMAL);
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
}

void HideBusy()
{
    HWND dialog = BusyDialog;
    if (dialog) ShowWindow(dialog, SW_HIDE);
}
