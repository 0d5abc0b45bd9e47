// Showing the user a restored or found file: opened with its program, or its folder.
#include "ui/open_file.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "ui/text_helpers.h"

namespace {

intptr_t ShellExecuteOpen(const char* path)
{
    // The result is an HINSTANCE only for old programs' sake: above 32 means success.
    return reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, nullptr, path, nullptr, nullptr, SW_SHOW));
}

} // namespace

intptr_t (*ShellOpenPath)(const char* path) = ShellExecuteOpen;

int OpenFileOrFolder(const char* path, bool openFile)
{
    if (!path || !*path) return 0;
    if (openFile && ShellOpenPath(path) > 32) return 0;
    std::string folder = FolderOfPath(std::string(path));
    if (!folder.empty()) ShellOpenPath(folder.c_str());
    return 0;
}
