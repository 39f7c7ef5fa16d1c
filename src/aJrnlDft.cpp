// Main automaton of the fault-log feature: the run of its states, and the library's load and
// unload entry.
#include <helvo/AutomateJdd.h>

#include "DllEntryPoint.h"
#include "EtatAfficherAntiChrono.h"
#include "EtatAfficherChrono.h"
#include "EtatAfficherContexte.h"
#include "EtatAfficherQtt.h"
#include "EtatAfficherQttFullCan.h"
#include "EtatAutomateJdd.h"
#include "EtatChoisirFiltres.h"
#include "EtatChoisirPresentation.h"
#include "EtatFiltrer.h"
#include "EtatInitialiser.h"
#include "EtatNotifier.h"
#include "EtatRechercherContexte.h"
#include "EtatRechercherSignificativite.h"
#include "NomClasse.h"

#include <debugout/DebugStream.h>
#include <owl/TModule.h>
#include <utilkit/Assertion.h>
#include <win/Win.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

namespace {

// Runs the fault log as a state machine and returns a code that tells the caller how the user left
// it. One state object lives at a time: it receives the automaton itself as the data all states
// share, does its work, and returns the number of the next state. That number is turned into a new
// object on the next turn, until an exit number ends the run. Separately, the library entry point
// makes sure OWL has a module object while the library is loaded.
const char* const kSource = "src\\aJrnlDft";

// The module object that the library created at load, if OWL held none; deleted at unload.
TModule* s_moduleAlloue = nullptr;

} // namespace

// --- EtatAutomateJdd -------------------------------------------------------------------------

EtatAutomateJdd::EtatAutomateJdd(int numero) : m_numero(numero) {}

// The automaton deletes its states through an EtatAutomateJdd pointer, so this destructor must be
// virtual.
EtatAutomateJdd::~EtatAutomateJdd() = default;

// --- AutomateJdd -----------------------------------------------------------------------------

AutomateJdd::AutomateJdd(TWindow* fenetreMere, const std::string& nomTable,
                         const std::string& zoneCtx1, const std::string& zoneCtx2,
                         const std::string& zoneCtx3, const std::string& zoneCtx4, bool fullCAN,
                         const std::string& nomVehicule, const std::string& assoc)
    : DonneesAutomateJdd(nomTable, zoneCtx1, zoneCtx2, zoneCtx3, zoneCtx4, fullCAN, nomVehicule,
                         assoc) {
    // The parameter hides the member of the same name, so the call has to be qualified.
    DonneesAutomateJdd::fenetreMere(fenetreMere);
}

AutomateJdd::~AutomateJdd() = default;

// Returns 0 for RETOUR_MENU and 1 for RETOUR_GENERAL. The current state object belongs to this
// method from its creation to its deletion.
int AutomateJdd::activer() {
    DebugStream::acqFlux(kSource) << "=========================================" << std::endl;
    DebugStream::acqFlux(kSource) << "=  FONCTIONNALITE JOURNAL DES DEFAUTS =" << std::endl;
    DebugStream::acqFlux(kSource) << "=========================================" << std::endl;

    EtatAutomateJdd::EtatAutomate etat = EtatAutomateJdd::INITIALISER;
    // The first state has no predecessor and is given its own number instead.
    EtatAutomateJdd::EtatAutomate etatPrecedent = EtatAutomateJdd::INITIALISER;
    EtatAutomateJdd* objet = nullptr;

    // The test relies on the order of the enumeration: states that run come before RETOUR_MENU,
    // and exit numbers are RETOUR_MENU or later.
    while (static_cast<int>(etat) < static_cast<int>(EtatAutomateJdd::RETOUR_MENU)) {
        // Both arguments are references: a failed creation leaves objet null and changes etat to
        // RETOUR_MENU, which skips the activation and ends the loop.
        allouerNouvelEtat(etat, objet);
        if (objet != nullptr) {
            DebugStream::acqFlux(kSource) << "=== Automate JDD : activation de "
                                          << nomClasse(typeid(*objet)) << " ===" << std::endl;
            // The result waits in a local so that etatPrecedent can take the number of the state
            // just run. After INITIALISER returns CHOISIR_PRESENTATION, the second state is
            // activated with INITIALISER as its predecessor.
            const EtatAutomateJdd::EtatAutomate suivant = objet->activer(*this, etatPrecedent);
            etatPrecedent = etat;
            etat = suivant;
        }
    }

    const int resultat = quitterAutomate(etat);
    // The last state is still allocated here, because a state is otherwise freed only when the
    // next one is requested. After a failed creation the pointer is null and the delete does
    // nothing.
    delete objet;
    return resultat;
}

void AutomateJdd::allouerNouvelEtat(EtatAutomateJdd::EtatAutomate& etat,
                                    EtatAutomateJdd*& objet) const {
    // The old state is destroyed before the next is built, so what a state must pass on has to be
    // stored in the shared data.
    if (objet != nullptr) {
        delete objet;
        objet = nullptr;
    }
    objet = creerEtat(etat);
    // A plain new throws when memory runs out, so null here means that creerEtat has no case for
    // the number.
    if (objet == nullptr) {
        throwAssertion(false, "", kSource, 203,
                       "AutomateJdd::allouerNouvelEtat : impossible d'allouer un nouvel état pour "
                       "l'automate");
        etat = EtatAutomateJdd::RETOUR_MENU;
    }
}

// The caller owns the returned object. A new state needs its case here and a number below
// RETOUR_MENU.
EtatAutomateJdd* AutomateJdd::creerEtat(EtatAutomateJdd::EtatAutomate etat) const {
    EtatAutomateJdd* objet = nullptr;
    // A number whose class is not built creates nothing, and the run ends through the
    // assertion of allouerNouvelEtat.
    switch (etat) {
    case EtatAutomateJdd::INITIALISER:
        objet = new EtatInitialiser;
        break;
    case EtatAutomateJdd::CHOISIR_PRESENTATION:
        objet = new EtatChoisirPresentation;
        break;
    case EtatAutomateJdd::AFFICHAGE_CHRONO:
        objet = new EtatAfficherChrono;
        break;
    case EtatAutomateJdd::AFFICHAGE_QTT:
        objet = new EtatAfficherQtt;
        break;
    case EtatAutomateJdd::AFFICHAGE_ANTI_CHRONO:
        objet = new EtatAfficherAntiChrono;
        break;
    case EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN:
        objet = new EtatAfficherQttFullCan;
        break;
    case EtatAutomateJdd::CHOISIR_FILTRES:
        objet = new EtatChoisirFiltres;
        break;
    case EtatAutomateJdd::FILTRER:
        objet = new EtatFiltrer;
        break;
    case EtatAutomateJdd::RECHERCHER_CONTEXTE:
        objet = new EtatRechercherContexte;
        break;
    case EtatAutomateJdd::RECHERCHER_SIGNIFICATIVITE:
        objet = new EtatRechercherSignificativite;
        break;
    case EtatAutomateJdd::AFFICHAGE_CONTEXTE:
        objet = new EtatAfficherContexte;
        break;
    case EtatAutomateJdd::NOTIFIER:
        objet = new EtatNotifier;
        break;
    default:
        break;
    }
    return objet;
}

// RETOUR_MENU also comes from a failed creation or from a list whose message loop met the quit
// message; these give 0 as well.
int AutomateJdd::quitterAutomate(EtatAutomateJdd::EtatAutomate etat) const {
    switch (etat) {
    case EtatAutomateJdd::RETOUR_MENU:
        DebugStream::acqFlux(kSource)
            << "AutomateJdd::quitterAutomate : Sortie de l'automate du JDD par F9" << std::endl;
        return 0;
    case EtatAutomateJdd::RETOUR_GENERAL:
        DebugStream::acqFlux(kSource)
            << "AutomateJdd::quitterAutomate : Sortie de l'automate du JDD par F7" << std::endl;
        return 1;
    default:
        throwAssertion(false, "", kSource, 234,
                       "AutomateJdd::quitterAutomate : état de sortie de l'automate inconnu");
        return 0;
    }
}

// --- Library load and unload ------------------------------------------------------------------

BOOL DllEntryPoint(HINSTANCE instance, DWORD raison, LPVOID) {
    switch (raison) {
    case DLL_PROCESS_ATTACH:
        OutputDebugStringA("HELVO.DLL DLL_PROCESS_ATTACH\n");
        // A failed initialisation is only logged, and loading goes on.
        if (!OWLInitUserDLL(instance, nullptr))
            OutputDebugStringA("OWLInitUserDLL ERREUR ou non pret\n");
        // When OWL already has a module, s_moduleAlloue stays null and unloading leaves that
        // module alone.
        if (GetUserDLLModule() == nullptr) {
            OutputDebugStringA("HELVO.DLL : Allocation TModule\n");
            s_moduleAlloue = new TModule(nullptr, instance);
            SetUserDLLModule(s_moduleAlloue);
        }
        // Windows abandons the load if this notification returns 0.
        return 1;
    case DLL_PROCESS_DETACH:
        OutputDebugStringA("HELVO.DLL DLL_PROCESS_DETACH\n");
        if (s_moduleAlloue != nullptr) {
            delete s_moduleAlloue;
            s_moduleAlloue = nullptr;
            SetUserDLLModule(nullptr);
        }
        return 1;
    // Thread notifications end up here; Windows ignores the value returned for them.
    default:
        return 0;
    }
}
