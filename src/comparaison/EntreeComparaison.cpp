// The presentation menu's way to the changes since the previous read.
#include "EntreeComparaison.h"
#include "FenetreAttente.h"
#include "ListeComparaison.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <helvo/LectureJdd.h>
#include <notifkit/Notification.h>
#include <owl/TApplication.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <utilkit/CheminLocal.h>
#include <utilkit/ReglagesHote.h>
#include <win/Win.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

const char* const kSource = "src\\comparaison";

// The previous read of the run: loaded when the menu first opens, kept until the next run
// loads it again.
std::unique_ptr<LectureJdd>& lectureDuParcours() {
    static std::unique_ptr<LectureJdd> lecture;
    return lecture;
}

std::string remplacerEtoile(std::string texte, const std::string& valeur) {
    if (std::size_t p = texte.find('*'); p != std::string::npos)
        texte.replace(p, 1, valeur);
    return texte;
}

} // namespace

bool EntreeComparaison::demandee() {
    return !ReglagesHote::instance().fichierPrecedent.empty();
}

void EntreeComparaison::charger(const DonneesAutomateJdd& donnees) {
    const std::string chemin = ReglagesHote::instance().fichierPrecedent;
    // A long log takes a moment to load: the waiting notification shows meanwhile, as for the
    // current log.
    std::unique_ptr<Notification> attente = ouvrirFenetreAttente(donnees);

    auto lecture = std::make_unique<LectureJdd>(donnees.journalDftCom()->nomTable());
    const bool charge =
        lecture->charger(chemin, donnees.isFullCAN(), donnees.nomVehicule(), donnees.assoc());
    GetApplicationObject()->PumpWaitingMessages();
    attente->Destroy(0);
    DebugStream::acqFlux(kSource) << "EntreeComparaison::charger : lecture precedente " << chemin
                                  << (charge ? " chargee" : " illisible") << std::endl;
    lectureDuParcours() = std::move(lecture);
}

bool EntreeComparaison::disponible() {
    return lecture() && lecture()->charge();
}

CThesauRes EntreeComparaison::ligneMenu() {
    if (disponible())
        return CThesauRes(remplacerEtoile(textePhrase(phrases::CHANGEMENTS_KM),
                                          std::to_string(lecture()->journal().kmTotal())));
    // The file's name: a whole path would not fit the line.
    const std::string nom =
        std::filesystem::path(cheminLocal(ReglagesHote::instance().fichierPrecedent))
            .filename()
            .string();
    return CThesauRes(remplacerEtoile(textePhrase(phrases::CHANGEMENTS_ILLISIBLE), nom));
}

EtatAutomateJdd::EtatAutomate EntreeComparaison::parcourir(DonneesAutomateJdd& donnees) {
    DebugStream::acqFlux(kSource) << "EntreeComparaison::parcourir" << std::endl;
    if (!disponible())
        return EtatAutomateJdd::CHOISIR_PRESENTATION;
    return ListeComparaison(donnees, *lecture()).activer();
}

LectureJdd* EntreeComparaison::lecture() {
    return lectureDuParcours().get();
}
