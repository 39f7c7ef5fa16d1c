// The report page and the terminal timeline of the generated 65,535-record logs (5,000 faults).

#include "JournalGenere.h"

#include "rapport/Chronogramme.h"
#include "rapport/FenetreChronogramme.h"

#include <helvo/RapportHtml.h>
#include <screenbase/Peintre.h>
#include <term/TerminalMemoire.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

banc::Run& run(bool fullCAN) {
    static std::unique_ptr<banc::Run> runs[2];
    std::unique_ptr<banc::Run>& r = runs[fullCAN ? 1 : 0];
    if (!r)
        r = std::make_unique<banc::Run>(fullCAN);
    banc::reglerHote(fullCAN, banc::kEnregistrementsMax);
    return *r;
}

// The whole page in memory, as helvo report writes it; its size in MB as a counter.
void BM_Rapport(benchmark::State& state, bool fullCAN) {
    banc::Run& r = run(fullCAN);
    if (!banc::verifier(state, r.charge()))
        return;
    RapportHtml::Entete entete;
    entete.fichierJdd = ReglagesHote::instance().fichierJdd;
    entete.date = "2026-01-01 00:00";
    entete.fullCAN = fullCAN;
    std::size_t taille = 0;
    for (auto _ : state) {
        const std::string page = RapportHtml::ecrire(*r.donnees().journalDftCom(), entete);
        taille = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["MB"] = static_cast<double>(taille) / 1e6;
    state.counters["peak_MiB"] = banc::picMio();
}
BENCHMARK_CAPTURE(BM_Rapport, Classique, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rapport, FullCan, true)->Unit(benchmark::kMillisecond);

// What F8 does before the first wait: the timeline of the whole log and its body drawn on an
// 80 by 24 terminal.
struct FenetreMesuree : FenetreChronogramme {
    using FenetreChronogramme::dessinerCorps;
    using FenetreChronogramme::FenetreChronogramme;
};

void BM_Chronogramme(benchmark::State& state, bool fullCAN) {
    banc::Run& r = run(fullCAN);
    if (!banc::verifier(state, r.charge()))
        return;
    TerminalMemoire terminal(24, 80);
    for (auto _ : state) {
        Chronogramme c(r.donnees().resultatFiltre(), fullCAN, r.donnees().kmTotal());
        c.mettreEnTete(0, 0, "", "");
        FenetreMesuree fenetre(nullptr, c);
        Peintre corps(terminal, 4, 0, 24 - 7, 80);
        fenetre.dessinerCorps(corps);
        benchmark::DoNotOptimize(c.defauts().data());
    }
}
BENCHMARK_CAPTURE(BM_Chronogramme, Classique, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Chronogramme, FullCan, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
