/*
 * Draws text, fields and blanks at positions relative to a rectangle, translating them to terminal
 * coordinates. Both champ and remplir go through texte, which checks the bounds, replaces control
 * characters and cuts to the room left, so the clipping rule sits in one place. The cursor has its
 * own bounds check, and the colour choice uses no state of the object.
 */
#include <screenbase/Peintre.h>

#include <owl/TColor.h>
#include <term/Utf8.h>

#include <string>

Peintre::Peintre(Terminal& terminal, int ligne, int colonne, int hauteur, int largeur)
    : m_terminal(terminal), m_ligne(ligne), m_colonne(colonne),
      m_hauteur(hauteur > 0 ? hauteur : 0), m_largeur(largeur > 0 ? largeur : 0) {}

int Peintre::texte(int ligne, int colonne, std::string_view s, const StyleCellule& style) {
    // Out of bounds nothing is written and the given column comes back, so a caller chaining texts
    // does not move forward.
    if (ligne < 0 || ligne >= m_hauteur || colonne >= m_largeur || colonne < 0)
        return colonne;
    // Control characters are replaced before the cut, so that the width measured is that of what
    // is drawn. In a rectangle 20 wide, column 15 leaves 5 columns.
    std::string coupe = utf8::tronquer(utf8::sansControles(s), m_largeur - colonne);
    int fin = m_terminal.ecrire(m_ligne + ligne, m_colonne + colonne, coupe, style);
    return fin - m_colonne;
}

// Draws padding as well as text, so the style covers the whole field and an older, longer text is
// overwritten.
void Peintre::champ(int ligne, int colonne, int largeur, std::string_view s,
                    const StyleCellule& style, int alignement) {
    if (largeur <= 0)
        return;
    // A field of 10 at column 15 of a rectangle 20 wide shrinks to 5; alignment then works within
    // those 5.
    if (colonne + largeur > m_largeur)
        largeur = m_largeur - colonne;
    texte(ligne, colonne, utf8::ajuster(utf8::sansControles(s), largeur, alignement), style);
}

void Peintre::remplir(int ligne, const StyleCellule& style) {
    texte(ligne, 0, std::string(static_cast<std::size_t>(m_largeur), ' '), style);
}

void Peintre::curseur(int ligne, int colonne) {
    if (ligne >= 0 && ligne < m_hauteur && colonne >= 0 && colonne < m_largeur)
        m_terminal.curseur(m_ligne + ligne, m_colonne + colonne);
}

CouleurTerminal Peintre::couleur(const TColor& c) {
    struct Proche {
        TColor couleur;
        CouleurTerminal terminal;
    };
    static const Proche proches[] = {
        {TColor::Black, CouleurTerminal::NOIR},
        {TColor::White, CouleurTerminal::BLANC},
        {TColor::Gray, CouleurTerminal::GRIS},
        {TColor::LtGray, CouleurTerminal::GRIS},
        {TColor::LtYellow, CouleurTerminal::JAUNE_CLAIR},
        {TColor::LtRed, CouleurTerminal::ROUGE_CLAIR},
        {TColor::LtGreen, CouleurTerminal::VERT},
        {TColor::LtBlue, CouleurTerminal::BLEU},
    };
    // Larger than any distance between colours of 8-bit components (at most 3 * 255 * 255 =
    // 195075), so the first entry is always taken.
    int meilleur = 1 << 30;
    CouleurTerminal choix = CouleurTerminal::DEFAUT;
    for (const Proche& p : proches) {
        int dr = c.Red() - p.couleur.Red();
        int dg = c.Green() - p.couleur.Green();
        int db = c.Blue() - p.couleur.Blue();
        int d = dr * dr + dg * dg + db * db;
        // Strictly less: on equal distances the earlier entry of the table wins, so its order
        // matters.
        if (d < meilleur) {
            meilleur = d;
            choix = p.terminal;
        }
    }
    return choix;
}
