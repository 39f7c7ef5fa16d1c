// Every step of a run on the generated logs (5,000 distinct faults, both layouts): the load with
// labels at each size found (1,024, 8,192 and 65,535 records when bench/run.sh made them), then,
// on the 65,535-record logs, the rows of each list, the filtering state with each filter on, the
// context search, the significance search and the FullCAN summary. The trace has bench_trace.
#include "JournalGenere.h"

#include "EtatAfficherAntiChrono.h"
#include "EtatAfficherChrono.h"
#include "EtatAfficherQtt.h"
#include "EtatAfficherQttFullCan.h"
#include "EtatFiltrer.h"
#include "EtatRechercherContexte.h"
#include "EtatRechercherSignificativite.h"
#include "FiltreContexte.h"
#include "FiltreKm.h"
#include "TriQuantite.h"

#include <logscreens/AffichageContexte.h>
#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// One run's data per layout, loaded once for all the steps that follow the load.
banc::Run& run(bool fullCAN) {
    static std::unique_ptr<banc::Run> runs[2];
    std::unique_ptr<banc::Run>& r = runs[fullCAN ? 1 : 0];
    if (!r)
        r = std::make_unique<banc::Run>(fullCAN);
    banc::reglerHote(fullCAN, banc::kEnregistrementsMax);
    return *r;
}

void BM_Chargement(benchmark::State& state, bool fullCAN, unsigned nbEnregistrements) {
    banc::reglerHote(fullCAN, nbEnregistrements);
    std::size_t evenements = 0;
    for (auto _ : state) {
        auto journal = std::make_unique<JddObj>(banc::kTable);
        if (!banc::verifier(state, banc::charger(*journal, fullCAN)))
            break;
        evenements = journal->listeEvenement().size();
        benchmark::DoNotOptimize(evenements);
        // Freeing the journal belongs to the end of a run, not to the load.
        state.PauseTiming();
        journal.reset();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(evenements);
    state.counters["peak_MiB"] = banc::picMio();
    ConnexionSqlite::fermerToutes();
}

// The rows of the list of each display mode, as its state builds them for the whole log.

void BM_LignesChrono(benchmark::State& state) {
    banc::Run& r = run(false);
    if (!banc::verifier(state, r.charge()))
        return;
    for (auto _ : state) {
        TFenetreJDD fenetre(nullptr);
        EtatAfficherChrono::ajouterLignes(fenetre, r.donnees().resultatFiltre());
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}

void BM_LignesQtt(benchmark::State& state) {
    banc::Run& r = run(false);
    if (!banc::verifier(state, r.charge()))
        return;
    for (auto _ : state) {
        TFenetreJDD fenetre(nullptr);
        TableauTriQuantite lignes;
        EtatAfficherQtt::triParQuantite(lignes, r.donnees().resultatFiltre());
        EtatAfficherQtt::ajouterLignes(fenetre, lignes);
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}

void BM_LignesAntiChrono(benchmark::State& state) {
    banc::Run& r = run(true);
    if (!banc::verifier(state, r.charge()))
        return;
    for (auto _ : state) {
        TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
        EtatAfficherAntiChrono::ajouterLignes(fenetre, r.donnees().resultatFiltre());
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}

void BM_LignesQttFullCan(benchmark::State& state) {
    banc::Run& r = run(true);
    if (!banc::verifier(state, r.charge()))
        return;
    for (auto _ : state) {
        TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_QUANTITE);
        TableauTriQuantite lignes;
        EtatAfficherQtt::triParOccurence(lignes, r.donnees().resultatFiltre());
        EtatAfficherQttFullCan::ajouterLignes(fenetre, lignes);
        benchmark::DoNotOptimize(fenetre.nombreLignes());
    }
}

// The filtering state over the whole log, the filters switched on as the filter screens leave
// them; each iteration recomputes every filter that is on, as after a change of the filters.

enum class Filtres { KM, CONTEXTE, LES_DEUX };

void BM_Filtrage(benchmark::State& state, bool fullCAN, Filtres filtres) {
    banc::Run& r = run(fullCAN);
    if (!banc::verifier(state, r.charge()))
        return;
    DonneesAutomateJdd& donnees = r.donnees();
    auto* km = dynamic_cast<FiltreKm*>(donnees.getFiltre(0));
    auto* ctx = fullCAN ? nullptr : dynamic_cast<FiltreContexte*>(donnees.getFiltre(1));
    // The middle half of the mileage, and the low battery voltages.
    const unsigned kmTotal = static_cast<unsigned>(donnees.kmTotal());
    km->criteres(kmTotal / 4, kmTotal / 4 * 3);
    km->setActif(filtres != Filtres::CONTEXTE);
    if (ctx) {
        ctx->criteres().tensionBatterie(1);
        ctx->setActif(filtres != Filtres::KM);
    }
    donnees.mode(fullCAN ? DonneesAutomateJdd::MODE_ANTI_CHRONO : DonneesAutomateJdd::MODE_CHRONO);
    std::size_t retenus = 0;
    for (auto _ : state) {
        km->setModifie(true);
        if (ctx)
            ctx->setModifie(true);
        EtatFiltrer etat;
        benchmark::DoNotOptimize(etat.activer(donnees, EtatAutomateJdd::CHOISIR_FILTRES));
        retenus = donnees.resultatFiltre().size();
    }
    state.counters["kept"] = static_cast<double>(retenus);
    // The other steps work on the whole log.
    km->setActif(false);
    if (ctx)
        ctx->setActif(false);
    TableauEvenements tout = donnees.listeEvenement();
    donnees.journalDftCom()->setResultatFiltre(tout);
}

// The context search of the event in the middle of the time-order list.
void BM_RechercheContexte(benchmark::State& state, bool fullCAN) {
    banc::Run& r = run(fullCAN);
    if (!banc::verifier(state, r.charge()))
        return;
    DonneesAutomateJdd& donnees = r.donnees();
    donnees.mode(fullCAN ? DonneesAutomateJdd::MODE_ANTI_CHRONO : DonneesAutomateJdd::MODE_CHRONO);
    donnees.numDefaut(donnees.resultatFiltre().size() / 2);
    const auto liste =
        fullCAN ? EtatAutomateJdd::AFFICHAGE_ANTI_CHRONO : EtatAutomateJdd::AFFICHAGE_CHRONO;
    for (auto _ : state) {
        EtatRechercherContexte etat;
        benchmark::DoNotOptimize(etat.activer(donnees, liste));
        r.viderContexte();
    }
}

// The significance search (classic) or the min/max summary (FullCAN) of the fault with the most
// occurrences: the first line of its list by quantity.
void BM_Significativite(benchmark::State& state, bool fullCAN) {
    banc::Run& r = run(fullCAN);
    if (!banc::verifier(state, r.charge()))
        return;
    DonneesAutomateJdd& donnees = r.donnees();
    TableauTriQuantite lignes;
    if (fullCAN)
        EtatAfficherQtt::triParOccurence(lignes, donnees.resultatFiltre());
    else
        EtatAfficherQtt::triParQuantite(lignes, donnees.resultatFiltre());
    const Evenement* premier = lignes[0].evenement();
    donnees.mode(fullCAN ? DonneesAutomateJdd::MODE_QTT_FULL_CAN : DonneesAutomateJdd::MODE_QTT);
    donnees.numLID(premier->numLID());
    donnees.numAbsolu(premier->numAbsolu());
    donnees.codeDefaut(premier->codeDefaut());
    donnees.codeUCE(premier->codeUCE());
    const auto liste =
        fullCAN ? EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN : EtatAutomateJdd::AFFICHAGE_QTT;
    for (auto _ : state) {
        EtatRechercherSignificativite etat;
        benchmark::DoNotOptimize(etat.activer(donnees, liste));
        r.viderContexte();
    }
    state.counters["occurrences"] =
        static_cast<double>(fullCAN ? lignes[0].occurences() : lignes[0].apparitions());
}

template <class... Args> void enregistrerMs(const char* nom, Args&&... args) {
    benchmark::RegisterBenchmark(nom, std::forward<Args>(args)...)->Unit(benchmark::kMillisecond);
}

void enregistrer() {
    for (bool fullCAN : {false, true})
        for (unsigned n : {1024u, 8192u, banc::kEnregistrementsMax})
            if (n == banc::kEnregistrementsMax || banc::existe(fullCAN, n))
                enregistrerMs(
                    (std::string(fullCAN ? "Chargement/FullCan/" : "Chargement/Classique/") +
                     std::to_string(n))
                        .c_str(),
                    BM_Chargement, fullCAN, n);
    enregistrerMs("Lignes/Chrono", BM_LignesChrono);
    enregistrerMs("Lignes/Qtt", BM_LignesQtt);
    enregistrerMs("Lignes/AntiChrono", BM_LignesAntiChrono);
    enregistrerMs("Lignes/QttFullCan", BM_LignesQttFullCan);
    enregistrerMs("Filtrage/Classique/Km", BM_Filtrage, false, Filtres::KM);
    enregistrerMs("Filtrage/Classique/Contexte", BM_Filtrage, false, Filtres::CONTEXTE);
    enregistrerMs("Filtrage/Classique/LesDeux", BM_Filtrage, false, Filtres::LES_DEUX);
    enregistrerMs("Filtrage/FullCan/Km", BM_Filtrage, true, Filtres::KM);
    enregistrerMs("RechercheContexte/Classique", BM_RechercheContexte, false);
    enregistrerMs("RechercheContexte/FullCan", BM_RechercheContexte, true);
    enregistrerMs("Significativite/Classique", BM_Significativite, false);
    enregistrerMs("MinMax/FullCan", BM_Significativite, true);
}

} // namespace

int main(int argc, char** argv) {
    enregistrer();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
