#pragma once

#include <win/RecepteurMessages.h>
#include <win/Win.h>

#include <unordered_map>
#include <vector>

// The windows of the process by handle (small integers from 1, never reused), and the modal
// stack: the shown windows, the last shown on top. The window on top takes the keys and is the
// one drawn.
class RegistreFenetres {
public:
    static RegistreFenetres& instance();

    HWND enregistrer(RecepteurMessages* fenetre);
    // Forgets the window; it also leaves the modal stack.
    void retirer(HWND hwnd);
    RecepteurMessages* trouver(HWND hwnd) const;

    // Puts the window on top (moving it there when it is already shown).
    void empiler(HWND hwnd);
    void depiler(HWND hwnd);
    bool estEmpilee(HWND hwnd) const;
    // The window on top, 0 when none is shown.
    HWND sommet() const { return m_pile.empty() ? 0 : m_pile.back(); }
    std::size_t profondeur() const { return m_pile.size(); }

    // The screen must be drawn again before the next wait.
    void invalider() { m_sale = true; }
    // Draws the window on top into the session's terminal and shows it, when something changed.
    void redessinerSiBesoin();
    void redessiner();

private:
    RegistreFenetres() = default;

    std::unordered_map<HWND, RecepteurMessages*> m_fenetres;
    std::vector<HWND> m_pile;
    HWND m_prochain = 1;
    bool m_sale = true;
};
