// A host of the fault-log feature: it names its settings, starts the in-memory terminal with a
// script of keys, builds AutomateJdd on its main window and runs it once.
//
//   helvo_hote_exemple [LOGFILE] [KEYS] [SCREENS_DIR]
//
// LOGFILE defaults to the classic sample log of the package, KEYS to "F9" (leave at once).
// Prints the value that activer() returned and the last screen shown.
#include <helvo/AutomateJdd.h>
#include <screenbase/FenetreHote.h>
#include <term/SessionTerminal.h>
#include <utilkit/ReglagesHote.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string donnees = HELVO_DONNEES;
    ReglagesHote& reglages = ReglagesHote::instance();
    reglages.fichierJdd = argc > 1 ? argv[1] : donnees + "/samples/classique.bin";
    reglages.baseDefauts = reglages.baseFullCan = reglages.baseThesau = donnees + "/helvo.db";
    reglages.nomTable = "JDD_DEFAUTS";
    // The dictionaries are looked up here on first use.
    reglages.dossierPhrases = donnees + "/phrases";
    reglages.langue = "en";

    std::string erreur;
    SessionTerminal& session = SessionTerminal::instance();
    if (!session.demarrerScript(argc > 2 ? argv[2] : "F9", argc > 3 ? argv[3] : "", erreur)) {
        std::fprintf(stderr, "helvo_hote_exemple: %s\n", erreur.c_str());
        return 2;
    }

    int resultat;
    {
        FenetreHote fenetre("helvo_hote_exemple");
        fenetre.Create();
        AutomateJdd automate(&fenetre, reglages.nomTable, "Example host", "", "", "", false, "",
                             "");
        resultat = automate.activer();
        fenetre.Destroy(0);
    }
    std::string dernierEcran = session.ecrans().empty() ? "" : session.ecrans().back();
    session.arreter();

    std::printf("activer() = %d\n%s\n", resultat, dernierEcran.c_str());
    return 0;
}
