// Loading and menu states of the fault-log automaton.
#include "CacheLignesVariables.h"
#include "EtatChoisirPresentation.h"
#include "EtatInitialiser.h"
#include "FenetreAttente.h"
#include "LectureAnticipee.h"
#include "comparaison/EntreeComparaison.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <helvo/FiltreJdd.h>
#include <helvo/JddObj.h>
#include <notifkit/Notification.h>
#include <owl/TApplication.h>
#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/CodesTouches.h>
#include <screenbase/DoDlgMenu.h>
#include <screenbase/SetOfKey.h>
#include <tracerec/CItemJdd.h>
#include <tracerec/CTraceItemDefaut.h>
#include <tracerec/LignesContexte.h>
#include <utilkit/ToString.h>
#include <win/Win.h>

#include <memory>
#include <string>

namespace {

// Loads the fault log, writes it to the trace and lets the technician choose how to view it. The
// first state loads the log behind a wait window, then either traces it and hands over to the
// menu, or leaves a message for the notification state. The menu state drops the filters and the
// mode, then turns the chosen line into a display mode and a next state. The log, mode, fault
// number and message pass between states through DonneesAutomateJdd. The comparison line differs:
// it runs its own loop inside the menu state, and that loop's result becomes the next state.
const char* const kSource = "src\\eAcces";

constexpr int kChapitreJdd = 5;

// Adds one context of an event to its trace item, the appearance when `apparition` is true and the
// disappearance otherwise. A classic log gives a fixed set of measures, a FullCAN log a list of
// variables of any length. `variables` and `lignes` belong to the caller, which reuses them from
// one event to the next.
void tracerContexte(bool fullCAN, const Evenement& evenement, const ValeursContexte& contexte,
                    bool apparition, CTraceItemDefaut& item, CacheLignesVariables& variables,
                    LignesContexte& lignes) {
    if (!fullCAN) {
        item.SetContext(apparition, evenement.groupe(), contexte.km(), contexte.tensionBatterie(),
                        contexte.donneesSEV(), contexte.vitesseVehicule(), contexte.tempEau(),
                        contexte.tempExterieur(), contexte.regime());
        return;
    }
    // The same buffer served the previous context, whose lines must not end up in this one.
    lignes.vider();
    const ValeursContexte::TableauVA& lesVA = contexte.lesVA();
    for (unsigned j = 0; j < lesVA.size(); ++j)
        variables.ajouter(lesVA[j], j, apparition, lignes);
    item.SetContext(apparition, contexte.km(), lignes);
}

} // namespace

EtatInitialiser::EtatInitialiser() : EtatAutomateJdd(INITIALISER) {}

// Loads the log while a wait window is up; the previous state plays no part.
EtatAutomateJdd::EtatAutomate EtatInitialiser::activer(DonneesAutomateJdd& donnees,
                                                       EtatAutomate etatPrecedent) {
    (void)etatPrecedent;
    std::unique_ptr<Notification> attente = ouvrirFenetreAttente(donnees);
    SetFocus(attente->GetHandle());

    JddObj* journal = donnees.journalDftCom();
    bool charge =
        journal->initialiserJdd(donnees.isFullCAN(), donnees.nomVehicule(), donnees.assoc());

    // Messages still waiting after the load are handled while the wait window exists; it is then
    // closed on both outcomes, before the next state opens a screen.
    GetApplicationObject()->PumpWaitingMessages();
    attente->Destroy(0);

    EtatAutomate suivant;
    if (!charge) {
        suivant = NOTIFIER;
        // Under the message, the file and what the reader met in it.
        std::string message = textePhrase(phrases::JOURNAL_VIDE);
        // The reason goes on a second line, and only if the reader gives one, so the message never
        // ends with an empty line.
        if (journal != nullptr)
            if (const std::string raison = journal->texteEchec(); !raison.empty())
                message += "\n" + raison;
        donnees.phraseNotification(message);
        DebugStream::acqFlux(kSource)
            << "EtatInitialiser::activer : le fichier de la com est vide." << std::endl;
    } else {
        suivant = CHOISIR_PRESENTATION;
        DebugStream::acqFlux(kSource)
            << "EtatInitialiser::activer : fichier de com chargé." << std::endl;
        // The whole log is traced here, once per successful load and before the menu opens; later
        // changes of filter do not trace it again.
        tracerJournal(donnees);
    }
    return suivant;
}

// Writes one item for the log, then one for each event rather than one per fault: a fault met
// three times gives three items. An empty log leaves the log item alone.
void EtatInitialiser::tracerJournal(DonneesAutomateJdd& donnees) {
    const JddObj* journal = donnees.journalDftCom();
    const bool fullCAN = donnees.isFullCAN();
    // The log item lives until every fault item is added; its end completes the trace.
    CItemJdd itemJdd(toString(journal->kmTotal()), journal->jddPlein() != 0);
    itemJdd.SetParam("FullCan", fullCAN ? "OUI" : "NON");
    itemJdd.AddTraceItem();

    // Kept outside the loop so that the cache and the line buffer serve all the events of the log.
    CacheLignesVariables variables;
    LignesContexte lignes;
    const TableauEvenements& liste = journal->listeEvenement();
    const long n = static_cast<long>(liste.size());
    for (long i = 0; i < n; ++i) {
        // Tested first to spare the formatting of a line per event when the debug stream is off.
        if (DebugStream::actif())
            DebugStream::acqFlux(kSource)
                << "EtatInitialiser::activer Def no " << i << "/" << n - 1 << std::endl;
        if (!fullCAN)
            LectureAnticipee::pourTrace(liste, static_cast<std::size_t>(i));
        const Evenement* evenement = liste[static_cast<std::size_t>(i)];
        if (!evenement)
            continue;
        CTraceItemDefaut item(static_cast<CTraceItem::E_ID_CHAPITRE>(kChapitreJdd));
        item.SetCodeDef(evenement->vueCodeDefaut());
        item.SetLibelleDefautP(new CTraceObjetPhrase(static_cast<CTraceObjetPhrase::E_TYPE_DICO>(0),
                                                     evenement->vueLibelleDefaut()));
        // Either context may be missing: an event with no disappearance gets its appearance alone,
        // and one with neither is still traced with its code and label.
        if (evenement->apparition())
            tracerContexte(fullCAN, *evenement, *evenement->apparition(), true, item, variables,
                           lignes);
        if (evenement->disparition())
            tracerContexte(fullCAN, *evenement, *evenement->disparition(), false, item, variables,
                           lignes);
        // Added once its code, label and contexts are set, then closed before the next event
        // creates its own item.
        item.AddTraceItem();
        item.ForcerCloture();
    }
}

EtatChoisirPresentation::EtatChoisirPresentation() : EtatAutomateJdd(CHOISIR_PRESENTATION) {}

// Shows the menu and turns the key and line it gives back into a mode and a next state.
EtatAutomateJdd::EtatAutomate EtatChoisirPresentation::activer(DonneesAutomateJdd& donnees,
                                                               EtatAutomate etatPrecedent) {
    const bool fullCAN = donnees.isFullCAN();
    // Every entry starts from the whole log.
    donnees.getFiltre(0)->setActif(false);
    // The second filter is touched for a classic log only.
    if (!fullCAN)
        donnees.getFiltre(1)->setActif(false);
    donnees.mode(DonneesAutomateJdd::MODE_AUCUN);

    // A previous read named in the settings adds a third line, loaded when the menu first
    // opens in the run.
    const bool comparaison = EntreeComparaison::demandee();
    if (comparaison && etatPrecedent == INITIALISER)
        EntreeComparaison::charger(donnees);

    CThesauRes titre(phrases::CHOISIR_PRESENTATION, phrases::DIAGPH);
    // The array has a fixed size of three: without a previous read the last entry is an empty
    // text, and the count given to the menu leaves it out.
    CThesauRes lignes[3] = {
        CThesauRes(fullCAN ? phrases::MENU_ANTI_CHRONO : phrases::MENU_CHRONO, phrases::DIAGPH),
        CThesauRes(phrases::MENU_QUANTITE, phrases::DIAGPH),
        comparaison ? EntreeComparaison::ligneMenu() : CThesauRes()};
    int ligne = 0;
    int touche = 0;
    // Shows the menu again only when the third line is validated while unavailable; any other line
    // or key leaves the loop.
    do {
        DoDlgMenu(titre, lignes, comparaison ? 3 : 2, ligne, touche, donnees.zoneCtx1(),
                  donnees.zoneCtx2(), donnees.zoneCtx3(), donnees.zoneCtx4(), donnees.fenetreMere(),
                  SetOfKey());
        // The line of a previous read that could not be loaded cannot be chosen.
    } while (comparaison && touche == CodesTouches::LIGNE_VALIDEE && ligne == 2 &&
             !EntreeComparaison::disponible());

    EtatAutomate suivant = RETOUR_MENU;
    if (touche == CodesTouches::LIGNE_VALIDEE) {
        // The lists select the row of this number when they open, so a new choice starts on the
        // first row.
        donnees.numDefaut(0);
        if (ligne == 0) {
            // The mode set here outlives the menu: in the lists, F6 leads to the context search in
            // the two time-order modes and to the significance search in the two quantity modes.
            donnees.mode(fullCAN ? DonneesAutomateJdd::MODE_ANTI_CHRONO
                                 : DonneesAutomateJdd::MODE_CHRONO);
            suivant = FILTRER;
        } else if (ligne == 1) {
            donnees.mode(fullCAN ? DonneesAutomateJdd::MODE_QTT_FULL_CAN
                                 : DonneesAutomateJdd::MODE_QTT);
            suivant = FILTRER;
        } else if (ligne == 2 && comparaison) {
            // Does not return until the technician leaves the comparison. The mode is still
            // MODE_AUCUN on entry, and the state it gives is passed on unchanged.
            suivant = EntreeComparaison::parcourir(donnees);
        } else {
            donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
            DebugStream::acqFlux() << "EtatChoisirPresentation::activer  index de menu " << ligne
                                   << " non géré" << std::endl;
            suivant = RETOUR_MENU;
        }
    } else if (touche == CodesTouches::F7) {
        donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
        // F7 and F9 both leave the menu, but to different states: RETOUR_GENERAL quits,
        // RETOUR_MENU goes back.
        suivant = RETOUR_GENERAL;
    } else if (touche == CodesTouches::F9) {
        donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
        suivant = RETOUR_MENU;
    } else {
        // A key the menu does not know is logged and treated as a return, so the automaton still
        // gets a valid state.
        donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
        DebugStream::acqFlux() << "EtatChoisirPresentation::activer  touche " << touche
                               << " non gérée" << std::endl;
        suivant = RETOUR_MENU;
    }
    return suivant;
}
