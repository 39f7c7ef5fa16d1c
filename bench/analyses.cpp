// The context search of an event and the significance search of a fault with 10,000
// occurrences in a full log (65,535 events), classic and FullCAN.
#include "EtatRechercherContexte.h"
#include "EtatRechercherSignificativite.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageContexte.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kNbEvenements = 65535;
constexpr unsigned kNbOccurrences = 10000;
constexpr int kLID = 12;
constexpr int kAbsolu = 34;
constexpr unsigned char kUCE = 0x52;
constexpr unsigned short kCode = 0x8123;

// One event out of every kPas belongs to the fault under study, the others to 40 other faults.
constexpr unsigned kPas = kNbEvenements / kNbOccurrences;

// kPas is 65535 / 10000 = 6, so the occurrences sit at 0, 6, 12 and so on up to 59,994. The second
// test stops at exactly 10,000 of them; the last 5,540 events hold none.
bool estOccurrence(unsigned i) {
    return i % kPas == 0 && i / kPas < kNbOccurrences;
}

VaJDD variable(unsigned char type, const std::vector<unsigned char>& octets) {
    VaJDD v;
    v.setTypeVA(type);
    v.setNbOctetValeur(static_cast<unsigned>(octets.size()));
    v.setValeurVA(reinterpret_cast<const char*>(octets.data()),
                  static_cast<unsigned>(octets.size()));
    return v;
}

// Copies the float's bytes as they lie in memory, in the byte order of the host.
VaJDD reel(unsigned char type, float valeur) {
    std::vector<unsigned char> octets(4);
    std::memcpy(octets.data(), &valeur, 4);
    return variable(type, octets);
}

// A full log held by automaton data, its filter result being the whole log.
class GrandJournal {
public:
    // Fills the log once, outside the timed loops. The values are computed from the index alone,
    // so each run of a benchmark works on the same log.
    GrandJournal(bool fullCan, bool avecDisparitions)
        : m_donnees("defauts", "", "", "", "", fullCan, fullCan ? "V" : "", "") {
        DebugStream::desactiver();
        m_evenements.reserve(kNbEvenements);
        m_tableau.Reserve(kNbEvenements);
        for (unsigned i = 0; i < kNbEvenements; ++i) {
            auto e = std::make_unique<Evenement>();
            const bool occurrence = estOccurrence(i);
            ValeursContexte v;
            v.km(i * 3ul);
            if (fullCan) {
                // The other events take codes 0 to 39, none of which can equal kCode.
                e->codeFullCan(occurrence ? kCode : static_cast<unsigned short>(i % 40), kUCE,
                               Evenement::CALCULATEUR_CODE_HEXA);
                e->kmDefaut(i * 3ul);
                v.addLesVA(reel(1, 11.0f + static_cast<float>(i % 40) / 10.0f));
                v.addLesVA(variable(2, {static_cast<unsigned char>(i % 7)}));
                v.addLesVA(reel(3, static_cast<float>(i % 90)));
                v.addLesVA(variable(6, {static_cast<unsigned char>(i % 130)}));
                v.addLesVA(variable(7, {static_cast<unsigned char>(i % 10)}));
                v.addLesVA(variable(8, {static_cast<unsigned char>(i % 256), 0x0F}));
            } else {
                // The other events also reach LID 12, through i % 40, but with absolute number 1
                // instead of 34. Only the pair of numbers tells the studied fault apart.
                e->numLID(occurrence ? kLID : static_cast<int>(i % 40));
                e->numAbsolu(occurrence ? kAbsolu : 1);
                e->groupe('B');
                v.tensionBatterie(11.0f + static_cast<float>(i % 70) / 10.0f);
                // One event in five gets 255, the others a value from 0 to 3.
                v.donneesSEV(static_cast<unsigned char>(i % 5 == 4 ? 255 : i % 4));
                v.vitesseVehicule(static_cast<float>(i % 130));
                v.regime(static_cast<float>((i * 37) % 6000));
            }
            e->libelleDefaut("@P15436-DIAGPH");
            e->apparition(&v);
            // Occurrence indexes are multiples of 6, hence even: when disappearances are asked
            // for, every occurrence has one, with the same values as its appearance.
            if (avecDisparitions && i % 2 == 0)
                e->disparition(&v);
            // The table only borrows the pointer; m_evenements owns the event. Moving the
            // unique_ptr on the next line leaves the event at the same address.
            m_tableau.Add(e.get());
            m_evenements.push_back(std::move(e));
        }
        TableauEvenements resultat = m_tableau;
        m_donnees.journalDftCom()->setResultatFiltre(resultat);
    }

    DonneesAutomateJdd& donnees() { return m_donnees; }

    // Drops the record a search handed over, as the context display does.
    void viderContexte() {
        // The pointer is cleared after the delete, so that a second call deletes null, which does
        // nothing.
        delete m_donnees.contexte();
        m_donnees.contexte(nullptr);
    }

private:
    DonneesAutomateJdd m_donnees;
    std::vector<std::unique_ptr<Evenement>> m_evenements;
    TableauEvenements m_tableau;
};

// Shared body of the two context benchmarks, which differ only in whether the log has
// disappearances.
void rechercherContexte(benchmark::State& state, bool avecDisparitions) {
    GrandJournal journal(false, avecDisparitions);
    DonneesAutomateJdd& donnees = journal.donnees();
    donnees.mode(DonneesAutomateJdd::MODE_CHRONO);
    // The middle occurrence: the searches from either end walk half the log before they meet
    // the fault, and without disappearances the two disappearance searches walk all of it.
    donnees.numDefaut(kPas * (kNbOccurrences / 2));
    for (auto _ : state) {
        // A new state for each pass, so nothing kept in the state object carries over to the next
        // one.
        EtatRechercherContexte etat;
        auto suivant = etat.activer(donnees, EtatAutomateJdd::AFFICHAGE_CHRONO);
        benchmark::DoNotOptimize(suivant);
        // Part of the measured time. It frees the record of this pass before the next search
        // stores its own.
        journal.viderContexte();
    }
}

void BM_RechercheContexte(benchmark::State& state) {
    rechercherContexte(state, true);
}
void BM_RechercheContexteSansDisparition(benchmark::State& state) {
    rechercherContexte(state, false);
}

// Here the fault is named by its two numbers, the same ones that the constructor gave the
// occurrences, and not by an event index.
void BM_Significativite(benchmark::State& state) {
    GrandJournal journal(false, true);
    DonneesAutomateJdd& donnees = journal.donnees();
    donnees.mode(DonneesAutomateJdd::MODE_QTT);
    donnees.numLID(kLID);
    donnees.numAbsolu(kAbsolu);
    for (auto _ : state) {
        EtatRechercherSignificativite etat;
        auto suivant = etat.activer(donnees, EtatAutomateJdd::AFFICHAGE_QTT);
        benchmark::DoNotOptimize(suivant);
        journal.viderContexte();
    }
}

void BM_SignificativiteFullCan(benchmark::State& state) {
    GrandJournal journal(true, true);
    DonneesAutomateJdd& donnees = journal.donnees();
    donnees.mode(DonneesAutomateJdd::MODE_QTT_FULL_CAN);
    // The log's events got their code through codeFullCan(). A reference event built with the same
    // arguments yields the code and unit in the form in which those events hold them, so the
    // search key matches without spelling that form out here.
    Evenement reference;
    reference.codeFullCan(kCode, kUCE, Evenement::CALCULATEUR_CODE_HEXA);
    donnees.codeDefaut(reference.codeDefaut());
    donnees.codeUCE(reference.codeUCE());
    for (auto _ : state) {
        EtatRechercherSignificativite etat;
        auto suivant = etat.activer(donnees, EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN);
        benchmark::DoNotOptimize(suivant);
        journal.viderContexte();
    }
}

} // namespace

BENCHMARK(BM_RechercheContexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RechercheContexteSansDisparition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Significativite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignificativiteFullCan)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
