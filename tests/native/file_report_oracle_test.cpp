// The indexed rewrites against the literal, quadratic statement of them, on generated reports.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "file_report_literal.h"
#include "report_fakes.h"

namespace {

using literal::ChargedInJournal;
using literal::ChargedInReport;
using literal::LiteralRewrite;
using literal::NameOf;

// ---- Generated reports: few paths, so that every kind of match happens. ----

struct Generator {
    // Seeding the generator makes every seed reproduce the same report and journal, so a failure
    // message that names the seed can be replayed.
    std::mt19937 rng;
    explicit Generator(unsigned seed) : rng(seed) {}

    int Pick(int n) { return int(rng() % unsigned(n)); }

    std::string FilePath()
    {
        // The folders differ only in case, so case-insensitive matching gets exercised. The empty
        // folder yields a bare name, and "d:" yields "d:\z". "x.txt" is listed twice, so it comes
        // up more often.
        static const char* const folders[] = {"c:\\a", "C:\\A", "c:\\b", "c:\\a\\sub", "d:", ""};
        static const char* const names[] = {"x.txt", "X.TXT", "y.doc", "z", "x.txt"};
        std::string folder = folders[Pick(6)];
        return folder.empty() ? names[Pick(5)] : folder + "\\" + names[Pick(5)];
    }
    std::string AsidePath()
    {
        static const char* const aside[] = {"c:\\tmp\\~1.tmp", "C:\\TMP\\~1.TMP", "c:\\tmp\\~2.tmp", "c:\\tmp\\~3.tmp"};
        return aside[Pick(4)];
    }
    std::string AnyPath() { return Pick(3) == 0 ? AsidePath() : FilePath(); }

    FileReportEntry Entry()
    {
        static const char* const programs[] = {"explorer", "EXPLORER", "notepad", "winword", "explore"};
        // Creates and deletes carry the most weight. The values 0 and 99 match none of the
        // rewrite's cases and must pass through unchanged.
        static const int32_t actions[] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 0, 99};
        int32_t action = actions[Pick(16)];
        // Half of the deletes name an aside path, so they can be charged to a move-aside. A
        // move-aside's other path is always an aside path, and a rename's or move's other path is
        // always a file path.
        std::string path = action == 2 && Pick(2) ? AsidePath() : FilePath();
        std::string other = action == 5 ? AsidePath() : (action == 3 || action == 8) ? FilePath() : AnyPath();
        // Sizes are what the recorder wrote: mostly small, sometimes 0, now and then negative.
        int32_t size = Pick(3) == 0 ? 0 : Pick(12) == 0 ? -1 - Pick(3) : Pick(1000);
        return FileEntry(action, programs[Pick(5)], path.c_str(), other.c_str(), size);
    }

    std::vector<FileReportEntry> Report(size_t n)
    {
        std::vector<FileReportEntry> v;
        while (v.size() < n) {
            // One step in five adds an explorer create-then-delete of one name. The create goes
            // into c:\b two times in three, and the delete comes from c:\a or C:\B. Some pairs
            // therefore share a folder and must not fold.
            if (Pick(5) == 0) {
                // An Explorer create-then-delete of one name, often in two folders.
                std::string name = NameOf(FilePath().c_str());
                std::string from = std::string(Pick(2) ? "c:\\a\\" : "C:\\B\\") + name;
                std::string to = std::string(Pick(3) ? "c:\\b\\" : "c:\\a\\") + name;
                v.push_back(FileEntry(1, Pick(2) ? "explorer" : "Explorer", to.c_str(), "", Pick(2) ? 0 : 5));
                v.push_back(FileEntry(2, "explorer", from.c_str(), AsidePath().c_str(), Pick(100)));
            } else {
                v.push_back(Entry());
            }
        }
        return v;
    }

    std::vector<ActionRecord> Journal(size_t n)
    {
        std::vector<ActionRecord> j;
        for (size_t k = 0; k < n; ++k) {
            ActionRecord r;
            // Half of the records are move-asides; the rest have types 1 to 8. One path in ten is
            // 300 bytes long, over the 259 that fit, so cutting a journal path is also compared.
            r.ActionType = Pick(2) ? ActionMoveAside : 1 + Pick(8);
            r.Path = Pick(10) == 0 ? std::string(300, 'L') : "c:\\journal\\" + std::to_string(k) + ".dll";
            r.CopyPath = AsidePath();
            j.push_back(r);
        }
        return j;
    }
};

std::string Bytes(const std::vector<FileReportEntry>& entries)
{
    std::string out;
    for (const FileReportEntry& e : entries) {
        out += SerializeFileReportEntry(e);
        // The separator marks where each entry ends, so a difference in how the entries are split
        // up also shows in the comparison.
        out += '|';
    }
    return out;
}

TEST(FileReportOracle, IndexedRewritesMatchTheLiteralOnGeneratedReports)
{
    FakeDisk disk;
    // Sizes for three of the generated paths, so that a lookup on the disk sometimes returns
    // something other than 0.
    disk.files["c:\\a\\x.txt"] = 31;
    disk.files["c:\\b\\y.doc"] = 77;
    disk.files["d:\\z"] = 5;
    int folded = 0;
    ChargedInReport = ChargedInJournal = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Generator gen(seed);
        // Reports have 1 to 60 entries. Every third seed has an empty journal; the other seeds
        // have 0 to 7 records.
        std::vector<FileReportEntry> report = gen.Report(1 + seed % 60);
        ActionJournal = gen.Journal(seed % 3 == 0 ? 0 : size_t(gen.Pick(8)));
        std::vector<FileReportEntry> literal = report, indexed = report;
        LiteralRewrite(literal);
        RewriteFileReport(indexed);
        ASSERT_EQ(indexed.size(), literal.size()) << "seed " << seed;
        ASSERT_EQ(Bytes(indexed), Bytes(literal)) << "seed " << seed;
        // Each fold erases one entry, so the drop in size counts the pairs folded for this seed.
        folded += int(report.size() - literal.size());
    }
    ActionJournal.clear();
    // The generated data must exercise the folding and the charging, or the comparison proves little.
    EXPECT_GT(folded, 100);
    // The counters are globals of the literal version, reset before the loop. Only that version
    // increments them, so they measure how the generated data reached each search.
    EXPECT_GT(ChargedInReport, 100);
    EXPECT_GT(ChargedInJournal, 20);
}

} // namespace
