// The real machine for the platform-free code: directory searches on the file system.
#include "journal/machine_win.h"

#include <windows.h>

namespace {

bool FindPath(const char* path, WIN32_FIND_DATAA& found)
{
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

bool WinPathExists(const char* path)
{
    WIN32_FIND_DATAA found;
    return FindPath(path, found);
}

bool WinFolderExists(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

uint32_t WinFileSizeOnDisk(const char* path)
{
    WIN32_FIND_DATAA found;
    return FindPath(path, found) ? found.nFileSizeLow : 0;
}

} // namespace

void InstallWindowsMachine()
{
    TheMachine.PathExists = WinPathExists;
    TheMachine.FolderExists = WinFolderExists;
    TheMachine.FileSizeOnDisk = WinFileSizeOnDisk;
}
