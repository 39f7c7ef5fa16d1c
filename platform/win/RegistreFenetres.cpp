/*
 * Maps handles to windows and keeps the modal stack as a vector whose last element is the top.
 * Changes to the stack only set a flag; the drawing itself waits for redessinerSiBesoin or
 * redessiner. Windows are held by plain pointer and are not deleted here, so a window must be
 * withdrawn with retirer before it is destroyed.
 */
#include <win/RegistreFenetres.h>

#include <term/SessionTerminal.h>

#include <algorithm>

RegistreFenetres& RegistreFenetres::instance() {
    static RegistreFenetres registre;
    return registre;
}

HWND RegistreFenetres::enregistrer(RecepteurMessages* fenetre) {
    HWND h = m_prochain++;
    m_fenetres[h] = fenetre;
    return h;
}

void RegistreFenetres::retirer(HWND hwnd) {
    // Leaving the stack as well keeps the rule that each stacked handle can be found in the map.
    depiler(hwnd);
    m_fenetres.erase(hwnd);
}

RecepteurMessages* RegistreFenetres::trouver(HWND hwnd) const {
    auto it = m_fenetres.find(hwnd);
    return it == m_fenetres.end() ? nullptr : it->second;
}

void RegistreFenetres::empiler(HWND hwnd) {
    if (!trouver(hwnd))
        return;
    // Removing before adding keeps a handle in the stack at most once: with 1, 2, 3 stacked,
    // raising 1 gives 2, 3, 1.
    m_pile.erase(std::remove(m_pile.begin(), m_pile.end(), hwnd), m_pile.end());
    m_pile.push_back(hwnd);
    m_sale = true;
}

void RegistreFenetres::depiler(HWND hwnd) {
    auto fin = std::remove(m_pile.begin(), m_pile.end(), hwnd);
    if (fin != m_pile.end()) {
        m_pile.erase(fin, m_pile.end());
        m_sale = true;
    }
}

bool RegistreFenetres::estEmpilee(HWND hwnd) const {
    return std::find(m_pile.begin(), m_pile.end(), hwnd) != m_pile.end();
}

void RegistreFenetres::redessinerSiBesoin() {
    if (m_sale)
        redessiner();
}

void RegistreFenetres::redessiner() {
    Terminal& terminal = SessionTerminal::instance().terminal();
    terminal.effacer();
    terminal.curseur(-1, 0);
    // With no window on the stack, the cleared screen is what gets shown.
    if (RecepteurMessages* haut = trouver(sommet()))
        haut->dessiner(terminal);
    terminal.rafraichir();
    // Cleared after the drawing, so an invalider call made by dessiner itself does not cause
    // another redraw.
    m_sale = false;
}
