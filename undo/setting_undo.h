// Taking back registry changes and INI file entries.
#pragma once
#include <cstddef>
#include <string>

// Writes the old data back (value changes) or deletes the key (key changes).
void UndoRegistryValue(size_t index);
// Writes back only the keys of the INI file that the entry's change touched.
void UndoIniEntry(size_t index);
// The INI file's text just after the entry's change (and any later changes by the
// shell or msgsrv32); found is false when there is none.
std::string FindLaterIniText(size_t index, bool& found);
