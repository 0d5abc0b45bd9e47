// How long merging two reports into a large journal and classifying it takes.
#include <benchmark/benchmark.h>

#include <ctime>
#include <malloc.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "journal/dos_stamp.h"
#include "journal/refresh.h"
#include "journal/text.h"
#include "settings/document_extensions.h"

namespace {

// Keep freed memory in the process between rounds, as a long-running program's heap is:
// otherwise every round pays the (virtual) machine's page faults for memory the last
// round just gave back, which is a cost of the benchmark loop, not of the refresh.
[[maybe_unused]] const bool HeapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

const char* const Programs[] = {"notepad", "winword", "explorer", "cpl", "iexplore", "setup", "excel", "regedit"};
const char* const Extensions[] = {"txt", "doc", "xls", "ini", "exe", "dll", "htm", "bmp", "sys", ""};

std::string RandomPath(std::mt19937& rng, int distinct)
{
    std::string path = "c:\\folder" + std::to_string(rng() % 50) + "\\file" + std::to_string(rng() % distinct);
    const char* ext = Extensions[rng() % 10];
    if (*ext) path += std::string(".") + ext;
    return path;
}

std::vector<ActionRecord> MakeJournal(size_t count)
{
    std::mt19937 rng(7);
    std::vector<ActionRecord> journal;
    journal.reserve(count);
    const int types[] = {1, 2, 3, 4, 5, 5, 7, 8, 10, 11, 13};
    for (size_t i = 0; i < count; ++i) {
        ActionRecord r;
        r.SetProgramName(Programs[rng() % 8]);
        r.ActionType = i % 5000 == 0 ? ActionBootMark : types[rng() % 11];
        r.RecordKind = r.ActionType >= 10 ? RecordSetting : RecordFile;
        r.ProgramPath = "c:\\program files\\app\\app.exe";
        r.Path = RandomPath(rng, int(count / 4) + 1);
        r.CopyPath = "c:\\undo\\backup" + std::to_string(i);
        journal.push_back(std::move(r));
    }
    return journal;
}

std::vector<FileReportEntry> MakeFileEntries(size_t count)
{
    std::mt19937 rng(11);
    std::vector<FileReportEntry> entries(count);
    for (size_t i = 0; i < count; ++i) {
        FileReportEntry& e = entries[i];
        std::memset(&e, 0, sizeof e);
        std::string path = RandomPath(rng, 3000);
        std::strncpy(e.Path, path.c_str(), sizeof e.Path - 1);
        std::strcpy(e.ProgramName, Programs[rng() % 8]);
        std::strcpy(e.ProgramPath, "c:\\program files\\app\\app.exe");
        e.ActionType = 1 + int(rng() % 8);
        e.Date = EncodeDate(2001, 6, 1);
        e.Time = uint16_t(i / 4);
        std::strcpy(e.OtherPath, "c:\\undo\\backup");
        std::strcpy(e.Tag, "boot");
    }
    return entries;
}

std::vector<KeyReportEntry> MakeKeyEntries(size_t count)
{
    std::vector<KeyReportEntry> entries(count);
    for (size_t i = 0; i < count; ++i) {
        KeyReportEntry& e = entries[i];
        std::memset(e.ProgramName, 0, sizeof e.ProgramName);
        std::memset(e.ProgramPath, 0, sizeof e.ProgramPath);
        std::memset(e.KeyPath, 0, sizeof e.KeyPath);
        std::strcpy(e.ProgramName, "regedit");
        std::strcpy(e.ProgramPath, "c:\\windows\\regedit.exe");
        std::strcpy(e.KeyPath, "hkcu\\software\\maker\\app\\value");
        e.InstanceId = 1;
        e.ActionType = 10;
        e.OldData = "old value";
        e.OldLength = 9;
        e.NewData = "new value!";
        e.NewLength = 10;
        e.ValueType = 1;
        e.Reserved = 0;
        e.Date = EncodeDate(2001, 6, 1);
        e.Time = uint16_t(i / 4 + 1);
    }
    return entries;
}

double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

bool IsDocument(const std::string& path, const void* context)
{
    return PathHasDocumentExtension(*static_cast<const DocumentExtensionSet*>(context), path);
}

// A refresh without disk or registry: merge 10,000 file and 10,000 key entries into a
// journal of range(0) records, then classify the whole journal.
void BM_MergeAndClassify(benchmark::State& state)
{
    const std::vector<ActionRecord> base = MakeJournal(size_t(state.range(0)));
    const std::vector<FileReportEntry> files = MakeFileEntries(10000);
    const std::vector<KeyReportEntry> keys = MakeKeyEntries(10000);
    std::vector<std::string> registered;
    for (int i = 0; i < 300; ++i) registered.push_back("x" + std::to_string(i));
    registered.insert(registered.end(), {"txt", "doc", "xls", "htm", "bmp", "exe"});
    DocumentExtensionSet documents;
    FillDocumentExtensionSet(documents, ComposeDocumentExtensionList(registered, "EXE|DLL|COM|SYS|VXD", "", "XYZ"));
    ClassifyInputs inputs;
    inputs.DownloadModules = "IEXPLORE|NETSCAPE|FTP";
    inputs.IsDocument = IsDocument;
    inputs.Context = &documents;

    // Timed by hand around merge and classification only, in this thread's CPU time: the
    // build machine is shared, and wall time would measure the neighbours. The journal is
    // copied in with the spare room a journal grown by doubling has, so the timing is of
    // the refresh rather than of a fresh 20 MB allocation every round.
    for (auto _ : state) {
        std::vector<ActionRecord> journal;
        journal.reserve(base.size() + files.size() + keys.size());
        journal = base;
        double start = ThreadSeconds();
        MergeReports(journal, files.data(), files.size(), keys.data(), keys.size());
        ClassifyRecords(journal, inputs);
        benchmark::DoNotOptimize(journal.data());
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MergeAndClassify)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Complexity();

} // namespace
