// Merging report entries into the journal and working out every record's flags.
#include "journal/refresh.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "journal/dos_stamp.h"
#include "journal/text.h"

namespace {

// Report fields are fixed-width arrays; a damaged one may lack its terminator.
template <size_t N>
std::string Field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

// A data buffer of the entry's stated length, never reading past what the entry holds.
std::string DataOfLength(const std::string& data, int32_t length)
{
    // Zero or negative lengths give no data; a length past the buffer is cut to the buffer, e.g.
    // length 10 on 4 bytes gives those 4 bytes.
    if (length <= 0) return std::string();
    return data.substr(0, size_t(length));
}

// Hashing and equality of paths ignoring letter case, without making lower-cased copies.
struct NoCaseHash {
    // Each byte is lower-cased before it is mixed in by xor and multiply, so texts that
    // NoCaseEqual calls equal always hash alike, as the set requires.
    size_t operator()(std::string_view text) const
    {
        size_t h = 14695981039346656037ull & SIZE_MAX;
        for (unsigned char c : text) h = (h ^ size_t(std::tolower(c))) * (sizeof(size_t) == 8 ? 1099511628211ull : 16777619u);
        return h;
    }
};
struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const
    {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

} // namespace

ActionRecord ConvertFileEntry(const FileReportEntry& entry)
{
    ActionRecord r;
    r.RecordKind = RecordFile;
    r.SetProgramName(Field(entry.ProgramName));
    r.InstanceId = entry.InstanceId;
    r.ActionType = entry.ActionType;
    r.Date = entry.Date;
    r.Time = entry.Time;
    r.ProgramPath = Field(entry.ProgramPath);
    r.FileSize = entry.FileSize;
    r.Reserved = entry.Reserved;
    // Creates and copies keep only Path, renames and moves put OtherPath in NewPath, a boot mark
    // takes its Path from Tag, and every other action keeps OtherPath as CopyPath.
    switch (entry.ActionType) {
    case ActionCreate:
    case ActionCopy:
        r.Path = Field(entry.Path);
        break;
    case ActionRename:
    case ActionMove:
        r.Path = Field(entry.Path);
        r.NewPath = Field(entry.OtherPath);
        break;
    case ActionBootMark:
        r.Path = Field(entry.Tag);
        break;
    default:
        r.Path = Field(entry.Path);
        r.CopyPath = Field(entry.OtherPath);
        break;
    }
    return r;
}

ActionRecord ConvertKeyEntry(const KeyReportEntry& entry)
{
    ActionRecord r;
    r.RecordKind = RecordSetting;
    r.SetProgramName(Field(entry.ProgramName));
    r.InstanceId = entry.InstanceId;
    r.ActionType = entry.ActionType;
    r.Date = entry.Date;
    r.Time = entry.Time;
    r.ValueType = entry.ValueType;
    r.ProgramPath = Field(entry.ProgramPath);
    r.KeyPath() = Field(entry.KeyPath);
    // The lengths always describe the buffers the record really holds, so the setting
    // undo never reads past them.
    r.OldData() = DataOfLength(entry.OldData, entry.OldLength);
    r.OldLength() = int32_t(r.OldData().size());
    r.NewData() = DataOfLength(entry.NewData, entry.NewLength);
    r.NewLength() = int32_t(r.NewData().size());
    return r;
}

void MergeReports(std::vector<ActionRecord>& journal, const FileReportEntry* files, size_t fileCount,
                  const KeyReportEntry* keys, size_t keyCount)
{
    // Reserved once for every entry so the appends do not reallocate.
    journal.reserve(journal.size() + fileCount + keyCount);
    size_t i = 0, j = 0;
    // A two-way merge that expects each report already in time order; a key entry goes first only
    // when the file stamp is strictly later, so file stamps 1 and 3 with key stamp 2 give file 1,
    // key 2, file 3. Records already in the journal are not reordered.
    while (i < fileCount && j < keyCount) {
        if (CompareStamps(files[i].Date, files[i].Time, keys[j].Date, keys[j].Time) > 0)
            journal.push_back(ConvertKeyEntry(keys[j++]));
        else
            journal.push_back(ConvertFileEntry(files[i++]));
    }
    // Once one report runs out, the rest of the other is appended in its own order.
    for (; i < fileCount; ++i) journal.push_back(ConvertFileEntry(files[i]));
    for (; j < keyCount; ++j) journal.push_back(ConvertKeyEntry(keys[j]));
}

void MergeReports(const FileReportEntry* files, size_t fileCount, const KeyReportEntry* keys, size_t keyCount)
{
    MergeReports(ActionJournal, files, fileCount, keys, keyCount);
}

SystemTextFile IsSystemTextFile(const std::string& path, int actionType)
{
    SystemTextFile result;
    // Only modifications count; any other action returns both flags false.
    if (actionType != ActionModify) return result;
    // A path needs a backslash and a dot somewhere to be considered, e.g. "c:\windows\win.ini"
    // goes on to the extension test.
    if (path.find('\\') == std::string::npos || path.find('.') == std::string::npos) return result;
    std::string extension = ExtensionPart(path);
    std::string name = FileNamePart(path);
    if (EqualNoCase(extension, "ini") || EqualNoCase(name, "msdos.sys")) {
        result.Is = true;
        result.IniFormat = true;
    } else if (EqualNoCase(name, "config.sys") || EqualNoCase(name, "autoexec.bat")) {
        result.Is = true;
    }
    return result;
}

bool IsInNameList(const std::string& list, const std::string& name)
{
    if (list.empty() || name.empty()) return false;
    std::string upperName = UpperCase(name);
    std::string upperList = UpperCase(list);
    size_t start = 0;
    // The bound start <= size lets the last word be checked; empty words between bars are skipped,
    // and a word must match the whole name, so "a||B" matches "b" but not "bb".
    while (start <= upperList.size()) {
        size_t bar = upperList.find('|', start);
        if (bar == std::string::npos) bar = upperList.size();
        if (bar > start && upperList.compare(start, bar - start, upperName) == 0) return true;
        start = bar + 1;
    }
    return false;
}

void ClassifyRecords(std::vector<ActionRecord>& journal, const ClassifyInputs& inputs)
{
    // The download modules as a set, so each record is one look-up.
    std::unordered_set<std::string> downloadModules;
    {
        // Split like IsInNameList and upper-cased, so each record's program needs one upper-cased
        // lookup.
        std::string upperList = UpperCase(inputs.DownloadModules);
        size_t start = 0;
        while (start <= upperList.size()) {
            size_t bar = upperList.find('|', start);
            if (bar == std::string::npos) bar = upperList.size();
            if (bar > start) downloadModules.insert(upperList.substr(start, bar - start));
            start = bar + 1;
        }
    }

    for (ActionRecord& r : journal) {
        std::string program(r.ProgramName, strnlen(r.ProgramName, sizeof r.ProgramName));
        bool isCpl = EqualNoCase(program, "CPL");
        bool isFile = r.RecordKind == RecordFile;
        r.IsApplet = isCpl ? 1 : 0;
        r.IsExplorer = LowerCase(program).find("explorer") != std::string::npos ? 1 : 0;
        r.IsBootMark = r.ActionType == ActionBootMark ? 1 : 0;

        SystemTextFile system = IsSystemTextFile(r.Path, r.ActionType);
        // Counts how many reasons apply, so IsSettingChange ranges from 0 to 4; without an
        // IsDocument callback every file record counts as a non-document.
        int setting = 0;
        if (r.RecordKind == RecordSetting) ++setting;
        if (isFile && system.Is) ++setting;
        if (isFile && !(inputs.IsDocument && inputs.IsDocument(r.Path, inputs.Context))) ++setting;
        if (isCpl) ++setting;
        r.IsSettingChange = setting;

        // A download is a created file whose program name is one of the listed modules.
        r.IsDownload = isFile && r.ActionType == ActionCreate && !program.empty() &&
                               downloadModules.count(UpperCase(program))
                           ? 1
                           : 0;
        // Only ever set here, never cleared, so a record keeps an earlier 1.
        if (system.Is && system.IniFormat) r.IsIniFile = 1;
    }

    // A move-aside delete whose moved file was deleted by a later record can no longer be
    // taken back. One backward pass collects the paths deleted after each record.
    // The set views the records' own paths, which this pass does not change.
    std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> deletedLater;
    // Walking backwards, the set holds only the deletes at later indexes when record i is checked,
    // since each delete is added after its own check.
    for (size_t i = journal.size(); i-- > 0;) {
        ActionRecord& r = journal[i];
        // Undone rises by one on each call that finds a match, stopping at INT32_MAX so it cannot
        // overflow.
        if (r.ActionType == ActionMoveAside && !deletedLater.empty() && deletedLater.count(r.Path) &&
            r.Undone < INT32_MAX)
            ++r.Undone;
        if (r.ActionType == ActionDelete) deletedLater.insert(r.Path);
    }
}
