// The fuzzers' seed files: made here, and kept whole and valid by this test.
// Run with REWYND_WRITE_SEEDS=1 to write them into tests/fuzz/corpus again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/key_report.h"
#include "report_fakes.h"

namespace {

// One corpus file: folder picks both the corpus subfolder and, in WholeEntries, the parser;
// entries is how many whole entries that parser must return for bytes.
struct Seed {
    std::string folder;
    std::string name;
    std::string bytes;
    size_t entries;
};

// Each name array is zeroed before the copy, so the bytes after a copied string are zeros rather
// than leftover stack content. The lengths are taken from the data strings so the two always
// agree, and the fixed date, time and ids keep the seed bytes the same on every run.
KeyReportEntry KeyEntry(const char* program, const char* key, int32_t type, const std::string& oldData,
                        const std::string& newData)
{
    KeyReportEntry e;
    std::memset(e.ProgramName, 0, sizeof e.ProgramName);
    std::memset(e.ProgramPath, 0, sizeof e.ProgramPath);
    std::memset(e.KeyPath, 0, sizeof e.KeyPath);
    std::strncpy(e.ProgramName, program, 8);
    std::snprintf(e.ProgramPath, sizeof e.ProgramPath, "c:\\windows\\%s.exe", program);
    std::strncpy(e.KeyPath, key, 511);
    e.InstanceId = 2;
    e.ActionType = 11;
    e.ValueType = type;
    e.Reserved = 0;
    e.Date = EncodeDate(1999, 3, 4);
    e.Time = EncodeTime(9, 15, 0);
    e.OldData = oldData;
    e.OldLength = int32_t(oldData.size());
    e.NewData = newData;
    e.NewLength = int32_t(newData.size());
    return e;
}

// The program name follows the record kind; every other field is fixed apart from the action,
// paths and Undone flag passed in.
ActionRecord Record(int32_t action, int32_t kind, const char* path, const char* copy, int32_t undone)
{
    ActionRecord r;
    r.SetProgramName(kind == RecordFile ? "notepad" : "regedit");
    r.ProgramPath = "c:\\windows\\notepad.exe";
    r.ActionType = action;
    r.RecordKind = kind;
    r.Date = EncodeDate(2000, 1, 2);
    r.Time = EncodeTime(8, 0, 0);
    r.Path = path;
    r.CopyPath = copy;
    r.FileSize = 10;
    r.Undone = undone;
    return r;
}

// Report seeds are serialized entries concatenated back to back; journal seeds come from
// SerializeJournal. Each seed pairs its bytes with the entry count the parser must give back.
std::vector<Seed> Seeds()
{
    auto files = [](std::vector<FileReportEntry> v) {
        std::string out;
        for (const FileReportEntry& e : v) out += SerializeFileReportEntry(e);
        return out;
    };
    // The boot mark carries its tag in the fixed Tag field, copied in after FileEntry builds it.
    FileReportEntry boot = FileEntry(ActionBootMark, "", "", "");
    std::strcpy(boot.Tag, "b0001");
    auto keys = [](std::vector<KeyReportEntry> v) {
        std::string out;
        for (const KeyReportEntry& e : v) out += SerializeKeyReportEntry(e);
        return out;
    };
    // with_undone_record expects 1 entry because the parser drops records marked undone. Yet the
    // byte check in the test still requires GoodBytes to cover both records.
    return {
        {"file_report", "explorer_moves",
         files({FileEntry(1, "explorer", "c:\\b\\x.txt", "", 0), FileEntry(2, "explorer", "c:\\a\\x.txt", "c:\\bin\\1", 40),
                FileEntry(1, "explorer", "c:\\a\\y.txt", "", 0), FileEntry(3, "winword", "c:\\a\\d.doc", "c:\\b\\d.doc", 9)}),
         4},
        {"file_report", "move_aside_and_sizes",
         files({boot, FileEntry(5, "setup", "c:\\win\\a.dll", "c:\\tmp\\~1.tmp"),
                FileEntry(2, "setup", "c:\\tmp\\~1.tmp", "c:\\bin\\2", 300), FileEntry(1, "notepad", "c:\\n.txt", "", 0),
                FileEntry(4, "notepad", "c:\\n.txt", "c:\\bin\\3", 12)}),
         5},
        {"key_report", "dword_and_text",
         keys({KeyEntry("regedit", "hkcu\\software\\x\\count", 4, std::string("\x01\x00\x00\x00", 4),
                        std::string("\x02\x00\x00\x00", 4)),
               KeyEntry("rundll32", "hkcu\\control panel\\desktop\\wallpaper", 1, std::string("old.bmp\0", 8),
                        std::string("new.bmp\0", 8))}),
         2},
        {"key_report", "empty_data",
         keys({KeyEntry("setup", "hklm\\software\\y\\new", 1, "", std::string("v\0", 2)),
               KeyEntry("setup", "hklm\\software\\y\\gone", 3, "abc", "")}),
         2},
        {"journal", "file_records",
         SerializeJournal({Record(1, RecordFile, "c:\\a.txt", "", 0), Record(4, RecordFile, "c:\\b.txt", "c:\\bin\\1", 0),
                           Record(5, RecordFile, "c:\\c.dll", "c:\\tmp\\~1.tmp", 0)}),
         3},
        {"journal", "with_undone_record",
         SerializeJournal({Record(11, RecordSetting, std::string("\x01\x00\x00\x00", 4).c_str(), "hkcu\\x", 0),
                           Record(2, RecordFile, "c:\\d.txt", "c:\\bin\\2", 1)}),
         1},
    };
}

// REWYND_SOURCE_DIR points into the source tree, so written seeds land in the checked-in corpus
// rather than the build folder.
std::string SeedPath(const Seed& s)
{
    return std::string(REWYND_SOURCE_DIR) + "/tests/fuzz/corpus/" + s.folder + "/" + s.name;
}

// Any folder other than the two report kinds goes to the journal parser. Report entries are
// serialized again and their sizes summed, so a trailing partial entry leaves usedBytes short of
// the input size. A damaged journal reports 0 used bytes, so it always fails the caller's byte
// check.
size_t WholeEntries(const Seed& s, size_t& usedBytes)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s.bytes.data());
    usedBytes = 0;
    if (s.folder == "file_report") {
        auto v = ParseFileReport(b, s.bytes.size());
        for (const FileReportEntry& e : v) usedBytes += SerializeFileReportEntry(e).size();
        return v.size();
    }
    if (s.folder == "key_report") {
        auto v = ParseKeyReport(b, s.bytes.size());
        for (const KeyReportEntry& e : v) usedBytes += SerializeKeyReportEntry(e).size();
        return v.size();
    }
    JournalParseResult r = ParseJournalBytes(b, s.bytes.size());
    usedBytes = r.Damaged ? 0 : r.GoodBytes;
    return r.Records.size();
}

// Each seed must parse to its expected count and use every byte. The file on disk must then equal
// the bytes; a missing file reads as empty and fails.
TEST(FuzzSeeds, SeedsAreValidAndMatchTheFilesOnDisk)
{
    const bool write = std::getenv("REWYND_WRITE_SEEDS") != nullptr;
    for (const Seed& s : Seeds()) {
        size_t used = 0;
        EXPECT_EQ(WholeEntries(s, used), s.entries) << s.name;
        EXPECT_EQ(used, s.bytes.size()) << s.name;
        // The temporary stream is flushed and closed at the end of this statement, before the file
        // is opened again for reading below.
        if (write) std::ofstream(SeedPath(s), std::ios::binary) << s.bytes;
        std::ifstream in(SeedPath(s), std::ios::binary);
        // The extra parentheses keep this a variable definition rather than a function
        // declaration.
        std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, s.bytes) << SeedPath(s) << " is stale: run with REWYND_WRITE_SEEDS=1";
    }
}

} // namespace
