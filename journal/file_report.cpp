// Parsing the file recorder's report and rewriting its entries into what the user did.
#include "journal/file_report.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "journal/action_record.h"
#include "journal/machine.h"
#include "journal/report_bytes.h"
#include "journal/text.h"

namespace {

constexpr int32_t MaxText = 259;

bool ParseEntry(ReportReader& in, FileReportEntry& e)
{
    return in.Text(e.Path, MaxText) && in.Raw(e.ProgramName, 8) && in.Text(e.ProgramPath, MaxText) &&
           in.Int32(e.InstanceId) && in.Uint16(e.Date) && in.Uint16(e.Time) && in.Int32(e.FileSize) &&
           in.Int32(e.Reserved) && in.Int32(e.ActionType) && in.Text(e.OtherPath, MaxText) && in.Raw(e.Tag, 8);
}

std::string Text(const char* field, size_t capacity)
{
    return std::string(field, FieldLength(field, capacity));
}

template <size_t N>
std::string Text(const char (&field)[N])
{
    return Text(field, N);
}

template <size_t N>
std::string Key(const char (&field)[N])
{
    return LowerCase(Text(field));
}

// Copies text into a fixed buffer, cut so that the terminating zero always fits.
template <size_t N>
void SetText(char (&field)[N], const std::string& text)
{
    size_t n = FieldLength(text.data(), text.size() < N - 1 ? text.size() : N - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

bool IsExplorer(const FileReportEntry& e)
{
    return EqualNoCase(Text(e.ProgramName), "explorer");
}

bool IsExplorerMovePair(const FileReportEntry& create, const FileReportEntry& del)
{
    if (create.ActionType != ActionCreate || del.ActionType != ActionDelete) return false;
    if (!IsExplorer(create) || !IsExplorer(del)) return false;
    std::string a = Text(create.Path), b = Text(del.Path);
    return EqualNoCase(FileNamePart(a), FileNamePart(b)) && !EqualNoCase(FolderPart(a), FolderPart(b));
}

} // namespace

std::vector<FileReportEntry> ParseFileReport(const unsigned char* bytes, size_t size)
{
    std::vector<FileReportEntry> entries;
    ReportReader in{bytes, size, 0};
    while (in.pos < size) {
        FileReportEntry e;
        std::memset(&e, 0, sizeof e);
        if (!ParseEntry(in, e)) break;
        LowerCaseInPlace(e.Path);
        LowerCaseInPlace(e.ProgramName);
        LowerCaseInPlace(e.ProgramPath);
        LowerCaseInPlace(e.OtherPath);
        LowerCaseInPlace(e.Tag);
        entries.push_back(e);
    }
    return entries;
}

std::string SerializeFileReportEntry(const FileReportEntry& e)
{
    std::string out;
    PutReportText(out, e.Path, sizeof e.Path);
    PutReportName8(out, e.ProgramName, sizeof e.ProgramName);
    PutReportText(out, e.ProgramPath, sizeof e.ProgramPath);
    PutReportInt32(out, e.InstanceId);
    PutReportUint16(out, e.Date);
    PutReportUint16(out, e.Time);
    PutReportInt32(out, e.FileSize);
    PutReportInt32(out, e.Reserved);
    PutReportInt32(out, e.ActionType);
    PutReportText(out, e.OtherPath, sizeof e.OtherPath);
    PutReportName8(out, e.Tag, sizeof e.Tag);
    return out;
}

// The first loop walks the entries once, compacting them in place as Explorer move
// pairs fold into one entry. Its lookups are answered from indexes built beforehand,
// which is exact because of what the loop can change:
// - step i changes only entry i and removes only entry i + 1, so every entry after
//   the current one is still as read, in the order read: "the first later entry with
//   this path" is the first such entry in the report as read;
// - no step changes or removes an entry with ActionType 5 (only Creates, Renames and
//   Deletes are touched), so the move-aside entries and their order are fixed;
// - the journal does not change during the passes.
// The second loop reads the entries as the first loop left them; walking backwards,
// the index holds the nearest later entry for each path before this loop touches it.
void RewriteFileReport(std::vector<FileReportEntry>& entries)
{
    const size_t count = entries.size();

    std::vector<std::string> keys(count);
    for (size_t k = 0; k < count; ++k) keys[k] = Key(entries[k].Path);

    // Size of the first later entry with the same path, as read. Any int32 can be a
    // size in a damaged-but-parsable report, so "none" lies outside that range.
    const int64_t None = INT64_MIN;
    std::vector<int64_t> laterSize(count, None);
    {
        std::unordered_map<std::string, int32_t> nearest;
        nearest.reserve(count);
        for (size_t k = count; k-- > 0;) {
            auto it = nearest.find(keys[k]);
            if (it != nearest.end()) laterSize[k] = it->second;
            nearest[keys[k]] = entries[k].FileSize;
        }
    }

    // Where each moved-aside file came from: first entry of the report, then newest
    // journal record.
    std::unordered_map<std::string, std::string> reportMovedAside;
    for (size_t k = 0; k < count; ++k)
        if (entries[k].ActionType == ActionMoveAside)
            reportMovedAside.emplace(Key(entries[k].OtherPath), Text(entries[k].Path));
    std::unordered_map<std::string, const std::string*> journalMovedAside;
    for (size_t r = ActionJournal.size(); r-- > 0;) {
        const ActionRecord& rec = ActionJournal[r];
        if (rec.ActionType == ActionMoveAside) journalMovedAside.emplace(LowerCase(rec.CopyPath), &rec.Path);
    }

    size_t out = 0;
    for (size_t k = 0; k < count; ++out) {
        if (out != k) entries[out] = entries[k];
        FileReportEntry& e = entries[out];
        const size_t read = k;
        const bool hasNext = k + 1 < count;
        k += 1;

        if (e.ActionType == ActionCreate && IsExplorer(e) && !(hasNext && IsExplorerMovePair(e, entries[read + 1])))
            e.ActionType = ActionCopy;

        if (e.ActionType == ActionRename && EqualNoCase(FileNamePart(Text(e.Path)), FileNamePart(Text(e.OtherPath))))
            e.ActionType = ActionMove;
        if (hasNext && IsExplorerMovePair(e, entries[read + 1])) {
            const FileReportEntry& del = entries[read + 1];
            e.ActionType = ActionMove;
            std::memcpy(e.OtherPath, e.Path, sizeof e.Path);
            std::memcpy(e.Path, del.Path, sizeof e.Path);
            e.FileSize = del.FileSize;
            k += 1;
        }

        if (e.ActionType == ActionDelete) {
            std::string key = Key(e.Path);
            auto inReport = reportMovedAside.find(key);
            if (inReport != reportMovedAside.end()) {
                SetText(e.Path, inReport->second);
            } else {
                auto inJournal = journalMovedAside.find(key);
                if (inJournal != journalMovedAside.end()) SetText(e.Path, *inJournal->second);
            }
        }

        if (e.ActionType == ActionCreate) {
            if (laterSize[read] != None) e.FileSize = int32_t(laterSize[read]);
            if (e.FileSize == 0) e.FileSize = int32_t(TheMachine.FileSizeOnDisk(e.Path));
        }
    }
    entries.resize(out);

    std::unordered_map<std::string, int32_t> nearest;
    nearest.reserve(out);
    laterSize.assign(out, None);
    for (size_t i = out; i-- > 0;) {
        std::string key = Key(entries[i].Path);
        auto it = nearest.find(key);
        if (it != nearest.end()) laterSize[i] = it->second;
        nearest[std::move(key)] = entries[i].FileSize;
    }
    for (size_t i = 0; i < out; ++i) {
        FileReportEntry& e = entries[i];
        if (e.ActionType != ActionCreate && e.ActionType != ActionCopy) continue;
        if (laterSize[i] != None) e.FileSize = int32_t(laterSize[i]);
        if (e.FileSize == 0) e.FileSize = int32_t(TheMachine.FileSizeOnDisk(e.Path));
    }
}
