/*
 * Holds the selected line and the first visible line of a list, independently of drawing. taille
 * comes first, since selections and moves are bounded by it; -1 means an empty list. Moves leave
 * the view alone, and ajusterVue brings it to the selection once the height is known.
 */
#include <screenbase/ModeleListe.h>

#include <algorithm>

void ModeleListe::taille(int n) {
    m_taille = std::max(0, n);
    if (m_taille == 0) {
        m_selection = -1;
        m_premiere = 0;
    } else if (m_selection < 0) {
        m_selection = 0;
    } else if (m_selection >= m_taille) {
        m_selection = m_taille - 1;
    }
}

void ModeleListe::selection(int ligne) {
    if (m_taille == 0) {
        m_selection = -1;
        return;
    }
    m_selection = std::clamp(ligne, 0, m_taille - 1);
}

// Without a predicate every existing line qualifies. A start out of range gives -1, which makes
// fin harmless on an empty list. pas must not be 0, or the loop could run forever.
int ModeleListe::chercher(int depart, int pas, const Selectionnable& selectionnable) const {
    if (!selectionnable)
        return (depart >= 0 && depart < m_taille) ? depart : -1;
    for (int i = depart; i >= 0 && i < m_taille; i += pas)
        if (selectionnable(i))
            return i;
    return -1;
}

void ModeleListe::deplacer(int delta, const Selectionnable& selectionnable) {
    if (m_taille == 0 || delta == 0)
        return;
    int pas = delta > 0 ? 1 : -1;
    // With 6 lines, selection 2 and delta 5, the target is 5; if that line cannot be chosen, the
    // search turns back and may settle on 4.
    int cible = std::clamp(m_selection + delta, 0, m_taille - 1);
    int trouve = chercher(cible, pas, selectionnable);
    if (trouve < 0)
        trouve = chercher(cible, -pas, selectionnable);
    // Only move in the direction asked: never back past the start.
    if (trouve >= 0 && (pas > 0 ? trouve >= m_selection : trouve <= m_selection))
        m_selection = trouve;
}

void ModeleListe::debut(const Selectionnable& selectionnable) {
    int trouve = chercher(0, 1, selectionnable);
    if (trouve >= 0)
        m_selection = trouve;
}

void ModeleListe::fin(const Selectionnable& selectionnable) {
    int trouve = chercher(m_taille - 1, -1, selectionnable);
    if (trouve >= 0)
        m_selection = trouve;
}

void ModeleListe::premiereSelectionnable(const Selectionnable& selectionnable) {
    if (m_taille == 0)
        return;
    int trouve = chercher(std::max(0, m_selection), 1, selectionnable);
    if (trouve < 0)
        trouve = chercher(std::max(0, m_selection), -1, selectionnable);
    if (trouve >= 0)
        m_selection = trouve;
}

void ModeleListe::ajusterVue(int hauteur) {
    if (hauteur <= 0 || m_taille == 0) {
        m_premiere = 0;
        return;
    }
    if (m_selection < m_premiere)
        m_premiere = m_selection;
    if (m_selection >= m_premiere + hauteur)
        m_premiere = m_selection - hauteur + 1;
    // After the list shrinks or the view grows, this pulls the view back so no room is wasted at
    // the bottom: 10 lines in a height of 8 start at 2 at most.
    m_premiere = std::clamp(m_premiere, 0, std::max(0, m_taille - hauteur));
}
