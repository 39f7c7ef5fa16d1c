/*
 * Owns the one terminal in use and the state of the session around it. Starting a backend first
 * stops the one before, which resets that state, then puts the new terminal in place; stopping
 * puts back an in-memory one without keys, so there is a terminal to draw into at any time. Input
 * passes through lire(), which records the screen at each key and at the end of the input, then
 * keeps repeating that end.
 */
#include <term/ScriptTouches.h>
#include <term/SessionTerminal.h>
#include <term/TerminalMemoire.h>
#include <term/TerminalNcurses.h>

#include <debugout/DebugStream.h>
#include <debugout/EchecsExecution.h>

#include <utilkit/SortieNommee.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

SessionTerminal& SessionTerminal::instance() {
    static SessionTerminal session;
    return session;
}

SessionTerminal::SessionTerminal() {
    repartir();
}

SessionTerminal::~SessionTerminal() {
    if (m_ncurses)
        m_ncurses->fermer();
}

// m_memoire and m_ncurses only point at the object m_terminal owns, and at most one is set, so the
// three must change together. The generation is raised, not reset, so that no earlier value comes
// back.
void SessionTerminal::repartir() {
    auto memoire = std::make_unique<TerminalMemoire>();
    m_memoire = memoire.get();
    m_ncurses = nullptr;
    m_terminal = std::move(memoire);
    m_active = false;
    m_finie = false;
    m_typeFin = EvenementTerminal::FIN_ENTREE;
    m_dossierEcrans.clear();
    m_garderEcrans = true;
    m_ecrans.clear();
    m_numero = 1;
    ++m_generation;
}

bool SessionTerminal::demarrerNcurses(std::string& erreur) {
    // Done before opening: if ncurses then fails, the session is left unstarted, not in its former
    // state.
    arreter();
    auto ncurses = std::make_unique<TerminalNcurses>();
    if (!ncurses->ouvrir(erreur))
        return false;
    m_ncurses = ncurses.get();
    m_memoire = nullptr;
    m_terminal = std::move(ncurses);
    m_active = true;
    ++m_generation;
    return true;
}

bool SessionTerminal::demarrerScript(const std::string& script, const std::string& dossierEcrans,
                                     std::string& erreur, int lignes, int colonnes,
                                     bool garderEcrans) {
    // The script and the folder are checked before anything is stopped, so a bad one leaves the
    // current session as it is.
    std::vector<std::string> touches;
    if (!ScriptTouches::lire(script, touches, erreur))
        return false;
    if (!dossierEcrans.empty()) {
        std::error_code ec;
        fs::create_directories(dossierEcrans, ec);
        if (ec || !fs::is_directory(dossierEcrans)) {
            erreur = "cannot create the screens folder '" + dossierEcrans + "'";
            return false;
        }
    }
    // Must come before the folder and garderEcrans are stored, because the stop inside it resets
    // both.
    demarrerMemoire(touches, lignes, colonnes);
    m_dossierEcrans = dossierEcrans;
    m_garderEcrans = garderEcrans;
    return true;
}

void SessionTerminal::demarrerMemoire(const std::vector<std::string>& octetsParTouche, int lignes,
                                      int colonnes) {
    arreter();
    auto memoire = std::make_unique<TerminalMemoire>(lignes, colonnes);
    memoire->ajouterTouches(octetsParTouche);
    m_memoire = memoire.get();
    m_terminal = std::move(memoire);
    m_active = true;
    ++m_generation;
}

void SessionTerminal::arreter() {
    if (m_ncurses)
        m_ncurses->fermer();
    repartir();
}

Terminal& SessionTerminal::terminal() {
    return *m_terminal;
}

TerminalMemoire* SessionTerminal::memoire() {
    return m_memoire;
}

EvenementTerminal SessionTerminal::lire(int delaiMs) {
    // Returning here also keeps the last screen from being recorded again at each later call.
    if (m_finie)
        return {m_typeFin, {}};
    EvenementTerminal ev = m_terminal->lire(delaiMs);
    if (ev.type == EvenementTerminal::FIN_ENTREE || ev.type == EvenementTerminal::QUITTER) {
        enregistrerAttente();
        m_finie = true;
        m_typeFin = ev.type;
    } else if (ev.type == EvenementTerminal::TOUCHE) {
        enregistrerAttente();
    }
    return ev;
}

void SessionTerminal::enregistrerAttente() {
    if (!m_memoire && m_dossierEcrans.empty())
        return;
    const bool garder = m_memoire && m_garderEcrans;
    if (!garder && m_dossierEcrans.empty()) {
        // The waits are still numbered when no text is kept, so prochainNumero() advances all the
        // same.
        ++m_numero;
        return;
    }
    std::string texte = m_terminal->texte();
    if (!m_dossierEcrans.empty()) {
        char nom[32];
        // Three digits are a minimum: 7 gives 007.txt and 1000 gives 1000.txt.
        std::snprintf(nom, sizeof nom, "%03d.txt", m_numero);
        if (std::string erreur; !SortieNommee::ecrireDirectement(
                (fs::path(m_dossierEcrans) / nom).string(), texte, erreur)) {
            DebugStream::acqFlux() << "SessionTerminal : impossible d'écrire l'écran " << nom
                                   << " dans " << m_dossierEcrans << std::endl;
            // One line for the run however many screens fail (a full disk fails them all).
            EchecsExecution::instance().signaler("cannot write the screens in " + m_dossierEcrans +
                                                 ": " + erreur);
        }
    }
    ++m_numero;
    if (garder)
        m_ecrans.push_back(std::move(texte));
}
