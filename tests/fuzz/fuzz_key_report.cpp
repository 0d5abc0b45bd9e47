// Fuzzes the registry report parser: bounded texts, exact data lengths, a stable round trip.
// Longer run (from the repository root; new finds go to the scratch folder, not the seeds):
//   cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DREWYND_FUZZ=ON && cmake --build build/fuzz -j2 --target fuzz_key_report && mkdir -p build/fuzz/found-key_report && build/fuzz/fuzz_key_report -max_total_time=1800 -max_len=65536 build/fuzz/found-key_report tests/fuzz/corpus/key_report
#include <cstdlib>
#include <cstring>

#include "journal/key_report.h"

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

std::string Bytes(const std::vector<KeyReportEntry>& entries)
{
    std::string out;
    for (const KeyReportEntry& e : entries) out += SerializeKeyReportEntry(e);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::vector<KeyReportEntry> entries = ParseKeyReport(data, size);
    std::string bytes = Bytes(entries);
    Check(bytes.size() <= size);
    for (const KeyReportEntry& e : entries) {
        Check(std::memchr(e.ProgramName, 0, sizeof e.ProgramName) && std::memchr(e.ProgramPath, 0, sizeof e.ProgramPath) &&
              std::memchr(e.KeyPath, 0, sizeof e.KeyPath));
        Check(e.OldLength >= 0 && size_t(e.OldLength) == e.OldData.size());
        Check(e.NewLength >= 0 && size_t(e.NewLength) == e.NewData.size());
    }
    std::vector<KeyReportEntry> again = ParseKeyReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    Check(again.size() == entries.size() && Bytes(again) == bytes);
    // The data buffers are carried over byte for byte, never case-converted.
    for (size_t i = 0; i < entries.size(); ++i)
        Check(again[i].OldData == entries[i].OldData && again[i].NewData == entries[i].NewData);
    return 0;
}
