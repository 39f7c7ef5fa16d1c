// Filter-choice automaton: the run of its states from the filter list to an exit.
#include "AutomateChoixFiltres.h"

#include "EtatAutomateChoixFlt.h"
#include "EtatFiltreCtx.h"
#include "EtatFiltreKm.h"
#include "EtatNotifierChoixFlt.h"
#include "EtatSelectionFiltres.h"
#include "NomClasse.h"

#include <debugout/DebugStream.h>
#include <utilkit/Assertion.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

namespace {

const char* const kSource = "src\\aFltChoi";

} // namespace

// --- EtatAutomateChoixFlt --------------------------------------------------------------------

EtatAutomateChoixFlt::EtatAutomateChoixFlt(int numero) : m_numero(numero) {}

EtatAutomateChoixFlt::~EtatAutomateChoixFlt() = default;

// --- AutomateChoixFiltres --------------------------------------------------------------------

AutomateChoixFiltres::AutomateChoixFiltres() = default;

AutomateChoixFiltres::~AutomateChoixFiltres() = default;

// Runs one state at a time, starting with the selection: each state's activer returns the state to
// run next. The loop ends at the first value not below CHOIX_SORTIE_F1, so the exits must be
// numbered from there up and the running states below it. Gives 0 for an exit by F1 and 1 for F7.
int AutomateChoixFiltres::activer(DonneesAutomateJdd& donnees) {
    EtatAutomateChoixFlt::EtatAutomate etat = EtatAutomateChoixFlt::CHOIX_SELECTION;
    // The first state has no predecessor and is told CHOIX_SELECTION, its own number.
    EtatAutomateChoixFlt::EtatAutomate precedent = EtatAutomateChoixFlt::CHOIX_SELECTION;
    EtatAutomateChoixFlt* objet = nullptr;

    while (static_cast<int>(etat) < static_cast<int>(EtatAutomateChoixFlt::CHOIX_SORTIE_F1)) {
        // May also change etat: when no state can be made, objet is null and etat becomes an exit,
        // which ends the loop.
        allouerNouvelEtat(etat, objet);
        if (objet != nullptr) {
            DebugStream::acqFlux(kSource) << "=== Automate choix filtres : activation de "
                                          << nomClasse(typeid(*objet)) << " ===" << std::endl;
            const EtatAutomateChoixFlt::EtatAutomate suivant = objet->activer(donnees, precedent);
            // Saved before etat moves on: going from the selection to the mileage filter, the
            // latter receives CHOIX_SELECTION as its predecessor.
            precedent = etat;
            etat = suivant;
        }
    }

    const int resultat = quitterAutomate(etat, donnees);
    // The last state is still alive here, since a state is otherwise deleted only when the next
    // one is made.
    delete objet;
    return resultat;
}

void AutomateChoixFiltres::allouerNouvelEtat(EtatAutomateChoixFlt::EtatAutomate& etat,
                                             EtatAutomateChoixFlt*& objet) const {
    // The old state goes before the new one is built, so two states never exist together.
    if (objet != nullptr) {
        delete objet;
        objet = nullptr;
    }
    objet = creerEtat(etat);
    if (objet == nullptr) {
        throwAssertion(false, "", kSource, 132,
                       "AutomateChoixFiltres::allouerNouvelEtat : impossible d'allouer un nouvel "
                       "état pour l'automate");
        // If throwAssertion returns, this exit keeps activer from asking for the same impossible
        // state again and again.
        etat = EtatAutomateChoixFlt::CHOIX_SORTIE_F1;
    }
}

// The caller owns the new state. An exit or an unknown number gives null, which allouerNouvelEtat
// reports.
EtatAutomateChoixFlt*
AutomateChoixFiltres::creerEtat(EtatAutomateChoixFlt::EtatAutomate etat) const {
    switch (etat) {
    case EtatAutomateChoixFlt::CHOIX_SELECTION:
        return new EtatSelectionFiltres();
    case EtatAutomateChoixFlt::CHOIX_FILTRE_CTX:
        return new EtatFiltreCtx();
    case EtatAutomateChoixFlt::CHOIX_FILTRE_KM:
        return new EtatFiltreKm();
    case EtatAutomateChoixFlt::CHOIX_NOTIFIER:
        return new EtatNotifierChoixFlt();
    default:
        return nullptr;
    }
}

// Turns the exit state into the result of activer. An unknown exit is reported and, if the
// assertion returns, counts as F1.
int AutomateChoixFiltres::quitterAutomate(EtatAutomateChoixFlt::EtatAutomate etat,
                                          DonneesAutomateJdd& /*donnees*/) const {
    switch (etat) {
    case EtatAutomateChoixFlt::CHOIX_SORTIE_F1:
        DebugStream::acqFlux(kSource)
            << "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F1" << std::endl;
        return 0;
    case EtatAutomateChoixFlt::CHOIX_SORTIE_F7:
        DebugStream::acqFlux(kSource)
            << "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F7" << std::endl;
        return 1;
    default:
        throwAssertion(false, "", kSource, 167,
                       "AutomateChoixFiltres::quitterAutomate : état de sortie de l'automate "
                       "inconnu");
        return 0;
    }
}
