// Texts and sizes of the quick-undo menu, computed from plain records so they can be
// tested without the views or a window.
#pragma once
#include <string>

#include "journal/action_record.h"

// Menu item texts live in 260-byte buffers: at most this many bytes of text.
constexpr size_t MenuTextLimit = 259;
// The command id ranges leave room for ten entries per submenu.
constexpr int MenuEntryLimit = 10;

// How many of a list's newest entries the submenu shows. A stored UndoMenuSize below 1
// counts as 1 and one above 10 as 10, so an odd registry value can never reach the
// ids of the next range.
int MenuEntryCount(int listCount, int undoMenuSize);

// A text longer than the menu buffer is cut and ends in "..." so it stays readable.
std::string FitMenuText(std::string text);

// The label of a file group given its first (oldest) record and its size.
std::string FileGroupLabel(const ActionRecord& first, int count);
// The Redo item's label given the first remembered record and the number remembered.
std::string RedoLabel(const ActionRecord& first, int count);
