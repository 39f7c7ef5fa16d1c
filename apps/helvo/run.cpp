#include "Commandes.h"

#include <debugout/DebugStream.h>
#include <debugout/EchecsExecution.h>
#include <helvo/AutomateJdd.h>
#include <screenbase/FenetreHote.h>
#include <sqlkit/ConnexionSqlite.h>
#include <term/SessionTerminal.h>
#include <term/SignauxTerminal.h>
#include <tracerec/ReglageTraces.h>
#include <utilkit/CheminLocal.h>
#include <utilkit/ReglagesHote.h>

#include <cstdio>
#include <filesystem>

// What the four header zones show when the command line names none.
void zonesParDefaut(const OptionsCommunes& o, std::string zones[4]) {
    const ReglagesHote& r = ReglagesHote::instance();
    const char* defauts[4] = {"Helvo", nullptr, nullptr, nullptr};
    // The vehicle name wins; without one, a FullCAN run shows "FullCAN" and a classic run nothing.
    std::string vehicule = r.nomVehicule.empty() ? (r.fullCAN ? "FullCAN" : "") : r.nomVehicule;
    std::string fichier = std::filesystem::path(cheminLocal(r.fichierJdd)).filename().string();
    for (int i = 0; i < 4; ++i)
        zones[i] = o.zones[i];
    if (zones[0].empty())
        zones[0] = defauts[0];
    if (zones[1].empty())
        zones[1] = vehicule;
    // The fourth zone has no default and stays empty unless the command line fills it.
    if (zones[2].empty())
        zones[2] = fichier;
}

int lancerAutomate(const OptionsCommunes& options) {
    const ReglagesHote& r = ReglagesHote::instance();
    reglerTraces(r.fichierTrace.empty() ? std::string() : cheminLocal(r.fichierTrace),
                 static_cast<std::size_t>(r.tracesGardees));

    std::string erreur;
    SessionTerminal& session = SessionTerminal::instance();
    // A scripted run may take hundreds of thousands of keys: its screens go to the folder as
    // they are shown, and none is kept in memory.
    const bool garderEcrans = false;
    bool demarre = options.keys.empty() ? session.demarrerNcurses(erreur)
                                        : session.demarrerScript(options.keys, options.screens,
                                                                 erreur, 24, 80, garderEcrans);
    if (!demarre) {
        std::fprintf(stderr, "helvo: %s\n", erreur.c_str());
        return options.keys.empty() ? kSortieInstallation : kSortieUsage;
    }

    std::string zones[4];
    zonesParDefaut(options, zones);
    int resultat = 0;
    {
        // The host's main window receives the library's messages for the whole run.
        FenetreHote hote;
        hote.Create();
        AutomateJdd automate(&hote, r.nomTable, zones[0], zones[1], zones[2], zones[3], r.fullCAN,
                             r.nomVehicule, r.assoc);
        resultat = automate.activer();
        hote.Destroy(0);
    }
    session.arreter();
    DebugStream::acqFlux() << "helvo : fin de la fonctionnalité, code " << resultat << std::endl;
    DebugStream::flush();
    // A failure met during the run is told once the screens are closed.
    EchecsExecution& echecs = EchecsExecution::instance();
    if (const std::string& echec = ConnexionSqlite::derniereErreur(); !echec.empty())
        echecs.signaler(echec);
    echecs.ecrire(stderr);
    // A run ended by a signal tells it as the shells do.
    if (int signal = SignauxTerminal::signalQuitter(); signal != 0)
        return 128 + signal;
    // Whichever key ended the run, the run went well unless something failed on the way.
    return echecs.vide() ? kSortieNormale : kSortieEchecExecution;
}
