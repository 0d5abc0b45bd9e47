// Fuzzes the file report parser, its round trip, and the indexed rewrites against the literal ones.
// Longer run (from the repository root; new finds go to the scratch folder, not the seeds):
//   cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DREWYND_FUZZ=ON && cmake --build build/fuzz -j2 --target fuzz_file_report && mkdir -p build/fuzz/found-file_report && build/fuzz/fuzz_file_report -max_total_time=1800 -max_len=65536 build/fuzz/found-file_report tests/fuzz/corpus/file_report
#include <cstdlib>
#include <cstring>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "journal/machine.h"
#include "tests/native/file_report_literal.h"

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

template <size_t N>
bool Terminated(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

std::string Bytes(const std::vector<FileReportEntry>& entries)
{
    std::string out;
    for (const FileReportEntry& e : entries) out += SerializeFileReportEntry(e);
    return out;
}

// Some files have sizes, decided by the path alone so both rewrites see the same disk.
uint32_t FakeSize(const char* path)
{
    size_t n = std::strlen(path);
    return n % 3 == 0 ? 0 : uint32_t(n * 7);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::vector<FileReportEntry> entries = ParseFileReport(data, size);
    std::string bytes = Bytes(entries);
    Check(bytes.size() <= size);
    for (const FileReportEntry& e : entries)
        Check(Terminated(e.Path) && Terminated(e.ProgramName) && Terminated(e.ProgramPath) &&
              Terminated(e.OtherPath) && Terminated(e.Tag));
    std::vector<FileReportEntry> again =
        ParseFileReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    Check(again.size() == entries.size() && Bytes(again) == bytes);

    // A journal of move-aside records made from the report's own paths, so that the
    // journal search finds something.
    ActionJournal.clear();
    for (const FileReportEntry& e : entries) {
        ActionRecord r;
        r.ActionType = e.ActionType == ActionModify ? ActionMoveAside : e.ActionType;
        r.Path = e.OtherPath;
        r.CopyPath = e.Path;
        ActionJournal.push_back(r);
    }
    TheMachine.FileSizeOnDisk = FakeSize;
    std::vector<FileReportEntry> indexed = entries, oracle = entries;
    RewriteFileReport(indexed);
    literal::LiteralRewrite(oracle);
    Check(indexed.size() <= entries.size());
    Check(Bytes(indexed) == Bytes(oracle));
    ActionJournal.clear();
    return 0;
}
