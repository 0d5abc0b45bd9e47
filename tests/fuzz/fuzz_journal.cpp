// Fuzzes the journal file parser: whole records before any damage, and a faithful round trip.
// Longer run (from the repository root; new finds go to the scratch folder, not the seeds):
//   cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DREWYND_FUZZ=ON && cmake --build build/fuzz -j2 --target fuzz_journal && mkdir -p build/fuzz/found-journal && build/fuzz/fuzz_journal -max_total_time=1800 -max_len=65536 build/fuzz/found-journal tests/fuzz/corpus/journal
#include <cstdlib>

#include "journal/action_record.h"

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    JournalParseResult parsed = ParseJournalBytes(data, size);
    Check(parsed.GoodBytes <= size);
    Check(parsed.Damaged || parsed.GoodBytes == size);
    for (const ActionRecord& r : parsed.Records) Check(r.ProgramName[8] == 0 && r.Undone == 0);

    // Re-serialising what was read and reading it again gives the same records, whole.
    std::string bytes = SerializeJournal(parsed.Records);
    JournalParseResult again = ParseJournalBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    Check(!again.Damaged && again.GoodBytes == bytes.size());
    Check(again.Records.size() == parsed.Records.size());
    for (size_t i = 0; i < again.Records.size(); ++i)
        Check(SerializeRecord(again.Records[i]) == SerializeRecord(parsed.Records[i]));
    return 0;
}
