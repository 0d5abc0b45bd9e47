// Window helpers: help topics, file icons, anchored controls, centring, stretched
// pictures and the common start of every dialog.
#include "ui/window_helpers.h"

#include <commctrl.h>
#include <shellapi.h>

#include "shell/app.h"

HWND CurrentDialog = nullptr;

namespace {
// The program's icon, drawn with the tray icons.
const int ProgramIconId = 101;
} // namespace

std::string HelpFilePath()
{
    char module[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path(module, length);
    size_t cut = path.rfind('\\');
    if (cut != std::string::npos) path.resize(cut);
    return path + "\\Rewynd.hlp";
}

void ShowHelp(HWND window, int context)
{
    std::string file = HelpFilePath();
    // Without the file the help viewer would start only to complain, and WinHelp waits
    // for it: a missing file is a failed call, which is ignored.
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    if (context == HelpContents)
        WinHelpA(window, file.c_str(), HELP_CONTENTS, 0);
    else
        WinHelpA(window, file.c_str(), HELP_CONTEXT, ULONG_PTR(context));
}

HICON GetSmallFileIcon(const char* path)
{
    SHFILEINFOA info = {};
    const UINT ask = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SHGetFileInfoA(path, 0, &info, sizeof info, ask));
    if (!images) {
        // A file that is gone still has a type: ask by its name alone.
        images = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoA(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, ask | SHGFI_USEFILEATTRIBUTES));
    }
    if (!images) {
        char windows[MAX_PATH + 1] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        std::string explorer = std::string(windows) + "\\explorer.exe";
        images = reinterpret_cast<HIMAGELIST>(SHGetFileInfoA(explorer.c_str(), 0, &info, sizeof info, ask));
    }
    return images ? ImageList_GetIcon(images, info.iIcon, ILD_NORMAL) : nullptr;
}

void AnchorControl(HWND dialog, int controlId, const RECT& oldClient, int newWidth, int newHeight,
                   bool moveRight, bool moveDown, bool stretch)
{
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return;
    int dx = newWidth - (oldClient.right - oldClient.left);
    int dy = newHeight - (oldClient.bottom - oldClient.top);
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    int x = r.left + (moveRight ? dx : 0);
    int y = r.top + (moveDown ? dy : 0);
    int w = r.right - r.left + (stretch ? dx : 0);
    int h = r.bottom - r.top + (stretch ? dy : 0);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!moveRight && !moveDown) flags |= SWP_NOMOVE;
    if (!stretch) flags |= SWP_NOSIZE;
    SetWindowPos(control, nullptr, x, y, w < 0 ? 0 : w, h < 0 ? 0 : h, flags);
}

void CenterWindow(HWND window)
{
    RECT r, desktop;
    GetWindowRect(window, &r);
    GetWindowRect(GetDesktopWindow(), &desktop);
    int x = (desktop.left + desktop.right) / 2 - (r.right - r.left) / 2;
    int y = (desktop.top + desktop.bottom) / 2 - (r.bottom - r.top) / 2;
    if (x <= 0) x = 0;
    if (y <= 0) y = 0;
    SetWindowPos(window, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void PaintBitmapStretched(HWND window, HDC dc, int bitmapId)
{
    HBITMAP bitmap = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(bitmapId));
    if (!bitmap) return;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    RECT r;
    GetWindowRect(window, &r);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

void PrepareDialog(HWND dialog)
{
    CurrentDialog = dialog;
    CenterWindow(dialog);
    // Until the icon is in the resources the dialogs keep the default one.
    HICON icon = LoadIconA(AppInstance, MAKEINTRESOURCEA(ProgramIconId));
    if (icon) SetClassLongPtrA(dialog, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}
