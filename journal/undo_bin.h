// The Undo Bin: removing saved copies no record needs and forgetting old boot sessions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "journal/action_record.h"

// Does the entry name begin with "BACKUP", ignoring case (a saved copy's name)?
bool IsSavedCopyName(const std::string& name);
// Does path name a saved copy lying directly in the bin: folder part equal to binPath and
// a name that begins with "BACKUP", letters compared ignoring case?
bool IsSavedCopyInBin(const std::string& path, const std::string& binPath);

// Of the entry names found directly in the bin, the full paths of the saved copies that
// no file record of journal names in its CopyPath, in the order found.
std::vector<std::string> UnneededCopies(const std::vector<ActionRecord>& journal, const std::string& binPath,
                                        const std::vector<std::string>& entryNames);

// The index of the first boot mark after record 0, or 0 when there is none (or fewer
// than two records): the records below it are the oldest boot session.
size_t OldestBootSessionEnd(const std::vector<ActionRecord>& journal);
// The saved copies to delete when the records below end are dropped: CopyPaths of their
// Deletes and Modifies that lie in the bin and that no kept file record still names.
std::vector<std::string> CopiesOfDroppedRecords(const std::vector<ActionRecord>& journal, size_t end,
                                                const std::string& binPath);
// Removes the records below end; the others keep their order and move down.
void DropRecordsBefore(std::vector<ActionRecord>& journal, size_t end);

// Windows side.

// Sweep, then drop boot sessions while the bin is larger than UndoBinSize.
void MaintainUndoBin();
// Deletes the bin's saved copies that no file record names.
void SweepUndoBin();
// Forgets the records before the second boot session's boot mark, deleting their copies;
// true when it dropped something.
bool DropOldestBootSession();
// Drops boot sessions until only the current one is left.
void EmptyUndoBin();
// DeleteFile on every entry directly in folder; failures are ignored.
void DeleteFolderFiles(const char* folder);
// Sum of the low 32 bits of the sizes of the entries directly in folder, wrapping at 2^32.
uint32_t FolderFileBytes(const char* folder);
