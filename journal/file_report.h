// The file recorder's report filereport.000: entries, reading, and the rewriting passes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FileReportEntry {
    char Path[260];
    char ProgramName[9];
    char ProgramPath[260];
    int32_t InstanceId;
    uint16_t Date;
    uint16_t Time;
    int32_t FileSize;
    int32_t Reserved;
    int32_t ActionType;
    char OtherPath[260];
    char Tag[9];
};

// "<UndoBinPath>\filereport.000" (Win32 layer).
std::string FileReportPath();

// Parses report bytes: entries up to the first damaged one, lower-cased.
std::vector<FileReportEntry> ParseFileReport(const unsigned char* bytes, size_t size);
// The bytes of one entry as the recorder writes it (used by the recorder stand-in and tests).
std::string SerializeFileReportEntry(const FileReportEntry& entry);

// The four rewrites (Explorer copies, moves and move pairs, deletes of moved-aside
// files, sizes of creations) over entries read from one report. The journal search of
// the move-aside pass and SizeOnDisk reach the journal and the machine through
// ActionJournal and TheMachine.
void RewriteFileReport(std::vector<FileReportEntry>& entries);

// Win32 layer: ReadWholeFile of FileReportPath, then ParseFileReport.
std::vector<FileReportEntry> ReadFileReport();
// ReadFileReport followed by RewriteFileReport.
std::vector<FileReportEntry> ProcessFileReport();
// Low 32 bits of the file's size by a directory search; 0 when nothing is found.
uint32_t SizeOnDisk(const char* path);
