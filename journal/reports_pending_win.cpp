// Placeholder for the two report readers until they land: no report is read, so none is merged.
#include "journal/file_report.h"
#include "journal/key_report.h"

#include "settings/settings_store.h"

std::string FileReportPath()
{
    Settings s;
    LoadSettings(s);
    return UndoBinFile(s, "filereport.000");
}

std::string KeyReportPath()
{
    Settings s;
    LoadSettings(s);
    return UndoBinFile(s, "regreport.000");
}

std::vector<FileReportEntry> ProcessFileReport()
{
    return {};
}

std::vector<KeyReportEntry> ReadKeyReport()
{
    return {};
}
