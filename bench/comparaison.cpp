// The comparison of two reads of 65,535 records each, beyond their two loads: the generated log
// of each layout compared with itself, so that every fault is in both reads.
#include "JournalGenere.h"

#include <helvo/ComparaisonJdd.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_Comparaison(benchmark::State& state, bool fullCAN) {
    banc::reglerHote(fullCAN, banc::kEnregistrementsMax);
    JddObj precedent(banc::kTable);
    JddObj courant(banc::kTable);
    if (!banc::verifier(state,
                        banc::charger(precedent, fullCAN) && banc::charger(courant, fullCAN)))
        return;
    std::size_t lignes = 0;
    for (auto _ : state) {
        auto comparaison = std::make_unique<ComparaisonJdd>(precedent, courant, fullCAN);
        lignes = comparaison->lignes().size();
        benchmark::DoNotOptimize(lignes);
        state.PauseTiming();
        comparaison.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(lignes);
    ConnexionSqlite::fermerToutes();
}

} // namespace

BENCHMARK_CAPTURE(BM_Comparaison, Classique, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Comparaison, FullCan, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
