/*
 * Keeps the screen as rows of styled cells in one flat array, where row 1, column 2 of an
 * 80-column grid is cell 82. ecrire() places text one character at a time by its display width,
 * and ligne() and texte() join the cells back into plain text. An empty glyph marks the right half
 * of a wide character, so it adds nothing to that text.
 */
#include <term/GrilleEcran.h>
#include <term/Utf8.h>

void GrilleEcran::redimensionner(int lignes, int colonnes) {
    m_lignes = lignes > 0 ? lignes : 0;
    m_colonnes = colonnes > 0 ? colonnes : 0;
    // Resizing discards the old content: all cells restart as blanks in the default style.
    m_cellules.assign(static_cast<std::size_t>(m_lignes * m_colonnes), Cellule{});
}

void GrilleEcran::effacer() {
    std::fill(m_cellules.begin(), m_cellules.end(), Cellule{});
}

int GrilleEcran::ecrire(int ligne, int colonne, std::string_view texte, const StyleCellule& style) {
    if (ligne < 0 || ligne >= m_lignes)
        return colonne;
    std::size_t pos = 0;
    while (pos < texte.size() && colonne < m_colonnes) {
        std::size_t debut = pos;
        char32_t c = utf8::lireCaractere(texte, pos);
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            c = ' ';
        int largeur = utf8::largeurCaractere(c);
        if (largeur == 0) {
            // A combining mark joins the character before it.
            int precedente = colonne - 1;
            // An empty cell is a right half, so the mark goes one further left, onto the wide
            // character itself.
            if (precedente >= 0 && precedente < m_colonnes &&
                acces(ligne, precedente).glyphe.empty())
                --precedente;
            if (precedente >= 0 && precedente < m_colonnes)
                acces(ligne, precedente).glyphe.append(texte.substr(debut, pos - debut));
            continue;
        }
        // Characters left of the grid are not drawn but still advance the column: "abc" written at
        // -2 shows only "c", in column 0.
        if (colonne < 0) {
            colonne += largeur;
            continue;
        }
        // A wide character cannot be split, so a blank fills the last column and writing stops.
        if (largeur == 2 && colonne + 1 >= m_colonnes) {
            acces(ligne, colonne) = {" ", style};
            ++colonne;
            break;
        }
        // Writing over half of a wide character clears its other half.
        if (acces(ligne, colonne).glyphe.empty() && colonne > 0)
            acces(ligne, colonne - 1).glyphe = " ";
        std::string glyphe = utf8::encoder(c);
        acces(ligne, colonne) = {glyphe, style};
        if (largeur == 2)
            acces(ligne, colonne + 1) = {"", style};
        else if (colonne + 1 < m_colonnes && acces(ligne, colonne + 1).glyphe.empty())
            acces(ligne, colonne + 1).glyphe = " ";
        colonne += largeur;
    }
    return colonne;
}

std::string GrilleEcran::ligne(int l) const {
    std::string s;
    if (l < 0 || l >= m_lignes)
        return s;
    for (int c = 0; c < m_colonnes; ++c)
        s += cellule(l, c).glyphe;
    std::size_t fin = s.find_last_not_of(' ');
    // A row of blanks only becomes an empty string.
    s.resize(fin == std::string::npos ? 0 : fin + 1);
    return s;
}

std::string GrilleEcran::texte() const {
    std::string s;
    for (int l = 0; l < m_lignes; ++l) {
        s += ligne(l);
        s += '\n';
    }
    return s;
}
