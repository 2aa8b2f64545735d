#pragma once

// Times, in one loop, bare JSON parsing of an answer and parsing plus mapping it into records,
// so that their ratio compares runs under the same conditions. Reports the answer's size, both
// times per iteration and their ratio as counters.
#include "platform/foundation/values/Json.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

template <typename ParseAndMap>
void measureMappingOverParse(benchmark::State& state, const std::string& text, ParseAndMap parseAndMap)
{
    using Clock = std::chrono::steady_clock;
    double parseSeconds = 0;
    double mapSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        foundation::Json answer = foundation::Json::parse(text);
        benchmark::DoNotOptimize(answer);
        const auto t1 = Clock::now();
        auto records = parseAndMap(text);
        benchmark::DoNotOptimize(records);
        const auto t2 = Clock::now();
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        mapSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["answer_kb"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["parse_ms"] = parseSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["parse_and_map_ms"] = mapSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = mapSeconds / parseSeconds;
}
