// The journal record format: serialise and parse one record, and whole journals.
#include "journal/action_record.h"

#include <cstring>

#include "journal/report_bytes.h"

std::vector<ActionRecord> ActionJournal;

void ActionRecord::SetProgramName(const std::string& name)
{
    std::memset(ProgramName, 0, sizeof ProgramName);
    // At most 8 bytes are copied and the memset leaves the ninth byte zero, so the name always
    // ends within the array.
    std::memcpy(ProgramName, name.data(), name.size() < 8 ? name.size() : 8);
}

namespace {

void PutText(std::string& out, const std::string& text)
{
    // Each variable field is written as a length prefix followed by its bytes.
    PutReportInt32(out, static_cast<int32_t>(text.size()));
    out += text;
}

// Variable fields of any length that fits; a negative length is damage.
bool Text(ReportReader& in, std::string& out)
{
    int32_t length;
    return in.Data(out, length);
}

} // namespace

std::string SerializeRecord(const ActionRecord& r)
{
    std::string out;
    // 81 fixed bytes: the 9-byte name, four length prefixes (16), InstanceId, ActionType and
    // RecordKind (12), Date and Time (4), and ten flags (40).
    out.reserve(81 + r.ProgramPath.size() + r.Path.size() + r.NewPath.size() + r.CopyPath.size());
    out.append(r.ProgramName, 9);
    PutText(out, r.ProgramPath);
    PutReportInt32(out, r.InstanceId);
    PutReportInt32(out, r.ActionType);
    PutReportUint16(out, r.Date);
    PutReportUint16(out, r.Time);
    PutReportInt32(out, r.RecordKind);
    PutText(out, r.Path);
    PutText(out, r.NewPath);
    PutText(out, r.CopyPath);
    // These ten values must stay in the order ParseRecord reads them.
    for (int32_t v : {r.FileSize, r.Reserved, r.ValueType, r.Undone, r.IsSettingChange, r.IsApplet, r.IsExplorer,
                      r.IsBootMark, r.IsIniFile, r.IsDownload})
        PutReportInt32(out, v);
    return out;
}

bool ParseRecord(const unsigned char* bytes, size_t size, size_t& offset, ActionRecord& r)
{
    ReportReader in{bytes, size, offset};
    // Parsing into a local record leaves r and offset untouched when any field fails.
    ActionRecord rec;
    bool ok = in.Raw(rec.ProgramName, 9) && Text(in, rec.ProgramPath) && in.Int32(rec.InstanceId) &&
              in.Int32(rec.ActionType) && in.Uint16(rec.Date) && in.Uint16(rec.Time) && in.Int32(rec.RecordKind) &&
              Text(in, rec.Path) && Text(in, rec.NewPath) && Text(in, rec.CopyPath) && in.Int32(rec.FileSize) &&
              in.Int32(rec.Reserved) && in.Int32(rec.ValueType) && in.Int32(rec.Undone) &&
              in.Int32(rec.IsSettingChange) && in.Int32(rec.IsApplet) && in.Int32(rec.IsExplorer) &&
              in.Int32(rec.IsBootMark) && in.Int32(rec.IsIniFile) && in.Int32(rec.IsDownload);
    if (!ok) return false;
    rec.ProgramName[8] = 0;   // the name is used as a C string everywhere
    r = std::move(rec);
    offset = in.pos;
    return true;
}

JournalParseResult ParseJournalBytes(const unsigned char* bytes, size_t size)
{
    JournalParseResult result;
    size_t offset = 0;
    while (offset < size) {
        ActionRecord rec;
        // Parsing stops at the first record that fails; GoodBytes still marks the end of the last
        // whole record, so a damaged tail can be cut there.
        if (!ParseRecord(bytes, size, offset, rec)) {
            result.Damaged = true;
            break;
        }
        result.GoodBytes = offset;
        // Undone records are dropped here, but their bytes still count in GoodBytes.
        if (rec.Undone == 0) result.Records.push_back(std::move(rec));
    }
    return result;
}

std::string SerializeJournal(const std::vector<ActionRecord>& journal)
{
    std::string out;
    for (const ActionRecord& r : journal) out += SerializeRecord(r);
    return out;
}

const char* ActionName(int32_t code)
{
    // The two tables differ only at 4; code 5 also reads as Delete, and codes 0 and 6 as empty.
    static const char* const names[9] = {"", "Create", "Delete", "Rename", "Modify", "Delete", "", "Copy", "Move"};
    return code >= 0 && code <= 8 ? names[code] : "";
}

const char* ExplorerActionName(int32_t code)
{
    static const char* const names[9] = {"", "Create", "Delete", "Rename", "Replace", "Delete", "", "Copy", "Move"};
    return code >= 0 && code <= 8 ? names[code] : "";
}
