// Showing the user a restored or found file: opened with its program, or its folder.
#include "ui/open_file.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "ui/text_helpers.h"

int OpenFileOrFolder(const char* path, bool openFile)
{
    if (!path || !*path) return 0;
    // ShellExecute's result is an HINSTANCE only for old programs' sake: values above
    // 32 mean success.
    if (openFile && INT_PTR(ShellExecuteA(nullptr, nullptr, path, nullptr, nullptr, SW_SHOW)) > 32) return 0;
    std::string folder = FolderOfPath(path);
    if (!folder.empty()) ShellExecuteA(nullptr, nullptr, folder.c_str(), nullptr, nullptr, SW_SHOW);
    return 0;
}
