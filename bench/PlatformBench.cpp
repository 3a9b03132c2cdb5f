#include <benchmark/benchmark.h>

#include <string>

#include "Platform.h"

// Text files are decoded in one piece after reading; a satellite list of 10,000 lines.
static void BM_DecodeTextUtf8(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "19.2,\"Astra 1KR\"\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeText(text.data(), text.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeTextUtf8);
