// The refresh on the machine: recorders, report files, settings, Undo Bin and journal file.
#include "journal/refresh.h"

#include <windows.h>

#include <cstring>

#include "journal/journal_file.h"
#include "journal/recorders.h"
#include "journal/undo_bin.h"
#include "journal/views.h"
#include "settings/document_extensions.h"
#include "settings/settings_store.h"

namespace {

bool IsDocumentPath(const std::string& path, const void* context)
{
    return PathHasDocumentExtension(*static_cast<const DocumentExtensionSet*>(context), path);
}

} // namespace

void ClassifyJournal()
{
    Settings s;
    LoadSettings(s);
    ClassifyInputs inputs;
    inputs.DownloadModules.assign(s.szDownloadModules, strnlen(s.szDownloadModules, sizeof s.szDownloadModules));
    // Built (or rebuilt when empty) once here rather than per record: an empty list
    // would otherwise walk the registry again for every record.
    inputs.Context = &CurrentDocumentExtensions(0);
    inputs.IsDocument = IsDocumentPath;
    ClassifyRecords(ActionJournal, inputs);
}

void DeleteReports()
{
    DeleteFileA(FileReportPath().c_str());
    DeleteFileA(KeyReportPath().c_str());
}

void RefreshJournal()
{
    ReleaseViews();
    StopRecording();
    {
        std::vector<FileReportEntry> files = ProcessFileReport();
        std::vector<KeyReportEntry> keys = ReadKeyReport();
        MergeReports(files.data(), files.size(), keys.data(), keys.size());
    }
    ClassifyJournal();
    MaintainUndoBin();
    // Saved before the reports go: stopped in between, the next refresh merges them again
    // rather than losing them.
    SaveJournal();
    DeleteReports();
    StartRecording(0);
    BuildViews();
}
