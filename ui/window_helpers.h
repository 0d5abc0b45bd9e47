// Window helpers shared by the dialogs: help topics, file icons, resizing, centring,
// painted pictures and the first step of every dialog's initialisation.
#pragma once
#include <windows.h>

#include <string>

// The help topic of each dialog or page.
enum HelpContext {
    HelpContents = -1,            // tray menu Help command
    HelpOptionsSettings = 2,
    HelpOptionsIgnoreGroups = 3,
    HelpOptionsIgnoreFiles = 4,
    HelpOptionsFileList = 5,
    HelpOptionsInformation = 6,
    HelpOptionsAbout = 7,
    HelpFindCreate = 8,
    HelpFindModify = 9,
    HelpFindRename = 10,
    HelpFindCopy = 11,
    HelpFindMove = 12,
    HelpFindDownload = 13,
    HelpMoreFiles = 14,
    HelpMorePrograms = 15,
    HelpMoreApplets = 16,
    HelpProgramUndo = 17,
    HelpConfirmFileUndo = 18,
    HelpConfirmAppletUndo = 19,
    HelpFileGroupUndo = 20,
    HelpAppletSessions = 21,
    HelpConfirmSessionUndo = 22,
};

// The dialog, page or sheet most recently passed to PrepareDialog (may be destroyed).
extern HWND CurrentDialog;

// "Rewynd.hlp" in the folder of the program's own executable.
std::string HelpFilePath();
void ShowHelp(HWND window, int context);
// A 16 x 16 icon for the file's type; the caller owns it. nullptr if the shell has none.
HICON GetSmallFileIcon(const char* path);
// Moves and/or stretches a control by the change of the dialog's client size.
void AnchorControl(HWND dialog, int controlId, const RECT& oldClient, int newWidth, int newHeight,
                   bool moveRight, bool moveDown, bool stretch);
// Centres on the desktop, never above or left of it; not activated, raised to the top.
void CenterWindow(HWND window);
void PaintBitmapStretched(HWND window, HDC dc, int bitmapId);
// Remembers the dialog as CurrentDialog, centres it and gives it the program's icon.
void PrepareDialog(HWND dialog);
