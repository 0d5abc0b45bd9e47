// The notification-area icon and the quick-undo menu it opens.
#include "shell/tray.h"

#include <shellapi.h>

#include <string>

#include "journal/action_record.h"
#include "journal/views.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"
#include "shell/app.h"
#include "shell/menu_labels.h"
#include "shell/tray_text.h"
#include "undo/redo.h"

// The version-1 record: the form every shell since the first one accepts.
static_assert(NOTIFYICONDATAA_V1_SIZE == offsetof(NOTIFYICONDATAA, szTip) + 64, "version-1 icon record");
#ifndef _WIN64
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "the 32-bit version-1 record is 88 bytes");
#endif

BOOL SetTrayIcon(DWORD operation, int iconId)
{
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = MainWindow;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_USER;
    // The notification area shows small icons: take the 16 x 16 image drawn for it rather
    // than a shrunken 32 x 32 one. Shared, so repeated changes load nothing new.
    data.hIcon = static_cast<HICON>(LoadImageA(AppInstance, MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                               LR_SHARED));
    lstrcpynA(data.szTip, "Rewynd", 64);
    return Shell_NotifyIconA(operation, &data);
}

int RecordingIcon(unsigned enableDriver)
{
    return enableDriver ? IDI_RECORDING_ON : IDI_RECORDING_OFF;
}

UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

namespace {

// One banner for the whole run: a menu does not own the bitmaps of its items, and a
// bitmap loaded per menu would leak one GDI object per click.
HBITMAP Banner()
{
    static HBITMAP banner = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(IDB_MENU_BANNER));
    return banner;
}

void AppendBanner(HMENU menu)
{
    AppendMenuA(menu, MF_BITMAP, 0, reinterpret_cast<LPCSTR>(Banner()));
}

void AppendGrayed(HMENU menu, UINT id, const char* text)
{
    AppendMenuA(menu, MF_STRING | MF_GRAYED | MF_DISABLED, id, text);
}

// One "Undo ..." entry: a submenu of the newest entries (newest first) with "More...",
// or a grayed item when the list is empty.
template <typename TextOf>
void AppendUndoSubmenu(HMENU menu, const char* title, int count, int menuSize, UINT firstId, UINT moreId,
                       TextOf textOf)
{
    if (count <= 0) {
        AppendGrayed(menu, firstId, title);
        return;
    }
    HMENU sub = CreatePopupMenu();
    int shown = MenuEntryCount(count, menuSize);
    for (int k = 0; k < shown; ++k) {
        std::string text = textOf(count - 1 - k);
        AppendMenuA(sub, MF_STRING, firstId + k, text.c_str());
    }
    AppendMenuA(sub, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(sub, MF_STRING, moreId, "More...");
    AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), title);
}

void AppendRecordingAndUnload(HMENU menu, const Settings& settings)
{
    AppendMenuA(menu, MF_STRING, IDM_RECORDING, settings.EnableDriver ? "Disable" : "Enable");
    AppendMenuA(menu, MF_STRING, IDM_UNLOAD, "Unload");
}

} // namespace

HMENU BuildTrayMenu()
{
    HMENU menu = CreatePopupMenu();
    Settings settings = {};
    AppendBanner(menu);
    if (ActionJournal.empty()) {
        AppendMenuA(menu, MF_STRING, IDM_HELP, "Help...");
        AppendMenuA(menu, MF_STRING, IDM_OPTIONS, "Options...");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        LoadSettings(settings);
        AppendRecordingAndUnload(menu, settings);
        SetMenuDefaultItem(menu, 0, TRUE);
        return menu;
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    LoadSettings(settings);
    AppendUndoSubmenu(menu, "Undo Programs", int(ProgramList.size()), settings.UndoMenuSize, IDM_PROGRAM_FIRST,
                      IDM_PROGRAM_MORE, ProgramItemText);
    AppendUndoSubmenu(menu, "Undo Files", int(FileList.size()), settings.UndoMenuSize, IDM_FILE_FIRST,
                      IDM_FILE_MORE, FileItemText);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    if (!RedoList.empty()) {
        std::string redo = RedoItemText();
        AppendMenuA(menu, MF_STRING, IDM_REDO, redo.c_str());
    } else {
        AppendGrayed(menu, IDM_REDO, "Redo");
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_FIND, "Find...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_HELP, "Help...");
    AppendMenuA(menu, MF_STRING, IDM_OPTIONS, "Options...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendRecordingAndUnload(menu, settings);
    SetMenuDefaultItem(menu, 0, TRUE);
    return menu;
}
