// How the file report's rewrites scale with the report's length (in memory, no disk).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "journal/machine.h"

namespace {

FileReportEntry Entry(int32_t action, const char* program, const std::string& path, const std::string& other,
                      int32_t size)
{
    // Zero-fills the whole entry first, so fields not set here, such as Date and Time, are 0.
    FileReportEntry e;
    std::memset(&e, 0, sizeof e);
    e.ActionType = action;
    std::strncpy(e.ProgramName, program, 8);
    std::strncpy(e.Path, path.c_str(), 259);
    std::strncpy(e.OtherPath, other.c_str(), 259);
    std::snprintf(e.ProgramPath, sizeof e.ProgramPath, "c:\\program files\\%s\\%s.exe", program, program);
    e.FileSize = size;
    return e;
}

// A report of n entries over n / 4 distinct paths: creations with later modifications,
// Explorer copies and moves, renames, and deletes of files moved aside, some of them
// moved aside in this report and some in the journal.
std::vector<FileReportEntry> Report(size_t n)
{
    std::mt19937 rng(7);
    auto path = [&](size_t k) { return "c:\\data\\folder" + std::to_string(k % 97) + "\\file" + std::to_string(k) + ".txt"; };
    auto aside = [&](size_t k) { return "c:\\windows\\temp\\~mv" + std::to_string(k) + ".tmp"; };
    // One more than n / 4 so rng() % pool never divides by zero for n below 4; the n entries then
    // revisit each path about four times.
    const size_t pool = n / 4 + 1;
    std::vector<FileReportEntry> v;
    v.reserve(n);
    while (v.size() < n) {
        size_t k = rng() % pool;
        switch (rng() % 8) {
        case 0: v.push_back(Entry(1, "notepad", path(k), "", 0)); break;
        case 1: v.push_back(Entry(4, "notepad", path(k), "c:\\undo\\" + std::to_string(k), int32_t(k))); break;
        // Case 2 pushes two entries, so the loop can end one past n; the resize after it trims
        // back to exactly n.
        case 2:
            v.push_back(Entry(1, "explorer", "c:\\moved\\file" + std::to_string(k) + ".txt", "", 0));
            v.push_back(Entry(2, "explorer", path(k), "c:\\undo\\d" + std::to_string(k), 100));
            break;
        case 3: v.push_back(Entry(1, "explorer", path(k), "", 0)); break;
        case 4: v.push_back(Entry(3, "winword", path(k), "c:\\other\\file" + std::to_string(k) + ".txt", 5)); break;
        case 5: v.push_back(Entry(5, "setup", path(k), aside(k), 0)); break;
        // The moved-aside index runs from 0 to 2 * pool - 1: indices below pool can match a case-5
        // move-aside in this report, and pool to 2 * pool - 1 fall inside the journal's range of
        // pool to 3 * pool - 1.
        default: v.push_back(Entry(2, "setup", aside(rng() % (2 * pool)), "c:\\undo\\a" + std::to_string(k), 9)); break;
        }
    }
    v.resize(n);
    return v;
}

std::vector<ActionRecord> Journal(size_t n, size_t pool)
{
    std::vector<ActionRecord> j(n);
    for (size_t k = 0; k < n; ++k) {
        // Two records of every three are move-asides, since k % 3 is nonzero for them.
        j[k].ActionType = k % 3 ? ActionMoveAside : ActionModify;
        j[k].Path = "c:\\journal\\old" + std::to_string(k) + ".dll";
        j[k].CopyPath = "c:\\windows\\temp\\~mv" + std::to_string(pool + k % (2 * pool)) + ".tmp";
    }
    return j;
}

uint32_t SizeFromName(const char* path)
{
    // Gives a path's length as its size, so size lookups need no disk and give the same answer
    // each round.
    return uint32_t(std::strlen(path));
}

void BM_RewriteFileReport(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    const std::vector<FileReportEntry> report = Report(n);
    ActionJournal = Journal(100000, n / 4 + 1);
    // The machine is restored and the journal emptied after the loop, so later benchmarks do not
    // see this setup.
    Machine saved = TheMachine;
    TheMachine.FileSizeOnDisk = SizeFromName;
    std::vector<FileReportEntry> entries;
    for (auto _ : state) {
        // The copy back from the original report is kept out of the timing, so every round
        // rewrites the same input.
        state.PauseTiming();
        entries = report;
        state.ResumeTiming();
        RewriteFileReport(entries);
        benchmark::DoNotOptimize(entries.data());
    }
    TheMachine = saved;
    ActionJournal.clear();
    state.SetComplexityN(int64_t(n));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}

} // namespace

// Fits the times at 10,000, 100,000 and 200,000 entries against a linear model.
BENCHMARK(BM_RewriteFileReport)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
