// Prints a recorder report or journal file read from stdin, one entry per line, for bug reports.
// Usage: reportdump file|key|journal [rewrite] < FILE   ("rewrite" applies the file report's rewrites,
// asking the real disk for sizes; the journal search sees an empty journal)
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "journal/key_report.h"
#include "journal/machine_win.h"

namespace {

// Data buffers as hex: they are binary and may hold any byte.
std::string Hex(const std::string& data)
{
    std::string out;
    char b[3];
    for (unsigned char c : data) {
        std::snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out;
}

std::string ReadStdin()
{
    _setmode(_fileno(stdin), _O_BINARY);
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, n);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: reportdump file|key|journal [rewrite] < FILE\n");
        return 2;
    }
    const std::string kind = argv[1];
    const bool rewrite = argc > 2 && std::strcmp(argv[2], "rewrite") == 0;
    const std::string bytes = ReadStdin();
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t used = 0;

    if (kind == "file") {
        std::vector<FileReportEntry> entries = ParseFileReport(b, bytes.size());
        for (const FileReportEntry& e : entries) used += SerializeFileReportEntry(e).size();
        if (rewrite) {
            InstallWindowsMachine();
            RewriteFileReport(entries);
        }
        for (const FileReportEntry& e : entries)
            std::printf("%d\t%s\t%s\t%s\t%d\t%04x %04x\t%s\t%s\t%d\n", e.ActionType, e.ProgramName, e.Path,
                        e.OtherPath, e.FileSize, e.Date, e.Time, e.ProgramPath, e.Tag, e.InstanceId);
        std::printf("%u entries\n", unsigned(entries.size()));
    } else if (kind == "key") {
        std::vector<KeyReportEntry> entries = ParseKeyReport(b, bytes.size());
        for (const KeyReportEntry& e : entries) {
            used += SerializeKeyReportEntry(e).size();
            std::printf("%d\t%s\t%s\ttype %d\told %s\tnew %s\t%04x %04x\t%s\t%d\n", e.ActionType, e.ProgramName,
                        e.KeyPath, e.ValueType, Hex(e.OldData).c_str(), Hex(e.NewData).c_str(), e.Date, e.Time,
                        e.ProgramPath, e.InstanceId);
        }
        std::printf("%u entries\n", unsigned(entries.size()));
    } else if (kind == "journal") {
        JournalParseResult parsed = ParseJournalBytes(b, bytes.size());
        for (const ActionRecord& r : parsed.Records) {
            // Setting records keep value data where file records keep paths.
            bool data = r.RecordKind == RecordSetting;
            std::printf("%d\t%d\t%s\t%s\t%s\t%s\t%d\t%04x %04x\n", r.ActionType, r.RecordKind, r.ProgramName,
                        (data ? Hex(r.Path) : r.Path).c_str(), (data ? Hex(r.NewPath) : r.NewPath).c_str(),
                        r.CopyPath.c_str(), r.FileSize, r.Date, r.Time);
        }
        used = parsed.GoodBytes;
        std::printf("%u records\n", unsigned(parsed.Records.size()));
    } else {
        std::fprintf(stderr, "unknown kind: %s\n", kind.c_str());
        return 2;
    }
    if (used < bytes.size())
        std::printf("damaged at byte %u of %u: the rest is not read\n", unsigned(used), unsigned(bytes.size()));
    return 0;
}
