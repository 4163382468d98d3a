#pragma once
// A document produced for 100 items and for 1,000, in interleaved rounds: prints each size's
// minimum and median, the time per item at each size and their ratio, and sets them as the
// benchmark's counters. The bar is a ratio of 1.2 at most: the time grows linearly with the items
// (a part that read its rows from the first for each item would grow with their square).
#include "bench/common/rounds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace vex::bench {

inline void MedeDocumentoPorItem(benchmark::State &state, std::function<void()> cemItens,
                                 std::function<void()> milItens)
{
    std::vector<Workload> cargas = {
        {"100 items to PDF", std::move(cemItens), {}},
        {"1,000 items to PDF", std::move(milItens), {}},
    };
    const int rodadas = Rounds();
    for (auto _ : state)
        RunInterleaved(cargas, rodadas);
    PrintInterleaved(cargas, rodadas);
    const double cem = cargas[0].Minimum() / 100, mil = cargas[1].Minimum() / 1000;
    const double razao = cem > 0 ? mil / cem : 0;
    std::printf("  per item: 100 items %.3f ms, 1,000 items %.3f ms; ratio %.2f (bar <= 1.2)\n",
                cem, mil, razao);
    PrintLoad();
    state.counters["per_item_100_ms"] = cem;
    state.counters["per_item_1000_ms"] = mil;
    state.counters["ratio"] = razao;
}

} // namespace vex::bench
