// Loading and saving the journal file, and reading whole data files.
#include "journal/journal_file.h"

#include <windows.h>

#include "journal/file_handle_win.h"

#include "journal/action_record.h"
#include "settings/settings_store.h"

// Null unless a test sets it; SaveJournal calls it after every chunk, whether or not that chunk's
// write succeeded.
void (*JournalSaveChunkHook)() = nullptr;

namespace {

// Loads the settings afresh on each call, so a changed Undo Bin path takes effect at the next
// lookup.
std::string BinFile(const char* name)
{
    Settings s;
    LoadSettings(s);
    return UndoBinFile(s, name);
}

} // namespace

std::string JournalFilePath()
{
    return BinFile("actionlist.000");
}

std::string ReadWholeFile(const char* path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return std::string();
    FindClose(search);
    // Only the low 32 bits of the size found by the search are used; a zero-length file reads as
    // empty, the same as a missing one.
    DWORD size = found.nFileSizeLow;
    if (size == 0) return std::string();

    FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.Valid()) {
        MessageBoxA(nullptr, "Unable to open data file.", "Error!", MB_OK);
        return std::string();
    }
    std::string data(size, '\0');
    DWORD read = 0;
    // A failed or short read gives an empty string rather than partial data, so callers see it as
    // nothing read.
    if (!ReadFile(file.h, &data[0], size, &read, nullptr) || read != size) return std::string();
    return data;
}

bool FileExists(const char* path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

void LoadJournal()
{
    // Cleared first, so a missing, empty or unreadable file leaves an empty journal.
    ActionJournal.clear();
    std::string path = JournalFilePath();
    std::string data = ReadWholeFile(path.c_str());
    if (data.empty()) return;
    JournalParseResult parsed =
        ParseJournalBytes(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    if (parsed.Damaged) {
        // Keep what could not be read for whoever wants to look at it; the next
        // save writes only the whole records.
        std::string bad = BinFile("actionlist.bad");
        CopyFileA(path.c_str(), bad.c_str(), FALSE);
    }
    ActionJournal = std::move(parsed.Records);
}

void SaveJournal()
{
    std::string path = JournalFilePath();
    std::string temp = BinFile("actionlist.tmp");
    std::string bytes = SerializeJournal(ActionJournal);
    bool written = false;
    {
        FileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
        if (!file.Valid()) return;
        // Writes in 64 KiB pieces so the hook can run between them; an empty journal skips the
        // loop and still replaces the file with an empty one.
        const size_t chunk = 64 * 1024;
        written = true;
        for (size_t pos = 0; pos < bytes.size() && written; pos += chunk) {
            DWORD n = DWORD(bytes.size() - pos < chunk ? bytes.size() - pos : chunk);
            DWORD done = 0;
            written = WriteFile(file.h, bytes.data() + pos, n, &done, nullptr) && done == n;
            if (JournalSaveChunkHook) JournalSaveChunkHook();
        }
        // Flushed before the rename, so the journal is only replaced after the data was handed to
        // the disk.
        written = written && FlushFileBuffers(file.h);
    }
    // On any failure the temporary file is removed and the existing journal is left as it was.
    if (!written || !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        DeleteFileA(temp.c_str());
}
