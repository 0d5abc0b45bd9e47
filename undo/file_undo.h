// Taking back one journal entry: files by action type, settings and INI entries.
#pragma once
#include <cstddef>
#include <string>

// What the last UndoAction left: the rebuilt ".undo" name (Delete, Modify), the
// file's restored place (Rename, move-aside, Move), else empty.
extern std::string UndoResult;

// Marks the entry undone and takes it back; returns UndoResult.
std::string UndoAction(size_t index);
// The file side of UndoAction; shows "Undo Error" when the undo did not succeed.
std::string UndoFileAction(size_t index);

// The busy text for a file entry: "Undoing <file name>...".
std::string UndoingText(const std::string& path);
