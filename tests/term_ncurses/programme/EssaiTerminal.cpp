// A list window on the real terminal, for the tmux test: every key the window reports is
// written to the file named on the command line, F7 ends the program.
#include <logscreens/LogScreens.h>
#include <term/SessionTerminal.h>
#include <win/Win.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: essai_terminal FILE\n";
        return 2;
    }
    std::ofstream sortie(argv[1], std::ios::trunc);
    std::string erreur;
    SessionTerminal& session = SessionTerminal::instance();
    if (!session.demarrerNcurses(erreur)) {
        sortie << "erreur " << erreur << std::endl;
        return 1;
    }
    TWindow parent;
    {
        TFenetreJDD fenetre(&parent);
        fenetre.InitWindow(1);
        fenetre.InitZoneClient();
        fenetre.SetHeaderAllText("Véhicule d'essai", "Zone 2", "Zone 3", "Zone 4");
        fenetre.titre("Journal des défauts : ordre chronologique");
        for (int i = 0; i < 40; ++i) {
            AffichageJDD ligne;
            ligne.numLID(0x80 + i);
            ligne.numAbsolu(i);
            ligne.libelleDefaut("Défaut d'essai n° " + std::to_string(i) + " — été");
            ligne.estApparu(true);
            ligne.kmApparition(1000UL * static_cast<unsigned long>(i));
            fenetre.ajouteDefaut(ligne);
        }
        fenetre.Create();
        // Written while the screen is up: it must only show once the terminal is restored.
        std::fprintf(stderr, "avertissement pendant l'affichage\n");
        sortie << "pret " << ::getpid() << std::endl;
        MSG msg;
        bool fin = false;
        while (!fin && GetMessageA(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            int touche = fenetre.GetKey();
            if (touche != 0) {
                sortie << "touche " << touche << std::endl;
                fenetre.ResetKey();
            }
            if (touche == VK_F7)
                fin = true;
        }
        fenetre.Destroy(0);
    }
    session.arreter();
    sortie << "fin" << std::endl;
    return 0;
}
