// Notification state of the fault-log automaton.
#include "EtatNotifier.h"

#include <helvo/DonneesAutomateJdd.h>
#include <notifkit/AfficheNotification.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/CodesTouches.h>
#include <screenbase/Key.h>
#include <screenbase/SetOfKey.h>
#include <utilkit/Assertion.h>

namespace {

// Where F9 leads back, from the state that raised the notification.
EtatAutomateJdd::EtatAutomate retourParF9(EtatAutomateJdd::EtatAutomate precedent,
                                          DonneesAutomateJdd::ModeAffichage mode) {
    // Going straight back would make some states raise the same message again. FILTRER, for
    // instance, would find the same empty result with unchanged filters, so F9 leads to the choice
    // of filters instead.
    switch (precedent) {
    case EtatAutomateJdd::INITIALISER:
        return EtatAutomateJdd::RETOUR_MENU;
    case EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN:
        return EtatAutomateJdd::CHOISIR_PRESENTATION;
    case EtatAutomateJdd::FILTRER:
        return EtatAutomateJdd::CHOISIR_FILTRES;
    // The previous state alone does not tell which quantity display to reopen, so the mode decides
    // between the two.
    case EtatAutomateJdd::RECHERCHER_SIGNIFICATIVITE:
        return mode == DonneesAutomateJdd::MODE_QTT_FULL_CAN
                   ? EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN
                   : EtatAutomateJdd::AFFICHAGE_QTT;
    case EtatAutomateJdd::AFFICHAGE_CONTEXTE:
        switch (mode) {
        case DonneesAutomateJdd::MODE_QTT:
            return EtatAutomateJdd::AFFICHAGE_QTT;
        case DonneesAutomateJdd::MODE_ANTI_CHRONO:
            return EtatAutomateJdd::AFFICHAGE_ANTI_CHRONO;
        case DonneesAutomateJdd::MODE_QTT_FULL_CAN:
            return EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN;
        // Covers the chronological mode and any mode without a case of its own.
        default:
            return EtatAutomateJdd::AFFICHAGE_CHRONO;
        }
    // The remaining states are simply entered again.
    default:
        return precedent;
    }
}

} // namespace

EtatNotifier::EtatNotifier() : EtatAutomateJdd(NOTIFIER) {}

// Shows the phrase left in the shared data by the previous state and waits for F7 or F9. F7 goes
// to the general return, and F9 depends on the previous state and the display mode.
EtatAutomateJdd::EtatAutomate EtatNotifier::activer(DonneesAutomateJdd& donnees,
                                                    EtatAutomate etatPrecedent) {
    std::string titre = GetDicoMapPhrase(phrases::INFORMATION, phrases::DIAGPH);
    std::string message = donnees.phraseNotification();
    // A state that gave no phrase still gets a visible message, set ahead of the assertion in case
    // throwAssertion returns.
    if (message.empty()) {
        message = "#Libellé de l'erreur ou de l'avertissement inconnu";
        throwAssertion(false, "", "src\\eNotifie", 61, "Message d'erreur non défini");
    }
    SetOfKey touches;
    touches.Add(CodesTouches::F9);
    touches.Add(CodesTouches::F7);
    Key touche;
    AfficheNotification(donnees.fenetreMere(), donnees.zoneCtx1(), donnees.zoneCtx2(),
                        donnees.zoneCtx3(), donnees.zoneCtx4(), message, touches, 0, touche, titre,
                        2, true);
    switch (touche.GetCode()) {
    case CodesTouches::F7:
        return RETOUR_GENERAL;
    case CodesTouches::F9:
        return retourParF9(etatPrecedent, donnees.mode());
    // F7 and F9 are the only keys put in `touches`. Any other code is reported and leads to the
    // previous state itself, without the detours of retourParF9.
    default:
        throwAssertion(false, "", "src\\eNotifie", 175,
                       "EtatAutomateJdd::EtatAutomate : touche de sortie non gérée");
        return etatPrecedent;
    }
}
