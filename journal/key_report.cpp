// Parsing the registry recorder's report: names lower-cased, value data kept byte for byte.
#include "journal/key_report.h"

#include <cstring>

#include "journal/report_bytes.h"
#include "journal/text.h"

namespace {

// Fields are read in the order the recorder writes them; the 8-byte name leaves the ninth byte at
// zero from ClearEntry, and the text limits 511 and 259 are one less than their buffers, so each
// text keeps its terminator.
bool ParseEntry(ReportReader& in, KeyReportEntry& e)
{
    return in.Raw(e.ProgramName, 8) && in.Int32(e.InstanceId) && in.Int32(e.ActionType) && in.Int32(e.ValueType) &&
           in.Int32(e.Reserved) && in.Uint16(e.Date) && in.Uint16(e.Time) && in.Data(e.OldData, e.OldLength) &&
           in.Data(e.NewData, e.NewLength) && in.Text(e.KeyPath, 511) && in.Text(e.ProgramPath, 259);
}

// Zeroes every field, so whatever a read does not fill stays zero and every text stays terminated.
void ClearEntry(KeyReportEntry& e)
{
    std::memset(e.ProgramName, 0, sizeof e.ProgramName);
    std::memset(e.ProgramPath, 0, sizeof e.ProgramPath);
    std::memset(e.KeyPath, 0, sizeof e.KeyPath);
    e.InstanceId = e.ActionType = e.OldLength = e.NewLength = e.ValueType = e.Reserved = 0;
    e.Date = e.Time = 0;
    e.OldData.clear();
    e.NewData.clear();
}

} // namespace

std::vector<KeyReportEntry> ParseKeyReport(const unsigned char* bytes, size_t size)
{
    std::vector<KeyReportEntry> entries;
    ReportReader in{bytes, size, 0};
    // A truncated or damaged entry ends the parse; it and everything after it are dropped, while
    // the whole entries before it are kept.
    while (in.pos < size) {
        KeyReportEntry e;
        ClearEntry(e);
        if (!ParseEntry(in, e)) break;
        LowerCaseInPlace(e.ProgramName);
        LowerCaseInPlace(e.ProgramPath);
        LowerCaseInPlace(e.KeyPath);
        // Moved into the vector so the data buffers are not copied.
        entries.push_back(std::move(e));
    }
    return entries;
}

// The buffers are what is written; their lengths stand in for OldLength and NewLength,
// so the written entry is always one that reads back whole.
std::string SerializeKeyReportEntry(const KeyReportEntry& e)
{
    std::string out;
    PutReportName8(out, e.ProgramName, sizeof e.ProgramName);
    PutReportInt32(out, e.InstanceId);
    PutReportInt32(out, e.ActionType);
    PutReportInt32(out, e.ValueType);
    PutReportInt32(out, e.Reserved);
    PutReportUint16(out, e.Date);
    PutReportUint16(out, e.Time);
    PutReportInt32(out, int32_t(e.OldData.size()));
    out += e.OldData;
    PutReportInt32(out, int32_t(e.NewData.size()));
    out += e.NewData;
    // PutReportText caps both texts at capacity - 1, within the 511 and 259 the reader accepts.
    PutReportText(out, e.KeyPath, sizeof e.KeyPath);
    PutReportText(out, e.ProgramPath, sizeof e.ProgramPath);
    return out;
}
