// The file primitives on the real file system: copying, writing, making folders and
// sending files to the Recycle Bin.
#include "undo/file_restore.h"

#include <windows.h>

#include "journal/file_handle_win.h"
#include <shellapi.h>

#include <cstdint>
#include <vector>


namespace {

// The folder a path names when it is one, else the path without its last component.
std::string FolderOf(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return path;
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

bool WriteWholeFile(const std::string& path, const void* bytes, size_t count)
{
    CreateFolderPath(path);
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file.Valid()) return false;
    DWORD written = 0;
    if (count == 0) return true;
    return WriteFile(file.h, bytes, DWORD(count), &written, nullptr) && written == count;
}

bool CopyFileContents(const std::string& fromPath, const std::string& toPath)
{
    std::vector<char> data;
    {
        FileHandle from(CreateFileA(fromPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
        if (!from.Valid()) return false;
        DWORD size = GetFileSize(from.h, nullptr);
        if (size == 0 || size == INVALID_FILE_SIZE) return false;
        data.resize(size);
        if (!ReadExactly(from.h, data.data(), size)) return false;
    }
    return WriteWholeFile(toPath, data.data(), data.size());
}

void CreateFolderPath(const std::string& path)
{
    for (const std::string& folder : FoldersToCreate(FolderOf(path))) CreateDirectoryA(folder.c_str(), nullptr);
}

bool DeleteToRecycleBin(const std::string& path)
{
    if (path.empty()) return false;
    std::string from = path;
    from.append(2, '\0');   // the source list ends with two zero bytes
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO;   // 0x54
    return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}
