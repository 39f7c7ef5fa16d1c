#pragma once

#include <helvo/Export.h>
#include <term/Terminal.h>

#include <memory>
#include <string>
#include <vector>

class TerminalMemoire;
class TerminalNcurses;

// The terminal of the process, shared by every screen, and the input behind the message queue.
// The host starts one of the two backends before running the feature and stops it after:
//
//   std::string erreur;
//   auto& session = SessionTerminal::instance();
//   bool ok = keys.empty() ? session.demarrerNcurses(erreur)
//                          : session.demarrerScript(keys, screensDir, erreur);
//   if (!ok) { usage error: erreur }
//   ... AutomateJdd(...).activer() ...
//   session.arreter();
//
// Without a started session the screens draw into an in-memory terminal that has no input, so
// every wait ends at once as at the end of a key script.
//
// Each time a screen waits for a key (a key is taken from the input, or the input is found
// ended), the text of the screen is recorded: written to DIR/NNN.txt (UTF-8, numbered from 001)
// at once when a screens folder was given, and kept in memory (ecrans()) with the in-memory
// terminal unless the host asked not to: a long script would otherwise hold every screen of
// the run.
class HELVO_EXPORT SessionTerminal {
public:
    static SessionTerminal& instance();
    ~SessionTerminal();

    // The real terminal. False with a message when it cannot start (no terminal, ncurses error).
    bool demarrerNcurses(std::string& erreur);
    // The in-memory terminal fed by a key script (ScriptTouches). False with a usage message
    // that names the unknown key, the unreadable script file, the limit passed or the folder
    // that cannot be made. Without garderEcrans, ecrans() stays empty.
    bool demarrerScript(const std::string& script, const std::string& dossierEcrans,
                        std::string& erreur, int lignes = 24, int colonnes = 80,
                        bool garderEcrans = true);
    // The in-memory terminal with keys given as their bytes (tests).
    void demarrerMemoire(const std::vector<std::string>& octetsParTouche, int lignes = 24,
                         int colonnes = 80);
    // Restores the real terminal (and shows what was written to standard error meanwhile), or
    // drops the in-memory one; the session goes back to its unstarted state.
    void arreter();

    bool active() const { return m_active; }
    Terminal& terminal();
    // The in-memory terminal when it is the one in use, else null.
    TerminalMemoire* memoire();

    // Takes input, waiting at most delaiMs (negative: without limit). Once the input ended or a
    // quit signal came, every call reports FIN_ENTREE or QUITTER at once.
    EvenementTerminal lire(int delaiMs);
    bool finie() const { return m_finie; }
    // Acts as a quit request (the host's own quit).
    void terminer() {
        m_finie = true;
        m_typeFin = EvenementTerminal::QUITTER;
    }

    // The screens recorded at each wait (in-memory terminal, when they are kept).
    const std::vector<std::string>& ecrans() const { return m_ecrans; }
    // Number of the next screen file.
    int prochainNumero() const { return m_numero; }
    // Changes at every start and stop, so that what was read ahead of a session is dropped.
    unsigned generation() const { return m_generation; }

private:
    SessionTerminal();
    void enregistrerAttente();
    void repartir();

    std::unique_ptr<Terminal> m_terminal;
    TerminalMemoire* m_memoire = nullptr;
    TerminalNcurses* m_ncurses = nullptr;
    bool m_active = false;
    bool m_finie = false;
    EvenementTerminal::Type m_typeFin = EvenementTerminal::FIN_ENTREE;
    std::string m_dossierEcrans;
    bool m_garderEcrans = true;
    std::vector<std::string> m_ecrans;
    int m_numero = 1;
    unsigned m_generation = 0;
};
