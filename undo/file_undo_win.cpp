// Taking back one journal entry on the real machine.
#include "undo/file_undo.h"

#include <windows.h>

#include "journal/action_record.h"
#include "journal/journal_file.h"
#include "shell/busy.h"
#include "undo/file_restore.h"
#include "undo/redo.h"
#include "undo/setting_undo.h"

std::string UndoResult;

namespace {

// Copies a file back to a place and removes it from where it was, but only when that
// place is free: an undo never writes over a file that is there now.
bool CopyBackAndDelete(const std::string& from, const std::string& to)
{
    if (FileExists(to.c_str())) return false;
    if (!CopyFileContents(from, to)) return false;
    DeleteFileA(from.c_str());
    return true;
}

} // namespace

std::string UndoFileAction(size_t index)
{
    std::string result;
    if (index >= ActionJournal.size()) return result;
    RememberForRedo(index);
    // A copy: RememberForRedo may grow other arrays, and the record must not change
    // under the undo.
    const ActionRecord r = ActionJournal[index];
    bool ok = false;
    switch (r.ActionType) {
    case ActionCreate:
    case ActionCopy:
        ok = FileExists(r.Path.c_str()) && DeleteToRecycleBin(r.Path);
        break;
    case ActionDelete:
    case ActionModify:
        result = RestoreSavedCopy(r.CopyPath, r.Path, ok);
        NoteRebuiltFile(result);
        break;
    case ActionRename:
        ok = MoveFileA(r.NewPath.c_str(), r.Path.c_str()) != 0;
        result = r.Path;
        break;
    case ActionMoveAside:
        ok = CopyBackAndDelete(r.CopyPath, r.Path);
        result = r.Path;
        break;
    case ActionMove:
        if (SameDrive(r.Path, r.NewPath))
            ok = MoveFileA(r.NewPath.c_str(), r.Path.c_str()) != 0;
        else
            ok = CopyBackAndDelete(r.NewPath, r.Path);
        result = r.Path;
        break;
    default:
        break;
    }
    if (!ok)
        MessageBoxA(nullptr,
                    "Unable to Undo the file. This happens when the file has been changed after the action the Undo "
                    "was attempted on.",
                    "Undo Error", MB_ICONWARNING | MB_OK);
    return result;
}

std::string UndoAction(size_t index)
{
    UndoResult.clear();
    if (index >= ActionJournal.size()) return UndoResult;
    ActionRecord& r = ActionJournal[index];
    r.Undone = 1;
    if (r.IsIniFile) {
        UndoIniEntry(index);
    } else if (r.RecordKind == RecordSetting) {
        UndoRegistryValue(index);
    } else {
        ShowBusy(UndoingText(r.Path).c_str());
        UndoResult = UndoFileAction(index);
    }
    HideBusy();
    return UndoResult;
}
