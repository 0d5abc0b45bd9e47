// Which saved copies the Undo Bin can lose, and which records a pruning drops.
#include "journal/undo_bin.h"

#include <unordered_set>

#include "journal/text.h"

bool IsSavedCopyName(const std::string& name)
{
    return name.size() >= 6 && EqualNoCase(name.substr(0, 6), "BACKUP");
}

namespace {

// A folder without trailing backslashes, so "d:\" and "d:" or "c:\bin\" and "c:\bin" meet.
std::string TrimmedFolder(const std::string& folder)
{
    size_t end = folder.size();
    while (end > 0 && folder[end - 1] == '\\') --end;
    return folder.substr(0, end);
}

// One spelling for a file directly in a folder, letter case folded.
std::string CopyKey(const std::string& folder, const std::string& name)
{
    return LowerCase(TrimmedFolder(folder)) + "\\" + LowerCase(name);
}

std::string CopyKey(const std::string& path)
{
    return CopyKey(FolderPart(path), FileNamePart(path));
}

} // namespace

bool IsSavedCopyInBin(const std::string& path, const std::string& binPath)
{
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos || TrimmedFolder(binPath).empty()) return false;
    std::string name = path.substr(slash + 1);
    // Windows also takes "/" as a separator and ":" opens a stream: such a name is no plain
    // entry of the bin, whatever it begins with.
    if (name.find_first_of("/:") != std::string::npos) return false;
    return IsSavedCopyName(name) && EqualNoCase(TrimmedFolder(path.substr(0, slash)), TrimmedFolder(binPath));
}

std::vector<std::string> UnneededCopies(const std::vector<ActionRecord>& journal, const std::string& binPath,
                                        const std::vector<std::string>& entryNames)
{
    std::unordered_set<std::string> named;
    for (const ActionRecord& r : journal)
        if (r.RecordKind == RecordFile && !r.CopyPath.empty()) named.insert(CopyKey(r.CopyPath));

    std::vector<std::string> unneeded;
    for (const std::string& name : entryNames) {
        if (!IsSavedCopyName(name)) continue;
        if (!named.count(CopyKey(binPath, name))) unneeded.push_back(TrimmedFolder(binPath) + "\\" + name);
    }
    return unneeded;
}

size_t OldestBootSessionEnd(const std::vector<ActionRecord>& journal)
{
    if (journal.size() < 2) return 0;
    for (size_t b = 1; b < journal.size(); ++b)
        if (journal[b].IsBootMark) return b;
    return 0;
}

std::vector<std::string> CopiesOfDroppedRecords(const std::vector<ActionRecord>& journal, size_t end,
                                                const std::string& binPath)
{
    if (end > journal.size()) end = journal.size();
    // A copy that a kept record still names (a Redo's fresh record, say) must stay.
    std::unordered_set<std::string> kept;
    for (size_t i = end; i < journal.size(); ++i)
        if (journal[i].RecordKind == RecordFile && !journal[i].CopyPath.empty())
            kept.insert(CopyKey(journal[i].CopyPath));

    std::vector<std::string> copies;
    std::unordered_set<std::string> listed;
    for (size_t i = 0; i < end; ++i) {
        const ActionRecord& r = journal[i];
        if (r.ActionType != ActionDelete && r.ActionType != ActionModify) continue;
        if (r.CopyPath.empty() || !IsSavedCopyInBin(r.CopyPath, binPath)) continue;
        std::string key = CopyKey(r.CopyPath);
        if (kept.count(key) || !listed.insert(key).second) continue;
        copies.push_back(r.CopyPath);
    }
    return copies;
}

void DropRecordsBefore(std::vector<ActionRecord>& journal, size_t end)
{
    if (end > journal.size()) end = journal.size();
    journal.erase(journal.begin(), journal.begin() + std::ptrdiff_t(end));
}
