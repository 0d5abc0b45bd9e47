// The RedoList, its copies in the Redo folder, and the Redo command.
#include "undo/redo.h"

#include <windows.h>

#include <cstring>

#include "journal/journal_file.h"
#include "journal/text.h"
#include "journal/undo_bin.h"
#include "settings/settings_store.h"
#include "shell/busy.h"
#include "undo/file_restore.h"

std::vector<RedoEntry> RedoList;

namespace {

std::string UndoBinPath()
{
    Settings s;
    LoadSettings(s);
    s.UndoBinPath[sizeof s.UndoBinPath - 1] = '\0';
    return s.UndoBinPath;
}

// The names the RedoList already keeps in the Redo folder.
std::vector<std::string> KeptNames()
{
    std::vector<std::string> names;
    for (const RedoEntry& e : RedoList) {
        if (!e.RedoCopyPath.empty()) names.push_back(FileNamePart(e.RedoCopyPath));
        if (!e.RedoSavedCopy.empty()) names.push_back(FileNamePart(e.RedoSavedCopy));
    }
    return names;
}

// Puts a file back at a place only when nothing is there now.
bool CopyToFreePlace(const std::string& from, const std::string& to)
{
    return !FileExists(to.c_str()) && CopyFileContents(from, to);
}

bool RedoOne(const RedoEntry& e)
{
    const ActionRecord& r = e.Record;
    switch (r.ActionType) {
    case ActionCreate:
    case ActionCopy:
        return !e.RedoCopyPath.empty() && CopyToFreePlace(e.RedoCopyPath, r.Path);
    case ActionDelete:
        // The file at Path is the user's again: it goes to the Recycle Bin, not away.
        return FileExists(r.Path.c_str()) && DeleteToRecycleBin(r.Path);
    case ActionModify:
        return !e.RebuiltPath.empty() && FileExists(e.RebuiltPath.c_str()) && DeleteToRecycleBin(e.RebuiltPath);
    case ActionRename:
        return MoveFileA(r.Path.c_str(), r.NewPath.c_str()) != 0;
    case ActionMoveAside:
        return FileExists(r.Path.c_str()) && DeleteToRecycleBin(r.Path);
    case ActionMove:
        if (SameDrive(r.Path, r.NewPath)) return MoveFileA(r.Path.c_str(), r.NewPath.c_str()) != 0;
        if (!CopyToFreePlace(r.Path, r.NewPath)) return false;
        DeleteFileA(r.Path.c_str());
        return true;
    default:
        return false;
    }
}

} // namespace

std::string RedoFolderPath()
{
    std::string bin = UndoBinPath();
    if (bin.empty()) return std::string();
    std::string folder = bin + "\\Redo";
    return folder.size() <= 259 ? folder : std::string();
}

void RememberForRedo(size_t index)
{
    if (index >= ActionJournal.size()) return;
    std::vector<std::string> taken = KeptNames();
    RedoEntry entry;
    entry.Record = ActionJournal[index];
    std::string folder = RedoFolderPath();
    if (!folder.empty()) {
        CreateDirectoryA(folder.c_str(), nullptr);
        const ActionRecord& r = entry.Record;
        if (r.ActionType == ActionCreate || r.ActionType == ActionCopy) {
            entry.RedoCopyPath = folder + "\\" + RedoKeepName(FileNamePart(r.Path), taken);
            CopyFileA(r.Path.c_str(), entry.RedoCopyPath.c_str(), FALSE);
        } else if (r.ActionType == ActionDelete || r.ActionType == ActionModify) {
            entry.RedoSavedCopy = folder + "\\" + RedoKeepName(FileNamePart(r.CopyPath), taken);
            CopyFileA(r.CopyPath.c_str(), entry.RedoSavedCopy.c_str(), FALSE);
        }
    }
    RedoList.push_back(std::move(entry));
}

void NoteRebuiltFile(const std::string& rebuiltPath)
{
    if (!RedoList.empty()) RedoList.back().RebuiltPath = rebuiltPath;
}

void ReturnToJournal(size_t position)
{
    if (position >= RedoList.size()) return;
    const RedoEntry& e = RedoList[position];
    ActionRecord record = e.Record;
    record.Undone = 0;
    if ((record.ActionType == ActionDelete || record.ActionType == ActionModify) && !e.RedoSavedCopy.empty()) {
        // The new entry needs its saved copy again. Only a copy directly in the Undo
        // Bin is the program's own to replace; any other place named there is left
        // alone when something is already there.
        bool inBin = EqualNoCase(FolderPart(record.CopyPath), UndoBinPath());
        CopyFileA(e.RedoSavedCopy.c_str(), record.CopyPath.c_str(), inBin ? FALSE : TRUE);
    }
    ActionJournal.push_back(std::move(record));
}

void RedoAll()
{
    ShowBusy("Redoing...");
    for (size_t i = 0; i < RedoList.size(); ++i)
        if (RedoOne(RedoList[i])) ReturnToJournal(i);
    ClearRedoList();
    HideBusy();
}

void ClearRedoList()
{
    std::string folder = RedoFolderPath();
    if (!folder.empty()) {
        CreateDirectoryA(folder.c_str(), nullptr);
        DeleteFolderFiles(folder.c_str());
    }
    RedoList.clear();
}
