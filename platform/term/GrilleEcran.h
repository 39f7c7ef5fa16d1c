#pragma once

#include <helvo/Export.h>
#include <term/StyleCellule.h>

#include <string>
#include <string_view>
#include <vector>

// The screen as a grid of cells, each holding one whole character (UTF-8, combining marks
// included) and its style. A wide character takes its cell and an empty one after it. Both
// terminal backends draw into one and show it, so the text of the screen is always known.
class HELVO_EXPORT GrilleEcran {
public:
    struct Cellule {
        std::string glyphe = " "; // empty: right half of a wide character
        StyleCellule style;
        bool operator==(const Cellule&) const = default;
    };

    GrilleEcran(int lignes = 24, int colonnes = 80) { redimensionner(lignes, colonnes); }

    void redimensionner(int lignes, int colonnes);
    void effacer();
    // Writes the text from (ligne, colonne), cut at the right edge; control characters become
    // blanks. Returns the column after the text.
    int ecrire(int ligne, int colonne, std::string_view texte, const StyleCellule& style);

    int lignes() const { return m_lignes; }
    int colonnes() const { return m_colonnes; }
    const Cellule& cellule(int ligne, int colonne) const {
        return m_cellules[static_cast<std::size_t>(ligne * m_colonnes + colonne)];
    }
    // One line of text, without its trailing blanks.
    std::string ligne(int ligne) const;
    // The whole screen, one line of text per row, trailing blanks removed, each line ended by
    // a line feed.
    std::string texte() const;

private:
    Cellule& acces(int ligne, int colonne) {
        return m_cellules[static_cast<std::size_t>(ligne * m_colonnes + colonne)];
    }

    int m_lignes = 0;
    int m_colonnes = 0;
    std::vector<Cellule> m_cellules;
};
