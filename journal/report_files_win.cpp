// Where the two recorder reports live in the Undo Bin, reading them, and file sizes on disk.
#include <windows.h>

#include "journal/file_report.h"
#include "journal/journal_file.h"
#include "journal/key_report.h"
#include "settings/settings_store.h"

namespace {

// Loads the settings again on every call, so each report path follows whatever Undo Bin location
// is stored at that moment.
std::string BinReport(const char* name)
{
    Settings s;
    LoadSettings(s);
    return UndoBinFile(s, name);
}

} // namespace

std::string FileReportPath()
{
    return BinReport("filereport.000");
}

std::string KeyReportPath()
{
    return BinReport("regreport.000");
}

std::vector<FileReportEntry> ReadFileReport()
{
    std::string bytes = ReadWholeFile(FileReportPath().c_str());
    // The bytes are passed as unsigned bytes with their exact count, so a NUL byte inside the
    // report does not cut it short.
    return ParseFileReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::vector<KeyReportEntry> ReadKeyReport()
{
    std::string bytes = ReadWholeFile(KeyReportPath().c_str());
    return ParseKeyReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::vector<FileReportEntry> ProcessFileReport()
{
    std::vector<FileReportEntry> entries = ReadFileReport();
    RewriteFileReport(entries);
    return entries;
}

uint32_t SizeOnDisk(const char* path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    // A path that matches nothing gives 0, the same as an empty file.
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    // Only the low 32 bits are returned, so a 5 GB file (5,368,709,120 bytes) reports
    // 1,073,741,824; with a wildcard in path, the first match's size is used.
    return found.nFileSizeLow;
}
