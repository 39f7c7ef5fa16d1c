#pragma once

#include <functional>

// The selection and the scrolling of a list of n lines of which h show at a time. Moves cost
// nothing whatever n, so a list of 65,535 lines scrolls as fast as a short one. Lines that
// cannot be selected (a predicate says which) are stepped over.
class ModeleListe {
public:
    using Selectionnable = std::function<bool(int)>;

    void taille(int n);
    int taille() const { return m_taille; }
    // Puts the selection on the line, within the list (no line: -1).
    void selection(int ligne);
    int selection() const { return m_selection; }
    int premiereVisible() const { return m_premiere; }

    // Moves by the number of lines (negative upwards), to the nearest selectable line.
    void deplacer(int delta, const Selectionnable& selectionnable = {});
    void debut(const Selectionnable& selectionnable = {});
    void fin(const Selectionnable& selectionnable = {});
    // Puts the selection on the first selectable line at or after the current one.
    void premiereSelectionnable(const Selectionnable& selectionnable);
    // Scrolls so that the selection shows in h lines.
    void ajusterVue(int hauteur);

private:
    int chercher(int depart, int pas, const Selectionnable& selectionnable) const;

    int m_taille = 0;
    int m_selection = -1;
    int m_premiere = 0;
};
