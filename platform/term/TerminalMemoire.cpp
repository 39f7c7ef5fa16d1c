/*
 * Plays the script through the decoder: lire() feeds it one element at a time, only when no
 * decoded key is ready, and ignores the delay.
 */
#include <term/TerminalMemoire.h>

TerminalMemoire::TerminalMemoire(int lignes, int colonnes) {
    m_grille.redimensionner(lignes, colonnes);
}

void TerminalMemoire::ajouterTouches(const std::vector<std::string>& octetsParTouche) {
    m_script.insert(m_script.end(), octetsParTouche.begin(), octetsParTouche.end());
}

void TerminalMemoire::redimensionner(int lignes, int colonnes) {
    m_grille.redimensionner(lignes, colonnes);
    m_redimensionne = true;
}

EvenementTerminal TerminalMemoire::lire(int delaiMs) {
    (void)delaiMs;
    // Reported before any key; several changes before one lire() give a single event.
    if (m_redimensionne) {
        m_redimensionne = false;
        return {EvenementTerminal::REDIMENSION, {}};
    }
    for (;;) {
        if (auto t = m_decodeur.suivante())
            return {EvenementTerminal::TOUCHE, *t};
        if (m_script.empty())
            break;
        m_decodeur.recevoir(m_script.front());
        m_script.pop_front();
    }
    // No byte will follow: a pending Esc is settled as when its delay passes.
    m_decodeur.terminer();
    // A key settled this way comes out first; a later call reports the end.
    if (auto t = m_decodeur.suivante())
        return {EvenementTerminal::TOUCHE, *t};
    return {EvenementTerminal::FIN_ENTREE, {}};
}
