// Speed of comparing large INI texts (system.ini-sized and far beyond).
#include <benchmark/benchmark.h>

#include <string>

#include "undo/ini_diff.h"

namespace {

std::string MakeIni(int sections, int keys, int changed)
{
    std::string text;
    for (int s = 0; s < sections; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < keys; ++k)
            text += "Key" + std::to_string(k) + "=" + std::to_string((k + s) % (changed ? 97 : 1000003)) + "\r\n";
    }
    return text;
}

void BM_DiffIniTexts(benchmark::State& state)
{
    std::string before = MakeIni(int(state.range(0)), int(state.range(1)), 0);
    std::string after = MakeIni(int(state.range(0)), int(state.range(1)), 1);
    for (auto _ : state) benchmark::DoNotOptimize(DiffIniTexts(before, after));
    // Throughput counts the bytes of both texts, since the diff reads both.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(before.size() + after.size()));
}
BENCHMARK(BM_DiffIniTexts)->Args({20, 50})->Args({10, 500})->Args({10, 5000})->Args({10, 20000});

} // namespace
