// Filtering state of the fault-log automaton.
#include "EtatFiltrer.h"
#include "FenetreAttente.h"
#include "Filtrage.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <helvo/FiltreJdd.h>
#include <helvo/JddObj.h>
#include <notifkit/Notification.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>
#include <win/Win.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Tells the host's main window which filter was chosen last.
constexpr UINT kMessageFiltreChoisi = 0x0B0E;
// The size counts the final zero, so at most 255 characters of a reference are sent: one of 300
// characters is cut after its 255th.
constexpr std::size_t kTailleReference = 256;

// SendMessageA returns once the receiving window procedure has handled the message, so the buffer
// outlives its use and is freed on return. Posting the message instead would hand over a pointer
// to freed memory. The receiver has to copy whatever it wants to keep.
void signalerFiltreChoisi(const DonneesAutomateJdd& donnees) {
    const FiltreJdd* filtre =
        donnees.getFiltre(static_cast<unsigned int>(donnees.getIndexItemChoixFiltre()));
    // With no filter at the chosen index, or an inactive one, no message goes out at all.
    if (!filtre || !filtre->actif())
        return;
    auto reference = std::make_unique<char[]>(kTailleReference);
    std::memset(reference.get(), 0, kTailleReference);
    const std::string& thesau = filtre->GetThesauLibelle();
    // The buffer keeps its final zero whatever the length of the reference.
    std::memcpy(reference.get(), thesau.c_str(), std::min(thesau.size(), kTailleReference - 1));
    SendMessageA(SCREENBASE_GlobalExternalData::gObj().hwndPrincipale, kMessageFiltreChoisi, 0,
                 reinterpret_cast<LPARAM>(reference.get()));
}

} // namespace

EtatFiltrer::EtatFiltrer() : EtatAutomateJdd(FILTRER) {}

// Shows a waiting window, filters the log's events and picks the display state from the current
// mode, or the notification when nothing is left.
EtatAutomateJdd::EtatAutomate EtatFiltrer::activer(DonneesAutomateJdd& donnees,
                                                   EtatAutomate etatPrecedent) {
    (void)etatPrecedent;
    DebugStream::acqFlux("src\\eFiltrer") << "EtatFiltrer::activer" << std::endl;
    std::unique_ptr<Notification> attente = ouvrirFenetreAttente(donnees);

    signalerFiltreChoisi(donnees);
    SetFocus(attente->GetHandle());

    JddObj* journal = donnees.journalDftCom();
    // The former result is dropped first, because the empty case below stores nothing and would
    // otherwise leave it in the log.
    journal->viderResultatFiltre();
    TableauEvenements resultat = donnees.getFiltre(0)->filtrer(journal->listeEvenement());
    // Both filters read the full event list and their results are then combined. On a FullCAN log
    // filter 1 is not consulted and filter 0 decides alone.
    if (!donnees.isFullCAN()) {
        const TableauEvenements& parContexte =
            donnees.getFiltre(1)->filtrer(journal->listeEvenement());
        resultat = intersecter(resultat, parContexte);
    }

    EtatAutomate suivant;
    if (!resultat.empty()) {
        journal->setResultatFiltre(resultat);
        donnees.numDefaut(0);
        switch (donnees.mode()) {
        case DonneesAutomateJdd::MODE_CHRONO:
            suivant = AFFICHAGE_CHRONO;
            break;
        case DonneesAutomateJdd::MODE_QTT:
            suivant = AFFICHAGE_QTT;
            break;
        case DonneesAutomateJdd::MODE_ANTI_CHRONO:
            suivant = AFFICHAGE_ANTI_CHRONO;
            break;
        case DonneesAutomateJdd::MODE_QTT_FULL_CAN:
            suivant = AFFICHAGE_QTT_FULL_CAN;
            break;
        default:
            suivant = CHOISIR_PRESENTATION;
            break;
        }
    } else {
        // EtatNotifier reads this phrase from the shared data, so it has to be set before the
        // change of state.
        donnees.phraseNotification(textePhrase(phrases::AUCUN_EVENEMENT_FILTRE));
        suivant = NOTIFIER;
    }
    // Both outcomes come through here, so the waiting window is closed before the next state opens
    // its own screen.
    attente->Destroy(0);
    return suivant;
}
