// Speed of expanding saved copies, beside memcpy and LZ4 on the same 32 KiB blocks.
//
// The corpus (about 50 MB of text, fixed-size records, executable-like code and noise)
// is compressed once with the recorder's compressor. The main figures expand block by
// block into one reused buffer, as a restore does; the fresh-buffer run shows apart
// what a new zero-filled N + 256 buffer costs (new pages are expensive here).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "journal/saved_copy.h"

#ifdef REWYND_HAVE_LZ4
#include <lz4.h>
#endif

namespace {

// Both compressors and the memcpy baseline work in blocks of this size; every buffer below is one
// block plus 256 spare bytes.
const size_t BlockSize = 32768;
// 50 << 20 is 52,428,800 bytes, exactly 1,600 blocks, so every block is full and no block loop
// reads past Raw.
const size_t CorpusSize = 50u << 20;

// Appends exactly n bytes: each word is followed by a space, or by CRLF when rng() % 9 is 0, and
// the final resize cuts the last word short.
void AppendText(std::string& s, std::mt19937& rng, size_t n)
{
    static const char* words[] = {"the", "of", "and", "to", "in", "file", "undo", "program", "Windows",
                                  "registry", "value", "is", "was", "for", "with", "system", "copy",
                                  "\r\n", "[Settings]", "=", "0", "1", "c:\\windows\\system", ".dll"};
    size_t end = s.size() + n;
    while (s.size() < end) {
        s += words[rng() % (sizeof words / sizeof *words)];
        s += (rng() % 9) ? " " : "\r\n";
    }
    s.resize(end);
}

// Appends exactly n bytes of near-identical 48-byte records: a rising id, a stamp from 64 values,
// 16 letters each drawn from four consecutive letters starting at i & 7 (so A to K), one byte of 0
// to 2, and zeros elsewhere.
void AppendRecords(std::string& s, std::mt19937& rng, size_t n)
{
    size_t end = s.size() + n;
    uint32_t id = rng() % 1000;
    while (s.size() < end) {
        unsigned char rec[48] = {};
        std::memcpy(rec, &id, 4);
        ++id;
        uint32_t stamp = 0x2A210000 + (rng() % 64);
        std::memcpy(rec + 4, &stamp, 4);
        for (int i = 8; i < 24; ++i) rec[i] = "ABCDEFGHIJKLMNOP"[(rng() % 4) + (i & 7)];
        rec[30] = uint8_t(rng() % 3);
        s.append(reinterpret_cast<char*>(rec), sizeof rec);
    }
    s.resize(end);
}

// Appends exactly n bytes from seven fixed byte sequences; lens holds each row's real length
// because rows are zero-padded to 6. In row 2 one of bytes 1 to 4 becomes random, so those rarely
// repeat exactly.
void AppendCode(std::string& s, std::mt19937& rng, size_t n)
{
    static const unsigned char ops[][6] = {{0x55, 0x8B, 0xEC}, {0x8B, 0x45, 0x08}, {0xE8, 0, 0, 0, 0},
                                           {0x83, 0xC4, 0x04}, {0x5D, 0xC3},       {0x6A, 0x00},
                                           {0xFF, 0x15, 0x10, 0x20, 0x40, 0x00}};
    static const size_t lens[] = {3, 3, 5, 3, 2, 2, 6};
    size_t end = s.size() + n;
    while (s.size() < end) {
        size_t k = rng() % 7;
        std::string op(reinterpret_cast<const char*>(ops[k]), lens[k]);
        if (k == 2) op[1 + rng() % 4] = char(rng());
        s += op;
    }
    s.resize(end);
}

// Poorly compressible bytes; the corpus asks for n / 4 of them, so noise pieces run from 1,024 to
// about 16,000 bytes.
void AppendNoise(std::string& s, std::mt19937& rng, size_t n)
{
    for (size_t i = 0; i < n; ++i) s.push_back(char(rng()));
}

struct Corpus {
    std::string Raw;
    std::vector<std::string> Lzrw1Blocks;   // each with its 4-byte header
    std::string Copy;                       // the whole saved copy
#ifdef REWYND_HAVE_LZ4
    std::vector<std::string> Lz4Blocks;
#endif
    Corpus()
    {
        // The fixed seed gives the same corpus on every run; of ten draws, four pick text, two
        // records, three code and one noise, in pieces of 4,096 to 64,095 bytes.
        std::mt19937 rng(12345);
        while (Raw.size() < CorpusSize) {
            size_t n = 4096 + rng() % 60000;
            switch (rng() % 10) {
            case 0: case 1: case 2: case 3: AppendText(Raw, rng, n); break;
            case 4: case 5: AppendRecords(Raw, rng, n); break;
            case 6: case 7: case 8: AppendCode(Raw, rng, n); break;
            default: AppendNoise(Raw, rng, n / 4); break;
            }
        }
        Raw.resize(CorpusSize);
        // The whole saved copy feeds only the fresh-buffer run; the per-block LZRW1 and LZ4 lists
        // feed the reused-buffer runs.
        Copy = CompressCopy(Raw, BlockSize);
        const unsigned char* raw = reinterpret_cast<const unsigned char*>(Raw.data());
        for (size_t at = 0; at < Raw.size(); at += BlockSize) {
            Lzrw1Blocks.push_back(CompressBlock(raw + at, BlockSize));
#ifdef REWYND_HAVE_LZ4
            std::string out(LZ4_compressBound(int(BlockSize)), '\0');
            int n = LZ4_compress_default(Raw.data() + at, &out[0], int(BlockSize), int(out.size()));
            // The string is shrunk from the LZ4_compressBound size to the length produced, so the
            // timed loop passes exact input sizes.
            out.resize(size_t(n));
            Lz4Blocks.push_back(out);
#endif
        }
        size_t packed = 0;
        for (const std::string& b : Lzrw1Blocks) packed += b.size();
        std::fprintf(stderr, "corpus: %zu bytes, LZRW1 blocks %zu bytes (%.1f%%)", Raw.size(), packed,
                     100.0 * packed / Raw.size());
#ifdef REWYND_HAVE_LZ4
        size_t lz4 = 0;
        for (const std::string& b : Lz4Blocks) lz4 += b.size();
        std::fprintf(stderr, ", LZ4 blocks %zu bytes (%.1f%%)", lz4, 100.0 * lz4 / Raw.size());
#endif
        std::fprintf(stderr, "\n");
    }
};

const Corpus& TheCorpus()
{
    // Built on the first call, which comes before any timing loop starts, then shared by every
    // benchmark in the process.
    static const Corpus corpus;
    return corpus;
}

void Lzrw1ExpandReused(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    std::vector<unsigned char> buffer(BlockSize + 256);
    for (auto _ : state) {
        for (const std::string& b : c.Lzrw1Blocks) {
            long n = ExpandBlock(reinterpret_cast<const unsigned char*>(b.data()), b.size(), buffer.data(),
                                 buffer.size());
            // Each block must give back exactly one block of output; otherwise the run is marked
            // failed rather than timing a short expansion.
            if (n != long(BlockSize)) state.SkipWithError("block did not expand");
            // Keeps the expansion from being optimised away, since nothing reads buffer.
            benchmark::DoNotOptimize(buffer.data());
        }
        benchmark::ClobberMemory();
    }
    // Throughput counts output bytes, 52,428,800 per round, in every run here, so the MB/s figures
    // compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.Raw.size()));
}
BENCHMARK(Lzrw1ExpandReused)->Unit(benchmark::kMillisecond);

void MemcpyReused(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    std::vector<unsigned char> buffer(BlockSize + 256);
    for (auto _ : state) {
        for (size_t at = 0; at < c.Raw.size(); at += BlockSize) {
            std::memcpy(buffer.data(), c.Raw.data() + at, BlockSize);
            benchmark::DoNotOptimize(buffer.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.Raw.size()));
}
BENCHMARK(MemcpyReused)->Unit(benchmark::kMillisecond);

#ifdef REWYND_HAVE_LZ4
void Lz4DecompressSafeReused(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    std::vector<char> buffer(BlockSize + 256);
    for (auto _ : state) {
        for (const std::string& b : c.Lz4Blocks) {
            // LZ4_decompress_safe returns the bytes written, or a negative number on malformed
            // input, so anything but one full block fails the run.
            int n = LZ4_decompress_safe(b.data(), buffer.data(), int(b.size()), int(buffer.size()));
            if (n != int(BlockSize)) state.SkipWithError("LZ4 block did not expand");
            benchmark::DoNotOptimize(buffer.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.Raw.size()));
}
BENCHMARK(Lz4DecompressSafeReused)->Unit(benchmark::kMillisecond);
#endif

// The whole copy at once, as the INI comparison does: includes the new N + 256 buffer.
void Lzrw1ExpandCopyFreshBuffer(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    for (auto _ : state) {
        ExpandedCopy e = ExpandCopy(reinterpret_cast<const unsigned char*>(c.Copy.data()), c.Copy.size());
        if (e.Damaged || e.Length != c.Raw.size()) state.SkipWithError("copy did not expand");
        benchmark::DoNotOptimize(e.Data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.Raw.size()));
}
BENCHMARK(Lzrw1ExpandCopyFreshBuffer)->Unit(benchmark::kMillisecond);

// Prints the usual table and, at the end, the expander's speed as a share of the others'.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps one bytes_per_second figure per function name. Plain runs are stored as they come; a
    // median aggregate overwrites them and marks the name, so later plain runs are ignored, while
    // mean, stddev and other aggregates never count. With three repetitions, three values land in
    // turn and the median replaces the last.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark; otherwise the one run.
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            if (it == r.counters.end()) continue;
            std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name != "median") continue;
                median_[name] = true;
            } else if (median_[name]) {
                continue;
            }
            speed_[name] = double(it->second);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // operator[] yields 0 for a benchmark that did not run, for example when filtered out,
        // which is why each ratio is guarded by ours > 0.
        double ours = speed_["Lzrw1ExpandReused"];
        std::printf("\nOutput speed, MB/s:\n");
        // The map prints names in alphabetical order; bytes per second over 1e6 gives decimal
        // MB/s.
        for (const auto& kv : speed_) std::printf("  %-28s %9.1f\n", kv.first.c_str(), kv.second / 1e6);
        if (speed_.count("Lz4DecompressSafeReused") && ours > 0)
            std::printf("LZRW1 expander / LZ4_decompress_safe: %.2fx (goal: at least 0.65x)\n",
                        ours / speed_["Lz4DecompressSafeReused"]);
        if (speed_.count("MemcpyReused") && ours > 0)
            std::printf("LZRW1 expander / memcpy: %.2fx\n", ours / speed_["MemcpyReused"]);
    }

private:
    std::map<std::string, double> speed_;
    std::map<std::string, bool> median_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Flags the library did not consume end the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
