// Building all four views from a large journal. Goal: 100,000 records in under 50 ms,
// and twice the journal in about twice the time (the literal builders are quadratic).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/machine.h"
#include "journal/views.h"

namespace {

// A journal shaped like a real one: program runs of a few dozen records, Explorer
// runs over a handful of folders, applets, a boot mark now and then, some undone.
std::vector<ActionRecord> MakeJournal(int n)
{
    static const char* programs[] = {"winword", "notepad", "excel", "setup", "iexplore", "mspaint", "explorer", "cpl"};
    std::mt19937 rng(7);
    std::vector<ActionRecord> journal;
    journal.reserve(size_t(n));
    int instance = 100, program = 0, hour = 0, runLeft = 0;
    for (int i = 0; i < n; ++i) {
        if (runLeft-- <= 0) {
            program = int(rng() % 8);
            instance = 100 + int(rng() % 400);
            runLeft = 5 + int(rng() % 40);
        }
        ActionRecord r;
        if (rng() % 500 == 0) {
            r.ActionType = ActionBootMark;
            r.IsBootMark = 1;
            r.RecordKind = RecordFile;
        } else {
            r.SetProgramName(programs[program]);
            r.ProgramPath = program == 7 ? "Applet " + std::to_string(instance % 9) : std::string("c:\\p\\") + programs[program];
            r.InstanceId = instance;
            r.IsExplorer = program == 6;
            r.IsApplet = program == 7;
            bool setting = r.IsApplet || rng() % 3 == 0;
            r.ActionType = setting ? 10 + int(rng() % 5) : (r.IsExplorer ? (rng() % 2 ? ActionDelete : ActionCopy) : ActionModify);
            r.RecordKind = r.ActionType >= 10 ? RecordSetting : RecordFile;
            r.IsSettingChange = setting;
            r.Path = "c:\\folder" + std::to_string(rng() % 6) + "\\file" + std::to_string(i) + ".doc";
            r.Undone = rng() % 20 == 0;
        }
        if (rng() % 50 == 0) hour = (hour + 1) % 24;
        r.Date = EncodeDate(1999, 1 + i / 20000 % 12, 1 + i / 1000 % 28);
        r.Time = EncodeTime(hour, int(rng() % 60), int(rng() % 60));
        journal.push_back(std::move(r));
    }
    return journal;
}

bool NoFolder(const char*) { return false; }

void BM_BuildViews(benchmark::State& state)
{
    TheMachine.FolderExists = NoFolder;
    ActionJournal = MakeJournal(int(state.range(0)));
    for (auto _ : state) {
        ReleaseViews();
        BuildViews();
        benchmark::DoNotOptimize(FileList.data());
    }
    state.counters["groups"] = double(FileList.size());
    state.counters["programs"] = double(ProgramList.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildViews)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
