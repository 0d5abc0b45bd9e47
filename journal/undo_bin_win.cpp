// The Undo Bin on disk: directory searches, deleting copies and keeping the bin in size.
#include "journal/undo_bin.h"

#include <windows.h>

#include <cstring>

#include "settings/settings_store.h"

namespace {

std::string CurrentBinPath()
{
    Settings s;
    LoadSettings(s);
    return std::string(s.UndoBinPath, strnlen(s.UndoBinPath, sizeof s.UndoBinPath));
}

// Calls visit(found) for every entry a search for "folder\*.*" finds, in the order found.
template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit)
{
    if (folder.empty()) return;
    std::string pattern = folder + "\\*.*";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        visit(found);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool IsDotEntry(const char* name)
{
    return !std::strcmp(name, ".") || !std::strcmp(name, "..");
}

// The bin's size without wrapping, for the comparison with UndoBinSize: a bin grown past
// 4 GB must not look small and escape pruning.
unsigned long long FolderBytesWide(const std::string& folder)
{
    unsigned long long total = 0;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAA& found) {
        total += (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    });
    return total;
}

bool DropOldestBootSessionIn(const std::string& binPath)
{
    size_t end = OldestBootSessionEnd(ActionJournal);
    if (end == 0) return false;
    for (const std::string& copy : CopiesOfDroppedRecords(ActionJournal, end, binPath)) DeleteFileA(copy.c_str());
    DropRecordsBefore(ActionJournal, end);
    return true;
}

} // namespace

void SweepUndoBin()
{
    std::string bin = CurrentBinPath();
    std::vector<std::string> names;
    ForEachEntry(bin, [&](const WIN32_FIND_DATAA& found) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    });
    for (const std::string& path : UnneededCopies(ActionJournal, bin, names)) DeleteFileA(path.c_str());
}

bool DropOldestBootSession()
{
    return DropOldestBootSessionIn(CurrentBinPath());
}

void EmptyUndoBin()
{
    std::string bin = CurrentBinPath();
    while (DropOldestBootSessionIn(bin)) {
    }
}

void MaintainUndoBin()
{
    SweepUndoBin();
    Settings s;
    LoadSettings(s);
    std::string bin(s.UndoBinPath, strnlen(s.UndoBinPath, sizeof s.UndoBinPath));
    unsigned long long size = FolderBytesWide(bin);
    while (size > s.UndoBinSize) {
        if (!DropOldestBootSessionIn(bin)) break;
        size = FolderBytesWide(bin);
    }
}

void DeleteFolderFiles(const char* folder)
{
    std::string base = folder ? folder : "";
    // Names first, deletes after: the search is not disturbed by its own deletions.
    std::vector<std::string> names;
    ForEachEntry(base, [&](const WIN32_FIND_DATAA& found) {
        if (!IsDotEntry(found.cFileName)) names.push_back(found.cFileName);
    });
    for (const std::string& name : names) DeleteFileA((base + "\\" + name).c_str());
}

uint32_t FolderFileBytes(const char* folder)
{
    uint32_t total = 0;
    ForEachEntry(folder ? folder : "", [&](const WIN32_FIND_DATAA& found) { total += found.nFileSizeLow; });
    return total;
}
