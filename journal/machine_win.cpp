// The real machine for the platform-free code: directory searches on the file system.
#include "journal/machine_win.h"

#include <windows.h>

#include "journal/file_report.h"
#include "journal/journal_file.h"

namespace {

bool WinFolderExists(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

void InstallWindowsMachine()
{
    TheMachine.PathExists = FileExists;
    TheMachine.FolderExists = WinFolderExists;
    TheMachine.FileSizeOnDisk = SizeOnDisk;
}
