// The refresh: merging the two reports into the journal and classifying its records.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "journal/key_report.h"

// One new record from one report entry.
ActionRecord ConvertFileEntry(const FileReportEntry& entry);
ActionRecord ConvertKeyEntry(const KeyReportEntry& entry);

// Appends both reports' entries to journal by time; on equal stamps the file entry first.
void MergeReports(std::vector<ActionRecord>& journal, const FileReportEntry* files, size_t fileCount,
                  const KeyReportEntry* keys, size_t keyCount);
// The same on ActionJournal.
void MergeReports(const FileReportEntry* files, size_t fileCount, const KeyReportEntry* keys, size_t keyCount);

// A modified system text file: whether it is one, and whether it is in INI format.
struct SystemTextFile {
    bool Is = false;
    bool IniFormat = false;
};
SystemTextFile IsSystemTextFile(const std::string& path, int actionType);

// True when name equals, ignoring case, one word of the bar-separated list.
bool IsInNameList(const std::string& list, const std::string& name);

// What the classification needs from outside the journal.
struct ClassifyInputs {
    std::string DownloadModules;   // the setting szDownloadModules
    // Is the path's extension a document extension?
    bool (*IsDocument)(const std::string& path, const void* context) = nullptr;
    const void* Context = nullptr;
};
// Works out the flags of every record of journal.
void ClassifyRecords(std::vector<ActionRecord>& journal, const ClassifyInputs& inputs);

// Windows side.

// ClassifyRecords on ActionJournal with the settings and the document-extension list.
void ClassifyJournal();
// Deletes both report files; failures are ignored.
void DeleteReports();
// The whole refresh: reports into the journal, flags, Undo Bin, journal file, views.
void RefreshJournal();
