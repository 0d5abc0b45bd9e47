// The notification-area icon and the quick-undo menu it opens.
#pragma once
#include <windows.h>

// Adds (NIM_ADD), changes (NIM_MODIFY) or removes (NIM_DELETE) the tray icon with
// the given icon resource; returns what the shell answered.
BOOL SetTrayIcon(DWORD operation, int iconId);
// The icon that shows the recording state: 101 when on, 102 when off.
int RecordingIcon(unsigned enableDriver);
// A new popup menu for the current journal, views, RedoList and settings.
// The caller tracks and destroys it.
HMENU BuildTrayMenu();
// The message the shell broadcasts when the taskbar is created again.
UINT TaskbarCreatedMessage();
