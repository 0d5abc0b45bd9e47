// The journal record format: serialise and parse one record, and whole journals.
#include "journal/action_record.h"

#include <cstring>

std::vector<ActionRecord> ActionJournal;

void ActionRecord::SetProgramName(const std::string& name)
{
    std::memset(ProgramName, 0, sizeof ProgramName);
    std::memcpy(ProgramName, name.data(), name.size() < 8 ? name.size() : 8);
}

namespace {

void PutInt32(std::string& out, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    char b[4] = {char(u & 0xff), char((u >> 8) & 0xff), char((u >> 16) & 0xff), char((u >> 24) & 0xff)};
    out.append(b, 4);
}

void PutUint16(std::string& out, uint16_t v)
{
    char b[2] = {char(v & 0xff), char(v >> 8)};
    out.append(b, 2);
}

void PutText(std::string& out, const std::string& text)
{
    PutInt32(out, static_cast<int32_t>(text.size()));
    out += text;
}

struct Reader {
    const unsigned char* bytes;
    size_t size;
    size_t pos;

    bool Take(size_t n) const { return pos <= size && n <= size - pos; }
    bool Int32(int32_t& v)
    {
        if (!Take(4)) return false;
        uint32_t u = uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 | uint32_t(bytes[pos + 2]) << 16 |
                     uint32_t(bytes[pos + 3]) << 24;
        v = static_cast<int32_t>(u);
        pos += 4;
        return true;
    }
    bool Uint16(uint16_t& v)
    {
        if (!Take(2)) return false;
        v = uint16_t(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return true;
    }
    bool Raw(void* dst, size_t n)
    {
        if (!Take(n)) return false;
        std::memcpy(dst, bytes + pos, n);
        pos += n;
        return true;
    }
    // A negative length is as damaged as one that runs past the end.
    bool Text(std::string& out)
    {
        int32_t len;
        if (!Int32(len) || len < 0 || !Take(size_t(len))) return false;
        out.assign(reinterpret_cast<const char*>(bytes + pos), size_t(len));
        pos += size_t(len);
        return true;
    }
};

} // namespace

std::string SerializeRecord(const ActionRecord& r)
{
    std::string out;
    out.reserve(81 + r.ProgramPath.size() + r.Path.size() + r.NewPath.size() + r.CopyPath.size());
    out.append(r.ProgramName, 9);
    PutText(out, r.ProgramPath);
    PutInt32(out, r.InstanceId);
    PutInt32(out, r.ActionType);
    PutUint16(out, r.Date);
    PutUint16(out, r.Time);
    PutInt32(out, r.RecordKind);
    PutText(out, r.Path);
    PutText(out, r.NewPath);
    PutText(out, r.CopyPath);
    for (int32_t v : {r.FileSize, r.Reserved, r.ValueType, r.Undone, r.IsSettingChange, r.IsApplet, r.IsExplorer,
                      r.IsBootMark, r.IsIniFile, r.IsDownload})
        PutInt32(out, v);
    return out;
}

bool ParseRecord(const unsigned char* bytes, size_t size, size_t& offset, ActionRecord& r)
{
    Reader in{bytes, size, offset};
    ActionRecord rec;
    bool ok = in.Raw(rec.ProgramName, 9) && in.Text(rec.ProgramPath) && in.Int32(rec.InstanceId) &&
              in.Int32(rec.ActionType) && in.Uint16(rec.Date) && in.Uint16(rec.Time) && in.Int32(rec.RecordKind) &&
              in.Text(rec.Path) && in.Text(rec.NewPath) && in.Text(rec.CopyPath) && in.Int32(rec.FileSize) &&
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
        if (!ParseRecord(bytes, size, offset, rec)) {
            result.Damaged = true;
            break;
        }
        result.GoodBytes = offset;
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
    static const char* const names[9] = {"", "Create", "Delete", "Rename", "Modify", "Delete", "", "Copy", "Move"};
    return code >= 0 && code <= 8 ? names[code] : "";
}

const char* ExplorerActionName(int32_t code)
{
    static const char* const names[9] = {"", "Create", "Delete", "Rename", "Replace", "Delete", "", "Copy", "Move"};
    return code >= 0 && code <= 8 ? names[code] : "";
}
