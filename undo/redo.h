// Redo of the last undo command: what each undone file action needs to be done again.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "journal/action_record.h"

struct RedoEntry {
    ActionRecord Record;          // as it was when its file undo began (Undone set)
    std::string RedoCopyPath;     // Create, Copy: the file's copy in the Redo folder
    std::string RedoSavedCopy;    // Delete, Modify: the saved copy's copy in the Redo folder
    std::string RebuiltPath;      // Modify: the ".undo" file its undo rebuilt
};

// First entry remembered first; emptied only as a whole.
extern std::vector<RedoEntry> RedoList;

// "<UndoBinPath>\Redo"; "" when no Undo Bin is set, so nothing lands at a drive's root.
std::string RedoFolderPath();
// Copies the journal entry into the RedoList and keeps what its undo destroys.
void RememberForRedo(size_t index);
// Tells the entry remembered last the name its undo rebuilt the file under.
void NoteRebuiltFile(const std::string& rebuiltPath);
// Does every remembered action again; those that succeed return to the journal.
void RedoAll();
// Appends the entry at position to the journal as a fresh, not-undone record.
void ReturnToJournal(size_t position);
// Empties the RedoList and the Redo folder.
void ClearRedoList();

// A name for a file kept in the Redo folder that no name in taken uses (ignoring
// case): the file's own name, else "stem (2).ext", "stem (3).ext", ...
std::string RedoKeepName(const std::string& fileName, const std::vector<std::string>& taken);
