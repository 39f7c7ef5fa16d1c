// Filtering a full log (65,535 events) with each filter on, and intersecting the results.
#include "Filtrage.h"
#include "FiltreContexte.h"
#include "FiltreKm.h"

#include <debugout/DebugStream.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr unsigned kNbEvenements = 65535;

// A classic log with varied contexts, so that every filter keeps part of it.
class GrandJournal {
public:
    // Each value follows the event index with its own period, so the criteria cut the log in
    // different places and the contents are the same on every run.
    GrandJournal() {
        DebugStream::desactiver();
        m_evenements.reserve(kNbEvenements);
        m_tableau.Reserve(kNbEvenements);
        for (unsigned i = 0; i < kNbEvenements; ++i) {
            auto e = std::make_unique<Evenement>();
            e->libelleDefaut("@P15436-DIAGPH");
            ValeursContexte v;
            // Distances grow in steps of 3, from 0 to 196,602.
            v.km(i * 3ul);
            v.tensionBatterie(11.0f + static_cast<float>(i % 70) / 10.0f);
            v.donneesSEV(static_cast<unsigned char>(i % 5 == 4 ? 255 : i % 4));
            v.vitesseVehicule(static_cast<float>(i % 130));
            v.tempEau(static_cast<float>(i % 120));
            // 37 shares no factor with 6000, so all values from 0 to 5999 occur, well scattered
            // between neighbours.
            v.regime(static_cast<float>((i * 37) % 6000));
            e->apparition(&v);
            // The table borrows the pointer, while m_evenements keeps the event alive for as long
            // as the log.
            m_tableau.Add(e.get());
            m_evenements.push_back(std::move(e));
        }
    }
    const TableauEvenements& tableau() const { return m_tableau; }

private:
    std::vector<std::unique_ptr<Evenement>> m_evenements;
    TableauEvenements m_tableau;
};

// Built on the first call and then shared by every benchmark here. Each one calls it before its
// timed loop, so the building is not measured.
const GrandJournal& journal() {
    static const GrandJournal j;
    return j;
}

// Marks the filter as changed. The loops call it before each filtering because neither the
// criteria nor the events differ from one pass to the next.
void recalculer(FiltreJdd& filtre) {
    filtre.setModifie(true);
}

void BM_FiltreKm(benchmark::State& state) {
    const TableauEvenements& evenements = journal().tableau();
    FiltreKm filtre;
    // With steps of 3, this range spans events 10,000 to 50,000, about 40,000 of the 65,535.
    filtre.criteres(30000, 150000);
    filtre.setActif(true);
    for (auto _ : state) {
        recalculer(filtre);
        benchmark::DoNotOptimize(filtre.filtrer(evenements).size());
    }
}
BENCHMARK(BM_FiltreKm)->Unit(benchmark::kMillisecond);

void BM_FiltreContexte(benchmark::State& state) {
    const TableauEvenements& evenements = journal().tableau();
    FiltreContexte filtre;
    filtre.criteres().tensionBatterie(2);
    filtre.criteres().regime(2);
    filtre.setActif(true);
    for (auto _ : state) {
        recalculer(filtre);
        benchmark::DoNotOptimize(filtre.filtrer(evenements).size());
    }
}
BENCHMARK(BM_FiltreContexte)->Unit(benchmark::kMillisecond);

void BM_Intersecter(benchmark::State& state) {
    const TableauEvenements& evenements = journal().tableau();
    FiltreKm km;
    km.criteres(30000, 150000);
    km.setActif(true);
    FiltreContexte ctx;
    ctx.criteres().tensionBatterie(2);
    ctx.setActif(true);
    // Both filters run once, before the loop, so only the intersection is timed.
    const TableauEvenements a = km.filtrer(evenements);
    const TableauEvenements b = ctx.filtrer(evenements);
    for (auto _ : state)
        benchmark::DoNotOptimize(intersecter(a, b).size());
}
BENCHMARK(BM_Intersecter)->Unit(benchmark::kMillisecond);

// What the filtering state does: both filters over the whole log, then the intersection.
void BM_FiltrageComplet(benchmark::State& state) {
    const TableauEvenements& evenements = journal().tableau();
    FiltreKm km;
    km.criteres(30000, 150000);
    km.setActif(true);
    FiltreContexte ctx;
    ctx.criteres().tensionBatterie(2);
    ctx.criteres().donneesSEV(1);
    ctx.setActif(true);
    for (auto _ : state) {
        // Both filters need the mark on each pass, since both are part of the time measured here.
        recalculer(km);
        recalculer(ctx);
        const TableauEvenements& a = km.filtrer(evenements);
        const TableauEvenements& b = ctx.filtrer(evenements);
        benchmark::DoNotOptimize(intersecter(a, b).size());
    }
}
BENCHMARK(BM_FiltrageComplet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
