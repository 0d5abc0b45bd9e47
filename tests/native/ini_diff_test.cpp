// INI text comparison, line splitting, registry key strings and the later-text search.
#include <gtest/gtest.h>

#include <random>

#include "journal/text.h"
#include "undo/ini_diff.h"

namespace {

using Lines = std::vector<std::string>;

// The cases show that a lone CR or a CRLF ends a line and a lone LF stays inside it. Blank lines
// between text are dropped, but a trailing CRLF leaves one empty last line. A NUL ends the whole
// text: in the last case, "c" and "d" are lost.
TEST(SplitLines, CarriageReturnsEndLines)
{
    struct Case {
        std::string text;
        Lines expected;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\rb", {"a", "b"}},
        {"a\r\r\n\r\nb", {"a", "b"}},
        {"a\nb\r\nc", {"a\nb", "c"}},
        {"a\r\n\nb", {"a", "\nb"}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.expected) << c.text;
}

// The CRLF after the last line makes SplitLines add an empty line, which the diff ignores as a
// non-key line.
std::string Text(const Lines& lines)
{
    std::string t;
    for (const std::string& l : lines) t += l + "\r\n";
    return t;
}

// Operation 22 marks a key line from before that is gone, and 20 marks one found only after. A
// changed value therefore shows up as one of each.
std::string Show(const std::vector<IniChange>& changes)
{
    std::string s;
    for (const IniChange& c : changes)
        s += std::to_string(c.Operation) + ":" + c.Section + "/" + c.Key + "=" + c.Value + ";";
    return s;
}

// Lines are compared whole and without regard to case. Keys before any header, lines without '=',
// and comments are never reported. Only the first after section whose header matches is compared,
// so the second [s] in the last case is ignored.
TEST(DiffIniTexts, FindsTheTouchedKeys)
{
    struct Case {
        const char* name;
        Lines before, after;
        const char* expected;
    } cases[] = {
        {"changed value", {"[s]", "a=A", "k=1"}, {"[s]", "a=A", "k=2"}, "22:s/k=1;20:s/k=2;"},
        {"added key", {"[s]", "a=A"}, {"[s]", "a=A", "n=new"}, "20:s/n=new;"},
        {"removed key", {"[s]", "a=A", "gone=x"}, {"[s]", "a=A"}, "22:s/gone=x;"},
        {"removed section", {"[s]", "a=A", "[old]", "x=1", "y=2"}, {"[s]", "a=A"}, "22:old/x=1;22:old/y=2;"},
        {"added section", {"[s]", "a=A"}, {"[s]", "a=A", "[New]", "p=1", "q=2"}, "20:New/p=1;20:New/q=2;"},
        {"case only", {"[Sec]", "Key=Val"}, {"[SEC]", "KEY=VAL"}, ""},
        {"comments and empty lines", {"[s]", "a=A", ";old comment"}, {"[s]", ";new comment", "", "a=A"}, ""},
        {"value keeps further =", {"[s]", "cmd=a=b=c"}, {"[s]"}, "22:s/cmd=a=b=c;"},
        {"lines before the first header", {"x=1", "[s]"}, {"x=2", "[s]"}, ""},
        {"line without =", {"[s]", "bare"}, {"[s]", "other"}, ""},
        {"first matching after header", {"[s]", "a=1"}, {"[s]", "a=1", "[s]", "a=2"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(DiffIniTexts(Text(c.before), Text(c.after))), c.expected) << c.name;
}

// The comparison exactly as written down, line by line against every line: the
// oracle for the hashed version.
std::vector<IniChange> LiteralDiff(const std::string& before, const std::string& after)
{
    Lines b = SplitLines(before), a = SplitLines(after);
    // The end is the next line that starts with '[', or the line count; empty lines are checked
    // first so l[e][0] is never read on them.
    auto sectionEnd = [](const Lines& l, size_t h) {
        size_t e = h + 1;
        while (e < l.size() && (l[e].empty() || l[e][0] != '[')) ++e;
        return e;
    };
    // A key line is non-empty, is not a comment and contains '='. So "=v" counts, with an empty
    // key.
    auto keyLine = [](const std::string& l) { return !l.empty() && l[0] != ';' && l.find('=') != std::string::npos; };
    auto change = [](const std::string& header, const std::string& line, int op) {
        IniChange c;
        // The first and last characters are dropped without checking for ']'. A header shorter
        // than two characters, such as "[", gives an empty section name.
        c.Section = header.size() >= 2 ? header.substr(1, header.size() - 2) : "";
        c.Key = line.substr(0, line.find('='));
        c.Value = line.substr(line.find('=') + 1);
        c.Operation = op;
        return c;
    };
    // Searches the half-open range [from, to) for the whole line, ignoring case.
    auto contains = [](const Lines& l, size_t from, size_t to, const std::string& line) {
        for (size_t i = from; i < to; ++i)
            if (EqualNoCase(l[i], line)) return true;
        return false;
    };
    std::vector<IniChange> out;
    // Every before header is visited, duplicates included. Each is compared with the first after
    // header that matches it, ignoring case.
    for (size_t h = 0; h < b.size(); ++h) {
        if (b[h].empty() || b[h][0] != '[') continue;
        size_t be = sectionEnd(b, h);
        size_t match = a.size();
        for (size_t k = 0; k < a.size(); ++k)
            if (!a[k].empty() && a[k][0] == '[' && EqualNoCase(a[k], b[h])) {
                match = k;
                break;
            }
        // A section with no matching header after reports every one of its key lines as removed.
        if (match == a.size()) {
            for (size_t i = h + 1; i < be; ++i)
                if (keyLine(b[i])) out.push_back(change(b[h], b[i], 22));
            continue;
        }
        size_t ae = sectionEnd(a, match);
        // Within matched sections a key line counts as kept only if the identical line, ignoring
        // case, is on the other side. A changed value is therefore a removal plus an addition.
        for (size_t i = h + 1; i < be; ++i)
            if (keyLine(b[i]) && !contains(a, match + 1, ae, b[i])) out.push_back(change(b[h], b[i], 22));
        for (size_t i = match + 1; i < ae; ++i)
            if (keyLine(a[i]) && !contains(b, h + 1, be, a[i])) out.push_back(change(a[match], a[i], 20));
    }
    // The second pass adds every key line of each after section whose header appears nowhere
    // before. A repeated new header reports each of its copies.
    for (size_t h = 0; h < a.size(); ++h) {
        if (a[h].empty() || a[h][0] != '[') continue;
        bool inBefore = false;
        for (const std::string& l : b)
            if (!l.empty() && l[0] == '[' && EqualNoCase(l, a[h])) inBefore = true;
        if (inBefore) continue;
        for (size_t i = h + 1; i < sectionEnd(a, h); ++i)
            if (keyLine(a[i])) out.push_back(change(a[h], a[i], 20));
    }
    return out;
}

// Up to 13 lines are drawn from pieces chosen to cover case variants, repeated keys, extra '=',
// comments, blank and bare lines, empty keys or values, and a lone "[". About one line end in five
// is a lone CR.
std::string RandomIni(std::mt19937& rng)
{
    static const char* pieces[] = {"[A]", "[a]", "[B]", "[C]", "k=1", "K=1", "k=2", "x=y=z", ";c", "", "bare", "m=",
                                   "=v", "[", "n=3"};
    std::string t;
    int lines = int(rng() % 14);
    for (int i = 0; i < lines; ++i) {
        t += pieces[rng() % (sizeof pieces / sizeof *pieces)];
        t += (rng() % 5 == 0) ? "\r" : "\r\n";
    }
    return t;
}

TEST(DiffIniTexts, MatchesTheLiteralComparisonOnGeneratedFiles)
{
    // The fixed seed makes every round reproducible, and ASSERT stops at the first mismatch with
    // both texts shown.
    std::mt19937 rng(20261215);
    for (int round = 0; round < 20000; ++round) {
        std::string before = RandomIni(rng), after = RandomIni(rng);
        ASSERT_EQ(Show(DiffIniTexts(before, after)), Show(LiteralDiff(before, after)))
            << "before:\n" << before << "\nafter:\n" << after;
    }
}

TEST(DiffIniTexts, LongLinesAndNamesAreKeptWhole)
{
    // Nothing is cut to a fixed width: a cut value would be written back wrong.
    std::string longValue(3000, 'v');
    std::string longSection(400, 's');
    std::string longKey(300, 'k');
    // Diffing against an empty text reports the single key as removed, so the change must carry
    // all 400, 300 and 3000 characters.
    auto changes = DiffIniTexts(Text({"[" + longSection + "]", longKey + "=" + longValue}), Text({}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Section, longSection);
    EXPECT_EQ(changes[0].Key, longKey);
    EXPECT_EQ(changes[0].Value, longValue);
    // Line splitting has no width limit either: a 5000-character line comes back whole.
    EXPECT_EQ(SplitLines(std::string(5000, 'x') + "\r\n")[0].size(), 5000u);
}

// The hive prefix is matched without regard to case. The part after the last backslash is the
// value name and the middle part is the key. An unknown prefix gives HiveNone but is still split.
// A trailing backslash leaves the value empty, and a bare hive leaves both key and value empty.
TEST(SplitKeyPath, HiveKeyAndValue)
{
    struct Case {
        const char* text;
        RegistryHive hive;
        const char* key;
        const char* value;
    } cases[] = {
        {"hkcu\\software\\acme\\colour", HiveCurrentUser, "software\\acme", "colour"},
        {"HKU\\.default\\x\\v", HiveUsers, ".default\\x", "v"},
        {"hKu\\s\\v", HiveUsers, "s", "v"},
        {"hkcr\\.txt\\", HiveClassesRoot, ".txt", ""},
        {"hklm\\v", HiveLocalMachine, "", "v"},
        {"hkcc\\a\\b", HiveCurrentConfig, "a", "b"},
        {"hkdd\\a\\b", HiveDynData, "a", "b"},
        {"hkxx\\a\\b", HiveNone, "a", "b"},
        {"hkcu", HiveCurrentUser, "", ""},
        {"", HiveNone, "", ""},
    };
    for (const Case& c : cases) {
        KeyPathParts p = SplitKeyPath(c.text);
        EXPECT_EQ(p.Hive, c.hive) << c.text;
        EXPECT_EQ(p.KeyPath, c.key) << c.text;
        EXPECT_EQ(p.ValueName, c.value) << c.text;
    }
}

// Records default to a file record not flagged as explorer, with only the fields FindLaterIniEntry
// reads set.
ActionRecord IniRecord(const char* program, const char* path, int explorer = 0, int kind = RecordFile)
{
    ActionRecord r;
    r.SetProgramName(program);
    r.Path = path;
    r.IsExplorer = explorer;
    r.RecordKind = kind;
    return r;
}

// From index 0 the search passes over system.ini, the explorer-flagged record, MSGSRV32 and the
// setting record. It then matches notepad's path at 5, ignoring case. Later searches from 1 or 5
// find nothing, and an index past the end gives -1.
TEST(FindLaterIniEntry, PassesOverTheShellAndMsgsrv32)
{
    std::vector<ActionRecord> journal = {
        IniRecord("setup", "c:\\windows\\win.ini"),
        IniRecord("setup", "c:\\windows\\system.ini"),
        IniRecord("explorer", "c:\\windows\\win.ini", 1),
        IniRecord("MSGSRV32", "C:\\WINDOWS\\WIN.INI"),
        IniRecord("regedit", "c:\\windows\\win.ini", 0, RecordSetting),
        IniRecord("notepad", "C:\\Windows\\Win.ini"),
    };
    EXPECT_EQ(FindLaterIniEntry(journal, 0), 5);
    EXPECT_EQ(FindLaterIniEntry(journal, 1), -1);
    EXPECT_EQ(FindLaterIniEntry(journal, 5), -1);
    EXPECT_EQ(FindLaterIniEntry(journal, 99), -1);
}

} // namespace
