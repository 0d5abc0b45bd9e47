// Process-wide state of the shell: the instance, the main window and the command flag.
#pragma once
#include <windows.h>

extern HINSTANCE AppInstance;
extern HWND MainWindow;
// 1 while a menu command runs; a tray click then only raises CurrentDialog.
extern volatile LONG CommandInProgress;

// The main window class, also the single-instance key and the target of "UNLOAD".
extern const char MainWindowClass[];

// Registers the class, creates the hidden main window and brings the program up.
// Returns false when the window could not be created.
bool StartUp(HINSTANCE instance);
// "%s\n\nReboot Now?": on Yes the machine restarts.
void PromptReboot(const char* message);
// The whole process: the single-instance rule, start-up and the message loop.
int RunRewynd(HINSTANCE instance, const char* commandLine);
