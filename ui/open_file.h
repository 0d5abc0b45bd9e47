// Showing the user a restored or found file: opened with its program, or its folder.
#pragma once
#include <cstdint>

// openFile true: open the file with the program the shell associates with it, and the
// folder that holds it when that fails; false: open the folder only. An empty path
// does nothing. Always returns 0: the caller has nothing to report.
int OpenFileOrFolder(const char* path, bool openFile);

// How the shell is asked to open a path with its default action; the answer is above
// 32 on success. Tests put a recorder here so that no window opens.
extern intptr_t (*ShellOpenPath)(const char* path);
