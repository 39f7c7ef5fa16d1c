// The rows of each list for a full filter result: 65,535 events spread over 5,000 faults.

#include "EtatAfficherAntiChrono.h"
#include "EtatAfficherChrono.h"
#include "EtatAfficherQtt.h"
#include "EtatAfficherQttFullCan.h"
#include "TriQuantite.h"

#include <debugout/DebugStream.h>
#include <helvo/Evenement.h>
#include <helvo/ValeursContexte.h>
#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// Measures how long the lists take to sort and build their rows from a log held in memory. Each
// list benchmark makes its GrandJournal once, before the loop, then builds a new list or window in
// each iteration, so nothing carries over between iterations. The two sorts are also timed alone,
// and the last benchmark times a bare window, which helps to see where the time of a full list
// goes.
constexpr int NB_EVENEMENTS = 65535;
constexpr int NB_DEFAUTS = 5000;

// A log as the reader leaves it: classic faults (LID, absolute number, code) or FullCAN faults
// (code on a unit), appearances, disappearances and pairs of both.
class GrandJournal {
public:
    // The number d fixes the identity of a fault, so events with the same d are occurrences of one
    // fault. In classic, d = 4999 gives LID 0x89, number 499 and code "1387". In FullCAN, d = 2503
    // gives code 3 on unit 0x11, while d = 3 gives the same code on unit 0x10: two faults that
    // differ only by their unit.
    explicit GrandJournal(bool fullCAN) {
        std::mt19937 gen(12345);
        std::uniform_int_distribution<int> quelDefaut(0, NB_DEFAUTS - 1);
        std::uniform_int_distribution<int> quelsContextes(1, 3);
        for (int i = 0; i < NB_EVENEMENTS; ++i) {
            int d = quelDefaut(gen);
            auto e = std::make_unique<Evenement>();
            char texte[16];
            if (fullCAN) {
                e->codeFullCan(static_cast<unsigned short>(d % 2500),
                               static_cast<unsigned char>(0x10 + d / 2500),
                               Evenement::CALCULATEUR_CODE_HEXA);
                e->kmDefaut(static_cast<unsigned long>(i) * 10);
            } else {
                e->numLID(0x80 + d / 500);
                e->numAbsolu(d % 500);
                std::snprintf(texte, sizeof texte, "%04X", d);
                e->codeDefaut(texte);
            }
            // Only 50 labels, 100 to 149, for 5,000 faults: a label does not identify a fault.
            std::snprintf(texte, sizeof texte, "@P%d-DIAGPH", 100 + d % 50);
            e->libelleDefaut(texte);
            ValeursContexte v;
            // The mileage grows by 10 with each event, so the order of the log is also the order
            // of mileage.
            v.km(static_cast<unsigned long>(i) * 10);
            // Bit 1 is an appearance, bit 2 a disappearance, and 3 sets both. A FullCAN event gets
            // just one of them: a disappearance when i is a multiple of 3, otherwise an
            // appearance.
            int c = fullCAN ? (i % 3 == 0 ? 2 : 1) : quelsContextes(gen);
            if (c & 1)
                e->apparition(&v);
            if (c & 2)
                e->disparition(&v);
            // The table takes the raw pointer before the move, which leaves e null. The event
            // itself stays at its address, even when the vector grows.
            m_tableau.Add(e.get());
            m_evenements.push_back(std::move(e));
        }
    }
    const TableauEvenements& tableau() const { return m_tableau; }

private:
    // Owns the events that m_tableau points to. Declared first, it is destroyed after the table.
    std::vector<std::unique_ptr<Evenement>> m_evenements;
    TableauEvenements m_tableau;
};

void BM_TriParQuantite(benchmark::State& state) {
    DebugStream::desactiver();
    GrandJournal journal(false);
    for (auto _ : state) {
        TableauTriQuantite t;
        EtatAfficherQtt::triParQuantite(t, journal.tableau());
        benchmark::DoNotOptimize(t.size());
    }
}
BENCHMARK(BM_TriParQuantite)->Unit(benchmark::kMillisecond);

// Same measure as the classic sort, on a FullCAN log, where the unit is part of what tells faults
// apart.
void BM_TriParOccurence(benchmark::State& state) {
    DebugStream::desactiver();
    GrandJournal journal(true);
    for (auto _ : state) {
        TableauTriQuantite t;
        EtatAfficherQtt::triParOccurence(t, journal.tableau());
        benchmark::DoNotOptimize(t.size());
    }
}
BENCHMARK(BM_TriParOccurence)->Unit(benchmark::kMillisecond);

// The rows of each list as its state builds them, into a window that is not shown.

void BM_LignesChrono(benchmark::State& state) {
    DebugStream::desactiver();
    GrandJournal journal(false);
    for (auto _ : state) {
        // Created and destroyed inside the loop, so the cost of the window itself is part of the
        // time.
        TFenetreJDD fenetre(nullptr);
        EtatAfficherChrono::ajouterLignes(fenetre, journal.tableau());
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}
BENCHMARK(BM_LignesChrono)->Unit(benchmark::kMillisecond);

void BM_LignesAntiChrono(benchmark::State& state) {
    DebugStream::desactiver();
    GrandJournal journal(true);
    for (auto _ : state) {
        TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
        EtatAfficherAntiChrono::ajouterLignes(fenetre, journal.tableau());
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}
BENCHMARK(BM_LignesAntiChrono)->Unit(benchmark::kMillisecond);

// Times the sort and the rows together; BM_TriParQuantite gives the share of the sort on an
// identical log.
void BM_LignesQtt(benchmark::State& state) {
    DebugStream::desactiver();
    GrandJournal journal(false);
    for (auto _ : state) {
        TFenetreJDD fenetre(nullptr);
        TableauTriQuantite lignes;
        EtatAfficherQtt::triParQuantite(lignes, journal.tableau());
        EtatAfficherQtt::ajouterLignes(fenetre, lignes);
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}
BENCHMARK(BM_LignesQtt)->Unit(benchmark::kMillisecond);

// The FullCAN counterpart: BM_TriParOccurence times its sort alone.
void BM_LignesQttFullCan(benchmark::State& state) {
    DebugStream::desactiver();
    GrandJournal journal(true);
    for (auto _ : state) {
        TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_QUANTITE);
        TableauTriQuantite lignes;
        EtatAfficherQtt::triParOccurence(lignes, journal.tableau());
        EtatAfficherQttFullCan::ajouterLignes(fenetre, lignes);
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}
BENCHMARK(BM_LignesQttFullCan)->Unit(benchmark::kMillisecond);

// What the window alone costs to take 65,535 rows, for comparison with the lists above.
void BM_FenetreSeule(benchmark::State& state) {
    DebugStream::desactiver();
    // One row, filled once and added again each time, so that preparing rows from events does not
    // count.
    AffichageJDD ligne;
    ligne.libelleDefaut("Injecteur cylindre 1");
    for (auto _ : state) {
        TFenetreJDD fenetre(nullptr);
        for (int i = 0; i < NB_EVENEMENTS; ++i)
            fenetre.ajouteDefaut(ligne);
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}
BENCHMARK(BM_FenetreSeule)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
