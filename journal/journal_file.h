// The journal file actionlist.000 in the Undo Bin, and the file routines the readers share.
#pragma once
#include <cstddef>
#include <string>

// "<UndoBinPath>\actionlist.000", read from the settings at each call.
std::string JournalFilePath();
// Builds ActionJournal from the journal file. A damaged tail keeps the whole records
// before it and the damaged file is kept beside it as actionlist.bad.
void LoadJournal();
// Writes the whole journal: to a temporary file in the Undo Bin first, which then
// replaces the journal, so an interrupted save leaves the old journal whole.
void SaveJournal();

// The whole file, or an empty string (nothing read). A file that exists but cannot be
// opened shows "Unable to open data file." titled "Error!".
std::string ReadWholeFile(const char* path);
// True when a directory search finds anything under path.
bool FileExists(const char* path);

// Called after each chunk that SaveJournal writes to its temporary file; tests use it
// to stop the process in the middle of a save.
extern void (*JournalSaveChunkHook)();
