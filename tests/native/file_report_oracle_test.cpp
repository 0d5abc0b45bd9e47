// The indexed rewrites against the literal, quadratic statement of them, on generated reports.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "report_fakes.h"

namespace {

// ---- The literal algorithm: every search a plain scan, the removal an erase. ----

bool Same(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
    return *a == *b;
}

bool Same(const std::string& a, const char* b)
{
    return std::strlen(b) == a.size() && Same(a.c_str(), b);
}

std::string NameOf(const char* path)
{
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

std::string FolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '\\');
    return slash ? std::string(path, slash) : std::string();
}

bool MovePair(const std::vector<FileReportEntry>& v, size_t i)
{
    return v[i].ActionType == 1 && v[i + 1].ActionType == 2 && Same(v[i].ProgramName, "explorer") &&
           Same(v[i + 1].ProgramName, "explorer") && Same(NameOf(v[i].Path).c_str(), NameOf(v[i + 1].Path).c_str()) &&
           !Same(FolderOf(v[i].Path).c_str(), FolderOf(v[i + 1].Path).c_str());
}

void CopyPath(char (&dst)[260], const char* src)
{
    std::strncpy(dst, src, 259);
    dst[259] = 0;
}

void FillSize(std::vector<FileReportEntry>& v, size_t i)
{
    for (size_t j = i + 1; j < v.size(); ++j)
        if (Same(v[j].Path, v[i].Path)) {
            v[i].FileSize = v[j].FileSize;
            break;
        }
    if (v[i].FileSize == 0) v[i].FileSize = int32_t(TheMachine.FileSizeOnDisk(v[i].Path));
}

// How often the literal run charged a delete through the report and through the journal.
int ChargedInReport = 0, ChargedInJournal = 0;

void LiteralRewrite(std::vector<FileReportEntry>& v)
{
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].ActionType == 1 && Same(v[i].ProgramName, "explorer") && !(i + 1 < v.size() && MovePair(v, i)))
            v[i].ActionType = 7;

        if (v[i].ActionType == 3 && Same(NameOf(v[i].Path).c_str(), NameOf(v[i].OtherPath).c_str()))
            v[i].ActionType = 8;
        if (i + 1 < v.size() && MovePair(v, i)) {
            char former[260];
            std::memcpy(former, v[i].Path, sizeof former);
            v[i].ActionType = 8;
            CopyPath(v[i].OtherPath, former);
            CopyPath(v[i].Path, v[i + 1].Path);
            v[i].FileSize = v[i + 1].FileSize;
            v.erase(v.begin() + long(i) + 1);
        }

        if (v[i].ActionType == 2) {
            bool found = false;
            for (size_t j = 0; j < v.size() && !found; ++j)
                if (v[j].ActionType == 5 && Same(v[j].OtherPath, v[i].Path)) {
                    CopyPath(v[i].Path, v[j].Path);
                    found = true;
                    ++ChargedInReport;
                }
            for (size_t r = ActionJournal.size(); r-- > 0 && !found;)
                if (ActionJournal[r].ActionType == 5 && Same(ActionJournal[r].CopyPath, v[i].Path)) {
                    CopyPath(v[i].Path, ActionJournal[r].Path.c_str());
                    found = true;
                    ++ChargedInJournal;
                }
        }

        if (v[i].ActionType == 1) FillSize(v, i);
    }
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].ActionType == 1 || v[i].ActionType == 7) FillSize(v, i);
}

// ---- Generated reports: few paths, so that every kind of match happens. ----

struct Generator {
    std::mt19937 rng;
    explicit Generator(unsigned seed) : rng(seed) {}

    int Pick(int n) { return int(rng() % unsigned(n)); }

    std::string FilePath()
    {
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
        static const int32_t actions[] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 0, 99};
        int32_t action = actions[Pick(16)];
        std::string path = action == 2 && Pick(2) ? AsidePath() : FilePath();
        std::string other = action == 5 ? AsidePath() : (action == 3 || action == 8) ? FilePath() : AnyPath();
        int32_t size = Pick(3) == 0 ? 0 : Pick(1000);
        return FileEntry(action, programs[Pick(5)], path.c_str(), other.c_str(), size);
    }

    std::vector<FileReportEntry> Report(size_t n)
    {
        std::vector<FileReportEntry> v;
        while (v.size() < n) {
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
        out += '|';
    }
    return out;
}

TEST(FileReportOracle, IndexedRewritesMatchTheLiteralOnGeneratedReports)
{
    FakeDisk disk;
    disk.files["c:\\a\\x.txt"] = 31;
    disk.files["c:\\b\\y.doc"] = 77;
    disk.files["d:\\z"] = 5;
    int folded = 0;
    ChargedInReport = ChargedInJournal = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Generator gen(seed);
        std::vector<FileReportEntry> report = gen.Report(1 + seed % 60);
        ActionJournal = gen.Journal(seed % 3 == 0 ? 0 : size_t(gen.Pick(8)));
        std::vector<FileReportEntry> literal = report, indexed = report;
        LiteralRewrite(literal);
        RewriteFileReport(indexed);
        ASSERT_EQ(indexed.size(), literal.size()) << "seed " << seed;
        ASSERT_EQ(Bytes(indexed), Bytes(literal)) << "seed " << seed;
        folded += int(report.size() - literal.size());
    }
    ActionJournal.clear();
    // The generated data must exercise the folding and the charging, or the comparison proves little.
    EXPECT_GT(folded, 100);
    EXPECT_GT(ChargedInReport, 100);
    EXPECT_GT(ChargedInJournal, 20);
}

} // namespace
