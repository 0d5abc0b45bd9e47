// Control of the two recorder devices, FILETRAX (files) and KEYTRAX (registry).
#pragma once

void OpenRecorders();
void CloseRecorders();
void StopRecording();
// Mode 1 starts regardless; mode 0 only when the setting EnableDriver is nonzero.
void StartRecording(int mode);
// True when the device of that index (0 FILETRAX, 1 KEYTRAX) was opened.
bool RecorderIsOpen(int index);
