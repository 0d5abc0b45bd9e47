// Comparing an INI file's text before and after a change, key line by key line.
#include "undo/ini_diff.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "journal/text.h"

// Scanning stops at the first zero byte, and a lone line feed does not split a line. For
// "a\r\n\r\nb" the blank middle line is dropped, giving {"a","b"}, while "a\r\n" gives {"a",""}.
std::vector<std::string> SplitLines(const std::string& whole)
{
    std::vector<std::string> lines;
    size_t end = whole.find('\0');
    if (end == std::string::npos) end = whole.size();
    // An empty text gives no lines at all, not one empty line.
    if (end == 0) return lines;
    size_t pos = 0;
    for (;;) {
        size_t cr = whole.find('\r', pos);
        if (cr == std::string::npos || cr >= end) break;
        if (cr > pos) lines.push_back(whole.substr(pos, cr - pos));
        pos = cr + 1;
        if (pos < end && whole[pos] == '\n') ++pos;
    }
    lines.push_back(whole.substr(pos, end - pos));
    return lines;
}

namespace {

bool IsHeader(const std::string& line) { return !line.empty() && line[0] == '['; }

// Comment and empty lines never change anything, and a line without "=" is no key:
// writing it back would add a key the file never had.
bool IsKeyLine(const std::string& line)
{
    return !line.empty() && line[0] != ';' && line.find('=') != std::string::npos;
}

struct Section {
    size_t Header;   // line index of the header
    size_t First;    // first line after it
    size_t End;      // one past its last line
};

// Each header opens a section that runs to the next header or to the end. Lines above the first
// header belong to no section and are never compared. For {"x=1","[A]","k=1","[B]"}, A is {1,2,3}
// and B is {3,4,4}.
std::vector<Section> Sections(const std::vector<std::string>& lines)
{
    std::vector<Section> sections;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsHeader(lines[i])) continue;
        if (!sections.empty()) sections.back().End = i;
        sections.push_back({i, i + 1, lines.size()});
    }
    return sections;
}

IniChange MakeChange(const std::string& header, const std::string& line, int operation)
{
    IniChange c;
    // Drops the first and last character, so "[Fonts]" gives "Fonts". Nothing is trimmed: "a = b"
    // gives Key "a " and Value " b". AddSection only passes lines that hold '='.
    c.Section = header.size() >= 2 ? header.substr(1, header.size() - 2) : std::string();
    size_t eq = line.find('=');
    c.Key = line.substr(0, eq);
    c.Value = line.substr(eq + 1);
    c.Operation = operation;
    return c;
}

// Holds every body line, comments and blanks too, lower-cased, so lines that differ only in case
// match.
std::unordered_set<std::string> FoldedLines(const std::vector<std::string>& lines, const Section& s)
{
    std::unordered_set<std::string> set;
    for (size_t i = s.First; i < s.End; ++i) set.insert(LowerCase(lines[i]));
    return set;
}

void AddSection(std::vector<IniChange>& out, const std::vector<std::string>& lines, const Section& s, int operation,
                const std::unordered_set<std::string>* except)
{
    for (size_t i = s.First; i < s.End; ++i) {
        const std::string& line = lines[i];
        if (!IsKeyLine(line)) continue;
        // A line is skipped when the same whole line, case-folded, is in the other section. A key
        // whose value changed therefore passes on both sides.
        if (except && except->count(LowerCase(line))) continue;
        out.push_back(MakeChange(lines[s.Header], line, operation));
    }
}

} // namespace

// Lines are compared through case-folded hash sets, and headers through a map from
// the folded header to its first section, so large files stay linear.
std::vector<IniChange> DiffIniTexts(const std::string& before, const std::string& after)
{
    std::vector<std::string> beforeLines = SplitLines(before);
    std::vector<std::string> afterLines = SplitLines(after);
    std::vector<Section> beforeSections = Sections(beforeLines);
    std::vector<Section> afterSections = Sections(afterLines);

    // emplace keeps the first section when a header repeats, so every before-section with that
    // header is compared with the first one.
    std::unordered_map<std::string, size_t> firstAfter;
    for (size_t i = 0; i < afterSections.size(); ++i)
        firstAfter.emplace(LowerCase(afterLines[afterSections[i].Header]), i);
    std::unordered_set<std::string> beforeHeaders;
    for (const Section& s : beforeSections) beforeHeaders.insert(LowerCase(beforeLines[s.Header]));

    std::vector<IniChange> changes;
    // Example: before "[A]\r\nk=1" and after "[A]\r\nk=2" give {A,k,1,IniWriteValue} and then
    // {A,k,2,IniBlankKey}. The old value is written back and the after line's key is blanked, in
    // that order.
    for (const Section& b : beforeSections) {
        auto found = firstAfter.find(LowerCase(beforeLines[b.Header]));
        // A section that is gone from after has all its keys written back.
        if (found == firstAfter.end()) {
            AddSection(changes, beforeLines, b, IniWriteValue, nullptr);
            continue;
        }
        const Section& a = afterSections[found->second];
        std::unordered_set<std::string> afterSet = FoldedLines(afterLines, a);
        std::unordered_set<std::string> beforeSet = FoldedLines(beforeLines, b);
        AddSection(changes, beforeLines, b, IniWriteValue, &afterSet);
        AddSection(changes, afterLines, a, IniBlankKey, &beforeSet);
    }
    // A section that is new in after has all its keys blanked.
    for (const Section& a : afterSections)
        if (!beforeHeaders.count(LowerCase(afterLines[a.Header])))
            AddSection(changes, afterLines, a, IniBlankKey, nullptr);
    return changes;
}

KeyPathParts SplitKeyPath(const std::string& keyString)
{
    static const struct {
        const char* Name;
        RegistryHive Hive;
    } hives[] = {{"HKCR", HiveClassesRoot}, {"HKCU", HiveCurrentUser},   {"HKLM", HiveLocalMachine},
                 {"HKU", HiveUsers},        {"HKCC", HiveCurrentConfig}, {"HKDD", HiveDynData}};
    KeyPathParts parts;
    size_t first = keyString.find('\\');
    std::string hive = keyString.substr(0, first);
    for (const auto& h : hives)
        if (EqualNoCase(hive, h.Name)) parts.Hive = h.Hive;
    // Without a backslash only the hive is set.
    if (first == std::string::npos) return parts;
    size_t last = keyString.rfind('\\');
    // The key path lies between the first and last backslash. "HKCU\Software\X\Name" gives
    // HiveCurrentUser, "Software\X" and "Name". "HKLM\Name" gives an empty key path, and an
    // unknown abbreviation leaves HiveNone.
    parts.KeyPath = keyString.substr(first + 1, last > first ? last - first - 1 : 0);
    parts.ValueName = keyString.substr(last + 1);
    return parts;
}

long FindLaterIniEntry(const std::vector<ActionRecord>& journal, size_t index)
{
    if (index >= journal.size()) return -1;
    const std::string& path = journal[index].Path;
    for (size_t i = index + 1; i < journal.size(); ++i) {
        const ActionRecord& r = journal[i];
        // A setting record's Path holds registry data, never a file name.
        if (r.RecordKind != RecordFile || r.IsExplorer || EqualNoCase(r.ProgramName, "msgsrv32")) continue;
        // The path compare ignores case, so C:\WIN.INI and c:\win.ini are the same file.
        if (EqualNoCase(r.Path, path)) return long(i);
    }
    return -1;
}
