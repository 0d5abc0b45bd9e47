// Merging reports into the journal, classifying its records, and the document-extension list.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>

#include "journal/dos_stamp.h"
#include "journal/refresh.h"
#include "journal/text.h"
#include "settings/document_extensions.h"

namespace {

// Zeroing the whole entry and copying at most size minus one leaves every text field terminated.
// The fixed InstanceId, size, Reserved and tag let the conversion tests check that each one is
// carried over.
FileReportEntry FileEntry(int type, const char* path, uint16_t date, uint16_t time, const char* other = "",
                          const char* program = "notepad")
{
    FileReportEntry e;
    std::memset(&e, 0, sizeof e);
    std::strncpy(e.Path, path, sizeof e.Path - 1);
    std::strncpy(e.ProgramName, program, sizeof e.ProgramName - 1);
    std::strcpy(e.ProgramPath, "c:\\windows\\notepad.exe");
    e.InstanceId = 42;
    e.Date = date;
    e.Time = time;
    e.FileSize = 1000;
    e.Reserved = 77;
    e.ActionType = type;
    std::strncpy(e.OtherPath, other, sizeof e.OtherPath - 1);
    std::strcpy(e.Tag, "boot0001");
    return e;
}

// The data lengths match the data here, 4 old bytes and 5 new ones, with the embedded zeros kept
// by the explicit string lengths.
KeyReportEntry KeyEntry(const char* key, uint16_t date, uint16_t time)
{
    KeyReportEntry e;
    std::memset(e.ProgramName, 0, sizeof e.ProgramName);
    std::memset(e.ProgramPath, 0, sizeof e.ProgramPath);
    std::memset(e.KeyPath, 0, sizeof e.KeyPath);
    std::strcpy(e.ProgramName, "regedit");
    std::strcpy(e.ProgramPath, "c:\\windows\\regedit.exe");
    std::strncpy(e.KeyPath, key, sizeof e.KeyPath - 1);
    e.InstanceId = 9;
    e.ActionType = ActionValueChange10;
    e.OldData = std::string("\x01\x00\x00\x00", 4);
    e.OldLength = 4;
    e.NewData = std::string("\x02\x00\x00\x00\x00", 5);
    e.NewLength = 5;
    e.ValueType = 4;
    e.Reserved = 0;
    e.Date = date;
    e.Time = time;
    return e;
}

// The two days are consecutive, so an entry on Day2 sorts after any time on Day1.
const uint16_t Day1 = EncodeDate(2001, 6, 1);
const uint16_t Day2 = EncodeDate(2001, 6, 2);

// Reduces a journal to one text per record, the path for files and the key path otherwise, so
// tests can compare the merged order.
std::vector<std::string> Paths(const std::vector<ActionRecord>& journal)
{
    std::vector<std::string> paths;
    for (const ActionRecord& r : journal) paths.push_back(r.RecordKind == RecordFile ? r.Path : r.KeyPath());
    return paths;
}

// A DOS time keeps seconds in 2-second steps, so 10:00:01 encodes like 10:00:00. Both a.txt and
// b.txt therefore tie with k1, and file entries win the tie. k2 at 23:59:58 on Day1 still goes
// before c.txt on Day2, and the record already in the journal stays first.
TEST(MergeReports, FileEntryGoesFirstOnEqualStampsAndKeysSlotInByTime)
{
    std::vector<FileReportEntry> files = {FileEntry(1, "c:\\a.txt", Day1, EncodeTime(10, 0, 0)),
                                          FileEntry(1, "c:\\b.txt", Day1, EncodeTime(10, 0, 1)),  // same 2 s step
                                          FileEntry(1, "c:\\c.txt", Day2, EncodeTime(0, 0, 0))};
    std::vector<KeyReportEntry> keys = {KeyEntry("hklm\\k1", Day1, EncodeTime(10, 0, 0)),
                                        KeyEntry("hklm\\k2", Day1, EncodeTime(23, 59, 58))};
    std::vector<ActionRecord> journal(1);
    journal[0].RecordKind = RecordFile;
    journal[0].Path = "old";
    MergeReports(journal, files.data(), files.size(), keys.data(), keys.size());
    EXPECT_EQ(Paths(journal),
              (std::vector<std::string>{"old", "c:\\a.txt", "c:\\b.txt", "hklm\\k1", "hklm\\k2", "c:\\c.txt"}));
}

// Merging compares only the heads of the two reports. k1 is earlier than b.txt, so it goes first,
// and the file report is then appended as given, a.txt after b.txt.
TEST(MergeReports, KeyEntryBeforeEveryFileEntryComesFirst)
{
    std::vector<FileReportEntry> files = {FileEntry(1, "c:\\b.txt", Day2, EncodeTime(9, 0, 0)),
                                          FileEntry(1, "c:\\a.txt", Day1, EncodeTime(9, 0, 0))};  // out of order
    std::vector<KeyReportEntry> keys = {KeyEntry("hklm\\k1", Day1, EncodeTime(8, 0, 0))};
    std::vector<ActionRecord> journal;
    MergeReports(journal, files.data(), files.size(), keys.data(), keys.size());
    // The reports are taken as they come: nothing re-sorts the file entries.
    EXPECT_EQ(Paths(journal), (std::vector<std::string>{"hklm\\k1", "c:\\b.txt", "c:\\a.txt"}));
}

// With one report absent, the other is appended in its own order, unsorted; with both absent, the
// journal is left as it was.
TEST(MergeReports, OneReportMissingAppendsTheOtherInOrder)
{
    std::vector<FileReportEntry> files = {FileEntry(1, "c:\\b.txt", Day2, 0), FileEntry(1, "c:\\a.txt", Day1, 0)};
    std::vector<KeyReportEntry> keys = {KeyEntry("k2", Day2, 0), KeyEntry("k1", Day1, 0)};
    std::vector<ActionRecord> journal;
    MergeReports(journal, files.data(), files.size(), nullptr, 0);
    EXPECT_EQ(Paths(journal), (std::vector<std::string>{"c:\\b.txt", "c:\\a.txt"}));
    journal.clear();
    MergeReports(journal, nullptr, 0, keys.data(), keys.size());
    EXPECT_EQ(Paths(journal), (std::vector<std::string>{"k2", "k1"}));
    journal.clear();
    MergeReports(journal, nullptr, 0, nullptr, 0);
    EXPECT_TRUE(journal.empty());
}

// OtherPath goes to NewPath for types 3 and 8, to CopyPath for types 2, 4, 5 and 9, and nowhere
// for types 1 and 7. For type 6, Path becomes the entry's Tag. Every flag and ValueType start at
// zero.
TEST(ConvertFileEntry, BuffersDependOnTheActionType)
{
    struct Case {
        int type;
        const char* path;
        const char* newPath;
        const char* copyPath;
    } cases[] = {
        {1, "c:\\p.txt", "", ""},
        {7, "c:\\p.txt", "", ""},
        {3, "c:\\p.txt", "c:\\other", ""},
        {8, "c:\\p.txt", "c:\\other", ""},
        {6, "boot0001", "", ""},
        {2, "c:\\p.txt", "", "c:\\other"},
        {4, "c:\\p.txt", "", "c:\\other"},
        {5, "c:\\p.txt", "", "c:\\other"},
        {9, "c:\\p.txt", "", "c:\\other"},
    };
    for (const Case& c : cases) {
        ActionRecord r = ConvertFileEntry(FileEntry(c.type, "c:\\p.txt", Day1, 100, "c:\\other", "winword"));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(r.RecordKind, RecordFile);
        EXPECT_EQ(r.ActionType, c.type);
        EXPECT_STREQ(r.ProgramName, "winword");
        // ProgramPath is copied as given, even though it does not match the program name.
        EXPECT_EQ(r.ProgramPath, "c:\\windows\\notepad.exe");
        EXPECT_EQ(r.InstanceId, 42);
        EXPECT_EQ(r.Date, Day1);
        EXPECT_EQ(r.Time, 100);
        EXPECT_EQ(r.FileSize, 1000);
        EXPECT_EQ(r.Reserved, 77);
        EXPECT_EQ(r.Path, c.path);
        EXPECT_EQ(r.NewPath, c.newPath);
        EXPECT_EQ(r.CopyPath, c.copyPath);
        EXPECT_EQ(r.ValueType, 0);
        EXPECT_EQ(r.Undone + r.IsSettingChange + r.IsApplet + r.IsExplorer + r.IsBootMark + r.IsIniFile +
                      r.IsDownload,
                  0);
    }
}

TEST(ConvertFileEntry, UnterminatedFieldsStayWithinTheirWidth)
{
    // Type 4 is used so that OtherPath lands in CopyPath. The filled fields carry no terminator,
    // and the conversion reads 260 bytes of each path and 8 of the program name, as the
    // expectations show.
    FileReportEntry e = FileEntry(4, "", Day1, 0);
    std::memset(e.Path, 'p', sizeof e.Path);
    std::memset(e.ProgramName, 'n', sizeof e.ProgramName);
    std::memset(e.OtherPath, 'o', sizeof e.OtherPath);
    ActionRecord r = ConvertFileEntry(e);
    EXPECT_EQ(r.Path, std::string(260, 'p'));
    EXPECT_EQ(r.CopyPath, std::string(260, 'o'));
    EXPECT_STREQ(r.ProgramName, "nnnnnnnn");
}

TEST(ConvertKeyEntry, CopiesBinaryDataWithItsLengths)
{
    ActionRecord r = ConvertKeyEntry(KeyEntry("hkcu\\software\\x\\v", Day1, 5));
    EXPECT_EQ(r.RecordKind, RecordSetting);
    EXPECT_EQ(r.ActionType, ActionValueChange10);
    EXPECT_STREQ(r.ProgramName, "regedit");
    EXPECT_EQ(r.ProgramPath, "c:\\windows\\regedit.exe");
    EXPECT_EQ(r.KeyPath(), "hkcu\\software\\x\\v");
    EXPECT_EQ(r.OldData(), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(r.OldLength(), 4);
    EXPECT_EQ(r.NewData(), std::string("\x02\x00\x00\x00\x00", 5));
    EXPECT_EQ(r.NewLength(), 5);
    EXPECT_EQ(r.ValueType, 4);
    EXPECT_EQ(r.InstanceId, 9);
    EXPECT_EQ(r.Time, 5);

    // A length that disagrees with the data never makes the record claim bytes it lacks.
    KeyReportEntry bad = KeyEntry("k", Day1, 0);
    // OldLength 4000 over 4 bytes ends up as 4. NewLength -3 ends up as 0 with the 5 new bytes
    // dropped, so the length stays between zero and the data size.
    bad.OldLength = 4000;
    bad.NewLength = -3;
    ActionRecord b = ConvertKeyEntry(bad);
    EXPECT_EQ(b.OldLength(), 4);
    EXPECT_EQ(b.OldData().size(), 4u);
    EXPECT_EQ(b.NewLength(), 0);
    EXPECT_TRUE(b.NewData().empty());
}

// The table shows that only type 4 makes a system text file, that letter case is ignored, that a
// name with no directory part is refused, and that ".ini" counts only as the extension of the last
// part. Of the fixed names, only msdos.sys and win.ini are INI format.
TEST(IsSystemTextFile, TableOfPaths)
{
    struct Case {
        const char* path;
        int type;
        bool is;
        bool ini;
    } cases[] = {
        {"c:\\msdos.sys", 4, true, true},      {"c:\\MSDOS.SYS", 4, true, true},
        {"c:\\windows\\win.ini", 4, true, true}, {"c:\\config.sys", 4, true, false},
        {"c:\\autoexec.bat", 4, true, false},  {"c:\\windows\\win.ini", 1, false, false},
        {"c:\\msdos.sys", 2, false, false},    {"msdos.sys", 4, false, false},
        {"c:\\windows\\inifile", 4, false, false}, {"c:\\dir.ini\\file", 4, false, false},
        {"c:\\notes.txt", 4, false, false},    {"", 4, false, false},
    };
    for (const Case& c : cases) {
        SystemTextFile s = IsSystemTextFile(c.path, c.type);
        EXPECT_EQ(s.Is, c.is) << c.path << " " << c.type;
        EXPECT_EQ(s.IniFormat, c.ini) << c.path << " " << c.type;
    }
}

// Words are separated by bars and compared whole, without case. Empty words are skipped, so an
// empty name never matches, even in a list of empty words.
TEST(IsInNameList, WordsIgnoringCase)
{
    EXPECT_TRUE(IsInNameList("IEXPLORE|NETSCAPE|FTP", "netscape"));
    EXPECT_TRUE(IsInNameList("iexplore||ftp|", "FTP"));
    EXPECT_FALSE(IsInNameList("IEXPLORE|NETSCAPE", "netsc"));
    EXPECT_FALSE(IsInNameList("IEXPLORE|NETSCAPE", "iexplore|netscape"));
    EXPECT_FALSE(IsInNameList("", "ftp"));
    EXPECT_FALSE(IsInNameList("FTP", ""));
    EXPECT_FALSE(IsInNameList("||", ""));
}

// Documents: txt and doc.
bool TestDocument(const std::string& path, const void*)
{
    std::string ext = LowerCase(ExtensionPart(path));
    // A path with no dot anywhere is never a document, whatever ExtensionPart returns.
    return path.find('.') != std::string::npos && (ext == "txt" || ext == "doc");
}

ClassifyInputs TestInputs()
{
    // Context keeps its default; TestDocument ignores it.
    ClassifyInputs in;
    in.DownloadModules = "IEXPLORE|NETSCAPE|FTP";
    in.IsDocument = TestDocument;
    return in;
}

ActionRecord FileRecord(const char* program, int type, const char* path, const char* copy = "")
{
    ActionRecord r;
    r.SetProgramName(program);
    r.RecordKind = RecordFile;
    r.ActionType = type;
    r.Path = path;
    r.CopyPath = copy;
    return r;
}

TEST(ClassifyRecords, FlagsOfEachKindOfRecord)
{
    ActionRecord setting;
    setting.SetProgramName("regedit");
    setting.RecordKind = RecordSetting;
    setting.ActionType = ActionValueChange11;
    setting.KeyPath() = "hklm\\software\\x";

    // A type 4 write to app.ini counts as an INI-format system text file as well as a
    // non-document, hence 2, and a boot mark counts once, from the non-document rule.
    struct Case {
        ActionRecord record;
        int settingChange, applet, explorer, bootMark, ini, download;
    } cases[] = {
        {FileRecord("notepad", 4, "c:\\notes.txt"), 0, 0, 0, 0, 0, 0},
        {FileRecord("edit", 4, "c:\\msdos.sys"), 2, 0, 0, 0, 1, 0},          // system text + no document
        {FileRecord("edit", 4, "c:\\config.sys"), 2, 0, 0, 0, 0, 0},
        {FileRecord("setup", 1, "c:\\windows\\app.ini"), 1, 0, 0, 0, 0, 0},  // a Create is no system text file
        {FileRecord("setup", 4, "c:\\windows\\app.ini"), 2, 0, 0, 0, 1, 0},
        {FileRecord("notepad", 4, "c:\\readme"), 1, 0, 0, 0, 0, 0},         // no extension
        {FileRecord("cpl", 4, "c:\\notes.txt"), 1, 1, 0, 0, 0, 0},
        {FileRecord("cpl", 4, "c:\\win.ini"), 3, 1, 0, 0, 1, 0},
        {FileRecord("explorer", 7, "c:\\copy.doc"), 0, 0, 1, 0, 0, 0},
        {FileRecord("EXPLORER", 1, "c:\\x.doc"), 0, 0, 1, 0, 0, 0},
        {FileRecord("", 6, "boot0001"), 1, 0, 0, 1, 0, 0},
        {FileRecord("Netscape", 1, "c:\\dl\\file.txt"), 0, 0, 0, 0, 0, 1},   // any letter case
        {FileRecord("netscape", 4, "c:\\dl\\file.txt"), 0, 0, 0, 0, 0, 0},   // a Modify is no download
        {FileRecord("netsc", 1, "c:\\dl\\file.txt"), 0, 0, 0, 0, 0, 0},
        {setting, 1, 0, 0, 0, 0, 0},
    };
    std::vector<ActionRecord> journal;
    // All records go through one call, because a record's Undone can depend on later records.
    for (const Case& c : cases) journal.push_back(c.record);
    ClassifyRecords(journal, TestInputs());
    for (size_t i = 0; i < journal.size(); ++i) {
        const ActionRecord& r = journal[i];
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(r.ProgramName) + " " + r.Path);
        EXPECT_EQ(r.IsSettingChange, c.settingChange);
        EXPECT_EQ(r.IsApplet, c.applet);
        EXPECT_EQ(r.IsExplorer, c.explorer);
        EXPECT_EQ(r.IsBootMark, c.bootMark);
        EXPECT_EQ(r.IsIniFile, c.ini);
        EXPECT_EQ(r.IsDownload, c.download);
        EXPECT_EQ(r.Undone, 0);
    }
}

// Each flag is worked out from scratch except IsIniFile, which classification only ever sets, as
// ClassifyLiterally shows.
TEST(ClassifyRecords, FlagsAreWorkedOutAgainButIniStays)
{
    std::vector<ActionRecord> journal = {FileRecord("notepad", 4, "c:\\notes.txt")};
    journal[0].IsApplet = journal[0].IsDownload = journal[0].IsSettingChange = 5;
    journal[0].IsIniFile = 1;
    ClassifyRecords(journal, TestInputs());
    EXPECT_EQ(journal[0].IsApplet, 0);
    EXPECT_EQ(journal[0].IsDownload, 0);
    EXPECT_EQ(journal[0].IsSettingChange, 0);
    EXPECT_EQ(journal[0].IsIniFile, 1);
}

// A type 5 record gains one Undone per pass when a later type 2 record deletes the same path,
// ignoring case. Record 4 has no such record after it, and the deleting records themselves stay at
// 0.
TEST(ClassifyRecords, ClassifyingTwiceOnlyGrowsUndoneOfAMovedAsideFileDeletedLater)
{
    std::vector<ActionRecord> journal = {
        FileRecord("winword", 5, "c:\\docs\\a.doc", "c:\\docs\\~a.tmp"),
        FileRecord("winword", 5, "c:\\docs\\b.doc", "c:\\docs\\~b.tmp"),
        FileRecord("explorer", 2, "C:\\DOCS\\A.DOC", "c:\\bin\\backup1"),
        FileRecord("winword", 2, "c:\\docs\\b.doc", "c:\\bin\\backup2"),
        FileRecord("winword", 5, "c:\\docs\\b.doc", "c:\\docs\\~c.tmp"),  // nothing deletes it later
        FileRecord("edit", 4, "c:\\config.sys", "c:\\bin\\backup3"),
    };
    ClassifyRecords(journal, TestInputs());
    std::vector<ActionRecord> once = journal;
    EXPECT_EQ(once[0].Undone, 1);
    EXPECT_EQ(once[1].Undone, 1);
    EXPECT_EQ(once[4].Undone, 0);
    ClassifyRecords(journal, TestInputs());
    for (size_t i = 0; i < journal.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(journal[i].IsSettingChange, once[i].IsSettingChange);
        EXPECT_EQ(journal[i].IsExplorer, once[i].IsExplorer);
        EXPECT_EQ(journal[i].IsIniFile, once[i].IsIniFile);
        EXPECT_EQ(journal[i].IsDownload, once[i].IsDownload);
    }
    EXPECT_EQ(journal[0].Undone, 2);
    EXPECT_EQ(journal[1].Undone, 2);
    EXPECT_EQ(journal[2].Undone, 0);
    EXPECT_EQ(journal[4].Undone, 0);

    journal[0].Undone = INT_MAX;   // stays nonzero rather than wrapping
    ClassifyRecords(journal, TestInputs());
    EXPECT_EQ(journal[0].Undone, INT_MAX);
}

// The classification exactly as the steps read: each record on its own, and for a
// move-aside delete a search of every later record.
void ClassifyLiterally(std::vector<ActionRecord>& journal, const ClassifyInputs& in)
{
    for (size_t i = 0; i < journal.size(); ++i) {
        ActionRecord& r = journal[i];
        std::string program = r.ProgramName;
        r.IsApplet = EqualNoCase(program, "CPL");
        r.IsExplorer = LowerCase(program).find("explorer") != std::string::npos;
        r.IsBootMark = r.ActionType == 6;
        bool file = r.RecordKind == 1;
        // The four terms are each 0 or 1, and a record cannot be both a setting and a file, so the
        // sum is at most 3.
        r.IsSettingChange = (r.RecordKind == 2) + (file && IsSystemTextFile(r.Path, r.ActionType).Is) +
                            (file && !in.IsDocument(r.Path, in.Context)) + EqualNoCase(program, "CPL");
        r.IsDownload = file && r.ActionType == 1 && IsInNameList(in.DownloadModules, program);
        SystemTextFile s = IsSystemTextFile(r.Path, r.ActionType);
        // IsIniFile is only ever set here, never cleared, so a preset 1 survives.
        if (s.Is && s.IniFormat) r.IsIniFile = 1;
        // The search stops at the first later delete of the same path, so each pass adds at most
        // one.
        if (r.ActionType == 5)
            for (size_t j = i + 1; j < journal.size(); ++j)
                if (journal[j].ActionType == 2 && EqualNoCase(journal[j].Path, r.Path)) {
                    ++r.Undone;
                    break;
                }
    }
}

// A seeded mt19937 gives the same journal for the same seed. The pools mix letter cases, system
// files, paths without an extension and the boot tag. Types 10 and 13 make setting records, and
// some records start with Undone or IsIniFile already set.
std::vector<ActionRecord> GeneratedJournal(unsigned seed, size_t count)
{
    std::mt19937 rng(seed);
    const char* programs[] = {"notepad", "CPL", "cpl", "explorer", "Explorer", "iexplore", "NETSCAPE", "ftp",
                              "winword", "regedit", ""};
    const char* paths[] = {"c:\\a.txt", "C:\\A.TXT", "c:\\b.doc", "c:\\msdos.sys", "c:\\config.sys",
                           "c:\\autoexec.bat", "c:\\windows\\win.ini", "c:\\readme", "c:\\dir.txt\\x",
                           "boot0001", "", "c:\\x.ini"};
    const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 13};
    std::vector<ActionRecord> journal;
    for (size_t i = 0; i < count; ++i) {
        ActionRecord r;
        r.SetProgramName(programs[rng() % 11]);
        r.ActionType = types[rng() % 10];
        r.RecordKind = r.ActionType >= 10 ? RecordSetting : RecordFile;
        r.Path = paths[rng() % 12];
        r.Undone = rng() % 4 == 0 ? int(rng() % 3) : 0;
        r.IsIniFile = rng() % 7 == 0;
        journal.push_back(r);
    }
    return journal;
}

// Forty seeds give journals of 33 to 540 records. Two rounds check that repeated classification,
// with its growing Undone and sticky IsIniFile, stays in step, compared byte for byte through
// SerializeJournal.
TEST(ClassifyRecords, MatchesTheLiteralStepsOnGeneratedJournals)
{
    ClassifyInputs in = TestInputs();
    // The empty word and the mixed case in the list exercise IsInNameList's skipping and case
    // rules.
    in.DownloadModules = "IEXPLORE||netscape|FTP";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::vector<ActionRecord> fast = GeneratedJournal(seed, 20 + seed * 13);
        std::vector<ActionRecord> literal = fast;
        for (int round = 0; round < 2; ++round) {
            ClassifyRecords(fast, in);
            ClassifyLiterally(literal, in);
            ASSERT_EQ(SerializeJournal(fast), SerializeJournal(literal)) << "seed " << seed << " round " << round;
        }
    }
}

TEST(DocumentExtensionList, BlanksRemovedTypesAndAppendsAddedOnesInUpperCase)
{
    // The second and third lists both blank matching registered types, ignoring case and keeping
    // their positions, and the fourth is appended in upper case. So exe, htm and Doc become empty
    // while html stays.
    std::vector<std::string> list =
        ComposeDocumentExtensionList({"txt", "exe", "htm", "html", "Doc"}, "EXE|DLL", "htm|doc", "xyz|Abc");
    EXPECT_EQ(list, (std::vector<std::string>{"txt", "", "", "html", "", "XYZ", "ABC"}));

    DocumentExtensionSet set;
    FillDocumentExtensionSet(set, list);
    // Blank places are counted as entries too.
    EXPECT_EQ(set.Entries, 7u);
    struct Case {
        const char* path;
        bool document;
    } cases[] = {{"c:\\notes.TXT", true}, {"c:\\page.html", true}, {"c:\\page.htm", false},
                 {"c:\\prog.exe", false}, {"c:\\a.b.xyz", true},   {"c:\\x.abc", true},
                 {"c:\\readme", false},   {"", false},             {"c:\\trailingdot.", false},
                 {"c:\\dir.txt\\x", false}};
    // Lookup ignores case and matches the whole last extension. page.htm fails though html is
    // listed, a.b.xyz matches on xyz, and a trailing dot or a dot in a folder name gives no
    // extension.
    for (const Case& c : cases) EXPECT_EQ(PathHasDocumentExtension(set, c.path), c.document) << c.path;
}

TEST(DocumentExtensionList, HoldsAtMostOneThousandEntriesAndKeepsTheUsersAdditions)
{
    std::vector<std::string> registered;
    for (int i = 0; i < 1200; ++i) registered.push_back("e" + std::to_string(i));
    // 1200 registered types plus 2 additions exceed the cap. The registered ones are cut to 998
    // (e0 blanked, up to e997), and the additions fill places 998 and 999.
    std::vector<std::string> list = ComposeDocumentExtensionList(registered, "", "e0", "mine|ours");
    ASSERT_EQ(list.size(), MaxDocumentExtensions);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[997], "e997");
    EXPECT_EQ(list[998], "MINE");
    EXPECT_EQ(list[999], "OURS");
}

TEST(DocumentExtensionList, BarListItemsSkipEmptyWords)
{
    // Empty words before, between or after bars are dropped.
    EXPECT_EQ(BarListItems("a||b|"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(BarListItems("").empty());
    EXPECT_TRUE(BarListItems("|").empty());
}

} // namespace
