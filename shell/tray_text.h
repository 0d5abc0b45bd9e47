// The item texts of the quick-undo menu, read from the views and the RedoList.
#pragma once
#include <string>

// CapitalizeName of ProgramList entry i's Name.
std::string ProgramItemText(int programIndex);
// The label of FileList entry i, from its first (oldest) record.
std::string FileItemText(int groupIndex);
// "Redo ..." for the RedoList; empty when the RedoList is empty.
std::string RedoItemText();
