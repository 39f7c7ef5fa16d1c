#pragma once

#include <term/StyleCellule.h>
#include <term/Terminal.h>

#include <string_view>

class TColor;

// Draws into a rectangle of the terminal: positions are relative to it and nothing is drawn
// outside it. Texts are cut to the room left (with an ellipsis) and control characters are
// drawn as blanks.
class Peintre {
public:
    Peintre(Terminal& terminal, int ligne, int colonne, int hauteur, int largeur);

    int hauteur() const { return m_hauteur; }
    int largeur() const { return m_largeur; }
    Terminal& terminal() { return m_terminal; }
    bool couleurs() const { return m_terminal.couleurs(); }

    // Writes from (ligne, colonne), cut at the right edge of the rectangle; returns the column
    // after the text.
    int texte(int ligne, int colonne, std::string_view s, const StyleCellule& style = {});
    // The text in a field of the width, cut or padded; alignement -1 left, 0 centre, 1 right.
    void champ(int ligne, int colonne, int largeur, std::string_view s,
               const StyleCellule& style = {}, int alignement = -1);
    // A whole line of blanks in the style.
    void remplir(int ligne, const StyleCellule& style);
    void curseur(int ligne, int colonne);

    // The terminal colour nearest to a framework colour.
    static CouleurTerminal couleur(const TColor& c);

private:
    Terminal& m_terminal;
    int m_ligne;
    int m_colonne;
    int m_hauteur;
    int m_largeur;
};
