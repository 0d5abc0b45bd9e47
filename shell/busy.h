// The busy indicator: a status line with a blinking light, kept alive by its own
// thread while the main thread works.
#pragma once
#include <windows.h>

// The indicator thread's procedure: its host window, the dialog, its message loop.
DWORD WINAPI BusyThreadProc(LPVOID unused);
// Starts the indicator thread; returns once its dialog exists (or could not be made).
void StartBusyThread();
// Sets the status text and shows the indicator; the text is painted when it returns.
void ShowBusy(const char* text);
// Hides the indicator.
void HideBusy();
// The indicator dialog, or nullptr before the thread made it.
HWND BusyWindow();
