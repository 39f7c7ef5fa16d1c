#pragma once

#include <term/CaptureErreurs.h>
#include <term/DecodeurTouches.h>
#include <term/Terminal.h>

#include <map>
#include <string>
#include <utility>

// The real terminal, through ncursesw: UTF-8 output (the locale is set at start and a UTF-8 one
// is looked for when the environment gives none), colours when the terminal has them and plain
// attributes otherwise, the size followed on SIGWINCH. Keys are read as bytes from standard input
// and decoded by DecodeurTouches, the same path as a key script. Standard error is captured
// while the screen is active. The terminal is restored by fermer() (also called by the
// destructor), and by SignauxTerminal on a fatal signal.
class TerminalNcurses : public Terminal {
public:
    TerminalNcurses() = default;
    ~TerminalNcurses() override;
    TerminalNcurses(const TerminalNcurses&) = delete;
    TerminalNcurses& operator=(const TerminalNcurses&) = delete;

    // False, with a message, when the standard input or output is not a terminal, the terminal
    // is unknown or cannot place the cursor (TERM=dumb), or ncurses cannot start on it.
    bool ouvrir(std::string& erreur);
    void fermer();
    bool ouvert() const { return m_ecran != nullptr; }

    void rafraichir() override;
    EvenementTerminal lire(int delaiMs) override;
    bool couleurs() const override { return m_couleurs; }

private:
    // The checks of ouvrir that write nothing to the terminal.
    static bool utilisable(std::string& erreur);
    void suivreTaille();
    short paire(CouleurTerminal texte, CouleurTerminal fond);
    short couleur(CouleurTerminal c) const;

    struct screen* m_ecran = nullptr;
    bool m_couleurs = false;
    bool m_utf8 = true;
    // What clears the screen on leaving, on a terminal without an alternate screen.
    std::string m_effacement;
    int m_nbCouleurs = 0;
    DecodeurTouches m_decodeur;
    CaptureErreurs m_erreurs;
    std::map<std::pair<int, int>, short> m_paires;
};
