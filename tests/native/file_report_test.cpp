// The file report: its byte layout, damaged entries, lower-casing and the four rewrites.
#include <gtest/gtest.h>

#include <cstring>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "report_fakes.h"

namespace {

std::vector<FileReportEntry> Parse(const std::string& bytes)
{
    return ParseFileReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Bytes(const std::vector<FileReportEntry>& entries)
{
    std::string out;
    for (const FileReportEntry& e : entries) out += SerializeFileReportEntry(e);
    return out;
}

// Reads four bytes little-endian. Each byte goes through uint8_t first, so a char above 127 is not
// sign-extended into the higher bytes.
int32_t Int32At(const std::string& b, size_t at)
{
    return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
                   uint32_t(uint8_t(b[at + 3])) << 24);
}

void SetInt32At(std::string& b, size_t at, int32_t v)
{
    // Writes the two's complement little-endian, so -1 becomes four 0xff bytes and 0x7fffffff ends
    // in 0x7f.
    for (int k = 0; k < 4; ++k) b[at + k] = char((uint32_t(v) >> (8 * k)) & 0xff);
}

TEST(FileReport, EntryHasTheRecorderLayout)
{
    FileReportEntry e = FileEntry(ActionRename, "winword", "c:\\docs\\a.doc", "c:\\docs\\b.doc", 77);
    e.Reserved = -5;
    std::strcpy(e.Tag, "t1");
    std::string b = SerializeFileReportEntry(e);
    // "c:\docs\a.doc" and "c:\docs\b.doc" are 13 bytes each. The 48 fixed bytes are made up of
    // three 4-byte lengths, the 8-byte program name, five 4-byte integers counting the 3 and the
    // two 16-bit halves as one of them, and the 8-byte tag.
    const size_t l1 = 13, l2 = std::strlen(e.ProgramPath), l3 = 13;
    ASSERT_EQ(b.size(), 48 + l1 + l2 + l3);
    EXPECT_EQ(Int32At(b, 0), int32_t(l1));
    EXPECT_EQ(b.substr(4, l1), "c:\\docs\\a.doc");
    // "winword" has 7 letters and is padded with one zero byte to fill the fixed 8-byte field.
    EXPECT_EQ(b.substr(4 + l1, 8), std::string("winword\0", 8));
    EXPECT_EQ(Int32At(b, 12 + l1), int32_t(l2));
    EXPECT_EQ(b.substr(16 + l1, l2), e.ProgramPath);
    EXPECT_EQ(Int32At(b, 16 + l1 + l2), 3);
    EXPECT_EQ(uint8_t(b[20 + l1 + l2]) | uint8_t(b[21 + l1 + l2]) << 8, 0x2a21);
    EXPECT_EQ(uint8_t(b[22 + l1 + l2]) | uint8_t(b[23 + l1 + l2]) << 8, 0x6000);
    EXPECT_EQ(Int32At(b, 24 + l1 + l2), 77);
    EXPECT_EQ(Int32At(b, 28 + l1 + l2), -5);
    // The action type comes after the size at 24 and the reserved value at 28. Reserved keeps its
    // negative value byte for byte.
    EXPECT_EQ(Int32At(b, 32 + l1 + l2), ActionRename);
    EXPECT_EQ(Int32At(b, 36 + l1 + l2), int32_t(l3));
    EXPECT_EQ(b.substr(40 + l1 + l2, l3), "c:\\docs\\b.doc");
    EXPECT_EQ(b.substr(40 + l1 + l2 + l3, 8), std::string("t1\0\0\0\0\0\0", 8));

    auto back = Parse(b);
    ASSERT_EQ(back.size(), 1u);
    // Parsing the bytes and serializing them again gives back the same bytes, so no field is lost
    // or reordered.
    EXPECT_EQ(SerializeFileReportEntry(back[0]), b);
}

TEST(FileReport, TextsAndNamesAreLowerCasedWhenRead)
{
    FileReportEntry e = FileEntry(ActionCreate, "NOTEPAD", "C:\\My Docs\\Read ME.TXT", "C:\\BIN\\X");
    std::strcpy(e.ProgramPath, "C:\\WINDOWS\\NOTEPAD.EXE");
    std::strcpy(e.Tag, "BOOT0A");
    auto back = Parse(SerializeFileReportEntry(e));
    ASSERT_EQ(back.size(), 1u);
    // All five texts are lower-cased by the reader, blanks and backslashes included. The writer
    // leaves them as given.
    EXPECT_STREQ(back[0].Path, "c:\\my docs\\read me.txt");
    EXPECT_STREQ(back[0].ProgramName, "notepad");
    EXPECT_STREQ(back[0].ProgramPath, "c:\\windows\\notepad.exe");
    EXPECT_STREQ(back[0].OtherPath, "c:\\bin\\x");
    EXPECT_STREQ(back[0].Tag, "boot0a");
}

TEST(FileReport, EightByteNamesGetTheirTerminator)
{
    // An 8-letter name fills its field with no zero byte. The parsed field still ends with a
    // terminator after the eighth letter.
    std::string b = SerializeFileReportEntry(FileEntry(ActionModify, "longname", "c:\\a"));
    auto back = Parse(b);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_STREQ(back[0].ProgramName, "longname");
}

TEST(FileReport, TextsOf259BytesAreAccepted)
{
    // 259 bytes is the longest text the reader keeps; 260 counts as damage, as the next test
    // shows.
    std::string longest(259, 'p');
    FileReportEntry e = FileEntry(ActionModify, "app", longest.c_str(), longest.c_str());
    std::strncpy(e.ProgramPath, longest.c_str(), 259);
    auto back = Parse(SerializeFileReportEntry(e));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(std::string(back[0].Path), longest);
    EXPECT_EQ(std::string(back[0].ProgramPath), longest);
    EXPECT_EQ(std::string(back[0].OtherPath), longest);
}

// Three entries whose third is damaged in one of several ways: the first two stay.
TEST(FileReport, DamagedThirdEntryYieldsTheFirstTwo)
{
    std::vector<FileReportEntry> good = {FileEntry(ActionCreate, "app", "c:\\one"),
                                         FileEntry(ActionDelete, "app", "c:\\two", "c:\\bin\\2")};
    const std::string prefix = Bytes(good);
    const std::string third = SerializeFileReportEntry(FileEntry(ActionModify, "app", "c:\\three", "c:\\bin\\3"));
    // "c:\three" is 8 bytes. The offsets follow the layout above: the Path length is at 0, the
    // ProgramPath length at 12 + l1 and the OtherPath length at 36 + l1 + l2.
    const size_t l1 = 8, l2 = std::strlen("c:\\programs\\app.exe");
    struct Case {
        const char* name;
        size_t lengthAt;   // offset of the length to change within the third entry
        int32_t length;
    };
    // 260 is one byte past the longest text kept. The negative and huge lengths check that the
    // length is read as a signed, bounded value rather than trusted.
    const Case cases[] = {
        {"Path of 260 bytes", 0, 260},
        {"ProgramPath of 260 bytes", 12 + l1, 260},
        {"OtherPath of 260 bytes", 36 + l1 + l2, 260},
        {"negative Path length", 0, -1},
        {"negative OtherPath length", 36 + l1 + l2, -100},
        {"huge ProgramPath length", 12 + l1, 0x7fffffff},
        {"Path length past the end", 0, 200},
    };
    for (const Case& c : cases) {
        std::string damaged = third;
        SetInt32At(damaged, c.lengthAt, c.length);
        // Padding after the entry, so a 260-byte text would otherwise fit in the file.
        std::string file = prefix + damaged + std::string(600, 'x');
        // Without padding, a Path length of 200 goes beyond what is left of the file.
        if (std::string(c.name) == "Path length past the end") file = prefix + damaged;
        auto back = Parse(file);
        ASSERT_EQ(back.size(), 2u) << c.name;
        EXPECT_EQ(Bytes(back), prefix) << c.name;
    }
}

TEST(FileReport, EveryCutOfAValidReportKeepsTheWholeEntriesBeforeTheCut)
{
    std::vector<FileReportEntry> entries = {FileEntry(ActionCreate, "explorer", "c:\\a\\x.txt", "", 5),
                                            FileEntry(ActionRename, "winword", "c:\\b", "c:\\c"),
                                            FileEntry(ActionBootMark, "", "", "")};
    std::strcpy(entries[2].Tag, "b1");
    std::vector<size_t> ends;
    std::string all;
    for (const FileReportEntry& e : entries) {
        all += SerializeFileReportEntry(e);
        ends.push_back(all.size());
    }
    // Cut 0 keeps nothing. A cut exactly at ends[0] keeps the first entry, and a cut one byte
    // before it keeps none, so no partly read entry ever shows up.
    for (size_t cut = 0; cut <= all.size(); ++cut) {
        size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut) ++whole;
        auto back = Parse(all.substr(0, cut));
        ASSERT_EQ(back.size(), whole) << "cut at " << cut;
        EXPECT_EQ(Bytes(back), all.substr(0, whole ? ends[whole - 1] : 0)) << "cut at " << cut;
    }
}

// ---- The rewrites ----

struct Expect {
    int32_t action;
    const char* path;
    const char* other;
    int32_t size;
};

void ExpectEntries(const std::vector<FileReportEntry>& got, const std::vector<Expect>& want, const char* name)
{
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].ActionType, want[i].action) << name << " entry " << i;
        EXPECT_STREQ(got[i].Path, want[i].path) << name << " entry " << i;
        EXPECT_STREQ(got[i].OtherPath, want[i].other) << name << " entry " << i;
        EXPECT_EQ(got[i].FileSize, want[i].size) << name << " entry " << i;
    }
}

// ActionJournal is global, and the delete rewrite searches it. Clearing it before and after each
// test keeps records from crossing between tests.
class FileReportRewrite : public testing::Test {
protected:
    FakeDisk disk;
    void SetUp() override { ActionJournal.clear(); }
    void TearDown() override { ActionJournal.clear(); }
};

TEST_F(FileReportRewrite, ExplorerCopiesMovesAndPairs)
{
    struct Case {
        const char* name;
        std::vector<FileReportEntry> in;
        std::vector<Expect> out;
    };
    // In the first case the move keeps the delete's path in its original case and the delete's
    // size of 40. The rewrite does not lower-case; only the reader does.
    const Case cases[] = {
        {"explorer create then delete in another folder is one move",
         {FileEntry(1, "explorer", "c:\\a\\x.txt", "", 0), FileEntry(2, "explorer", "c:\\b\\X.TXT", "c:\\bin\\1", 40)},
         {{8, "c:\\b\\X.TXT", "c:\\a\\x.txt", 40}}},
        {"the same two in the other order are no pair",
         {FileEntry(2, "explorer", "c:\\b\\x.txt", "c:\\bin\\1", 40), FileEntry(1, "explorer", "c:\\a\\x.txt", "", 9)},
         {{2, "c:\\b\\x.txt", "c:\\bin\\1", 40}, {7, "c:\\a\\x.txt", "", 9}}},
        {"same folder is no pair",
         {FileEntry(1, "explorer", "c:\\a\\x.txt", "", 9), FileEntry(2, "explorer", "C:\\A\\x.txt", "c:\\bin\\1", 40)},
         {{7, "c:\\a\\x.txt", "", 40}, {2, "C:\\A\\x.txt", "c:\\bin\\1", 40}}},
        {"different file names are no pair",
         {FileEntry(1, "explorer", "c:\\a\\x.txt", "", 9), FileEntry(2, "explorer", "c:\\b\\y.txt", "c:\\bin\\1", 40)},
         {{7, "c:\\a\\x.txt", "", 9}, {2, "c:\\b\\y.txt", "c:\\bin\\1", 40}}},
        {"a delete by another program is no pair",
         {FileEntry(1, "explorer", "c:\\a\\x.txt", "", 9), FileEntry(2, "notepad", "c:\\b\\x.txt", "c:\\bin\\1", 40)},
         {{7, "c:\\a\\x.txt", "", 9}, {2, "c:\\b\\x.txt", "c:\\bin\\1", 40}}},
        {"explorer create as the last entry becomes a copy",
         {FileEntry(4, "notepad", "c:\\q", "c:\\bin\\q", 1), FileEntry(1, "EXPLORER", "c:\\a\\x.txt", "", 9)},
         {{4, "c:\\q", "c:\\bin\\q", 1}, {7, "c:\\a\\x.txt", "", 9}}},
        {"a create by another program stays a create",
         {FileEntry(1, "notepad", "c:\\a\\x.txt", "", 9)},
         {{1, "c:\\a\\x.txt", "", 9}}},
        {"rename into another folder under the same name is a move",
         {FileEntry(3, "winword", "c:\\a\\x.doc", "c:\\b\\X.DOC", 5)},
         {{8, "c:\\a\\x.doc", "c:\\b\\X.DOC", 5}}},
        {"rename that changes the name stays a rename",
         {FileEntry(3, "winword", "c:\\a\\x.doc", "c:\\a\\y.doc", 5)},
         {{3, "c:\\a\\x.doc", "c:\\a\\y.doc", 5}}},
        {"rename that changes name and folder stays a rename",
         {FileEntry(3, "winword", "c:\\a\\x.doc", "c:\\b\\y.doc", 5)},
         {{3, "c:\\a\\x.doc", "c:\\b\\y.doc", 5}}},
        {"after a pair folds, the entry behind it is looked at next",
         {FileEntry(1, "explorer", "c:\\a\\x", "", 0), FileEntry(2, "explorer", "c:\\b\\x", "c:\\bin\\1", 3),
          FileEntry(1, "explorer", "c:\\a\\y", "", 0), FileEntry(2, "explorer", "c:\\b\\y", "c:\\bin\\2", 4),
          FileEntry(1, "explorer", "c:\\c\\z", "", 6)},
         {{8, "c:\\b\\x", "c:\\a\\x", 3}, {8, "c:\\b\\y", "c:\\a\\y", 4}, {7, "c:\\c\\z", "", 6}}},
        {"a delete that follows a folded pair does not pair again",
         {FileEntry(1, "explorer", "c:\\a\\x", "", 0), FileEntry(2, "explorer", "c:\\b\\x", "c:\\bin\\1", 3),
          FileEntry(2, "explorer", "c:\\c\\x", "c:\\bin\\2", 4)},
         {{8, "c:\\b\\x", "c:\\a\\x", 3}, {2, "c:\\c\\x", "c:\\bin\\2", 4}}},
    };
    for (const Case& c : cases) {
        std::vector<FileReportEntry> entries = c.in;
        RewriteFileReport(entries);
        ExpectEntries(entries, c.out, c.name);
    }
}

TEST_F(FileReportRewrite, CreationsTakeTheSizeOfTheFirstLaterEntryOfTheirPath)
{
    disk.files["c:\\a\\new.txt"] = 999;
    // The first later entry of the same path is entry 2, whose "C:\A\NEW.TXT" matches regardless
    // of case. So the size is 120, not 130 from the last entry and not 999 from the disk. Entry 1
    // is in another folder and does not count.
    std::vector<FileReportEntry> entries = {
        FileEntry(1, "notepad", "c:\\a\\new.txt", "", 0), FileEntry(4, "notepad", "c:\\b\\new.txt", "c:\\bin\\1", 11),
        FileEntry(4, "notepad", "C:\\A\\NEW.TXT", "c:\\bin\\2", 120), FileEntry(4, "notepad", "c:\\a\\new.txt", "c:\\bin\\3", 130)};
    RewriteFileReport(entries);
    EXPECT_EQ(entries[0].ActionType, 1);
    EXPECT_EQ(entries[0].FileSize, 120);
    // No disk query shows that a size found in the report keeps the disk from being asked.
    EXPECT_EQ(disk.queries, 0);
}

TEST_F(FileReportRewrite, ALaterEntryWithANegativeSizeStillCounts)
{
    // A later size of -7 is not 0, so it is taken as it stands and the 56 on disk is never read.
    std::vector<FileReportEntry> entries = {FileEntry(1, "notepad", "c:\\n.txt", "", 0),
                                            FileEntry(4, "notepad", "c:\\n.txt", "c:\\bin\\3", -7)};
    disk.files["c:\\n.txt"] = 56;
    RewriteFileReport(entries);
    EXPECT_EQ(entries[0].FileSize, -7);
    EXPECT_EQ(disk.queries, 0);
}

TEST_F(FileReportRewrite, CreationsWithoutSizeAskTheDisk)
{
    disk.files["c:\\a\\kept.txt"] = 4321;
    // The create of gone.txt has no file on disk and keeps 0. sized.txt already has 17 and has no
    // later entry, so 17 stands. kept2 is an explorer create with no pair after it, so it becomes
    // a copy.
    std::vector<FileReportEntry> entries = {
        FileEntry(1, "notepad", "c:\\a\\kept.txt", "", 0), FileEntry(1, "notepad", "c:\\a\\gone.txt", "", 0),
        FileEntry(1, "notepad", "c:\\a\\sized.txt", "", 17),
        // A later entry of size 0 leaves the size 0, so the disk is asked.
        FileEntry(1, "explorer", "c:\\a\\kept2.txt", "", 0), FileEntry(4, "notepad", "c:\\a\\kept2.txt", "c:\\bin\\1", 0)};
    disk.files["c:\\a\\kept2.txt"] = 55;
    RewriteFileReport(entries);
    EXPECT_EQ(entries[0].FileSize, 4321);
    EXPECT_EQ(entries[1].FileSize, 0);
    EXPECT_EQ(entries[2].FileSize, 17);
    EXPECT_EQ(entries[3].ActionType, ActionCopy);
    EXPECT_EQ(entries[3].FileSize, 55);
    EXPECT_EQ(entries[4].FileSize, 0);
}

TEST_F(FileReportRewrite, ExplorerCopiesGetTheirSizeInTheSecondLoop)
{
    // The explorer create becomes a copy (7). Inside the first loop only type-1 entries are sized,
    // so the 64 from the later entry arrives in the second pass.
    std::vector<FileReportEntry> entries = {FileEntry(1, "explorer", "c:\\a\\x.txt", "", 0),
                                            FileEntry(4, "winword", "c:\\a\\x.txt", "c:\\bin\\1", 64)};
    RewriteFileReport(entries);
    EXPECT_EQ(entries[0].ActionType, ActionCopy);
    EXPECT_EQ(entries[0].FileSize, 64);
}

TEST_F(FileReportRewrite, MoveAsideDeleteFoundInTheReport)
{
    // The move-aside entry may stand before or after the delete; the first one counts.
    std::vector<FileReportEntry> entries = {
        FileEntry(5, "setup", "c:\\win\\first.dll", "c:\\tmp\\~1.tmp"),
        FileEntry(2, "setup", "C:\\TMP\\~1.TMP", "c:\\bin\\1", 10),
        FileEntry(2, "setup", "c:\\tmp\\~2.tmp", "c:\\bin\\2", 10),
        FileEntry(5, "setup", "c:\\win\\second.dll", "c:\\tmp\\~2.tmp"),
        FileEntry(5, "setup", "c:\\win\\third.dll", "c:\\tmp\\~2.tmp"),
    };
    ActionRecord rec;
    rec.ActionType = ActionMoveAside;
    rec.Path = "c:\\from-journal.dll";
    rec.CopyPath = "c:\\tmp\\~2.tmp";
    ActionJournal.push_back(rec);
    RewriteFileReport(entries);
    EXPECT_STREQ(entries[1].Path, "c:\\win\\first.dll");
    EXPECT_STREQ(entries[2].Path, "c:\\win\\second.dll");
    // Charging replaces only the path; the other path of the delete stays as it was.
    EXPECT_STREQ(entries[2].OtherPath, "c:\\bin\\2");
}

TEST_F(FileReportRewrite, MoveAsideDeleteFoundInTheJournalNewestFirst)
{
    auto record = [](int32_t action, const char* path, const char* copy) {
        ActionRecord r;
        r.ActionType = action;
        r.Path = path;
        r.CopyPath = copy;
        return r;
    };
    // The search runs from the end, so newer.dll wins over old.dll, despite the different case of
    // its copy path. The Modify record with the same copy path is skipped because only move-aside
    // records count.
    ActionJournal = {record(ActionMoveAside, "c:\\old.dll", "c:\\tmp\\~1.tmp"),
                     record(ActionMoveAside, "c:\\newer.dll", "C:\\Tmp\\~1.TMP"),
                     record(ActionModify, "c:\\not-a-move-aside.dll", "c:\\tmp\\~1.tmp"),
                     record(ActionMoveAside, "c:\\other.dll", "c:\\tmp\\~9.tmp")};
    std::vector<FileReportEntry> entries = {FileEntry(2, "setup", "c:\\tmp\\~1.tmp", "c:\\bin\\1"),
                                            FileEntry(2, "setup", "c:\\tmp\\~5.tmp", "c:\\bin\\2")};
    RewriteFileReport(entries);
    EXPECT_STREQ(entries[0].Path, "c:\\newer.dll");
    // ~5.tmp matches nothing in the report or in the journal, so the delete keeps its own path.
    EXPECT_STREQ(entries[1].Path, "c:\\tmp\\~5.tmp");
}

TEST_F(FileReportRewrite, AnOverlongJournalPathIsCutToFit)
{
    ActionRecord r;
    r.ActionType = ActionMoveAside;
    r.Path = std::string(400, 'q');
    r.CopyPath = "c:\\tmp\\~1.tmp";
    ActionJournal.push_back(r);
    std::vector<FileReportEntry> entries = {FileEntry(2, "setup", "c:\\tmp\\~1.tmp", "c:\\bin\\1")};
    RewriteFileReport(entries);
    // The 400-byte journal path is cut to the 259 bytes that fit in the entry's path field.
    EXPECT_EQ(std::string(entries[0].Path), std::string(259, 'q'));
}

TEST_F(FileReportRewrite, EmptyReportStaysEmpty)
{
    std::vector<FileReportEntry> entries;
    RewriteFileReport(entries);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(Parse("").empty());
}

} // namespace
