#pragma once

#include "EcritureHtml.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A long table of the report written as lines of aligned columns in a fixed-width font, inside
// one table cell under a one-cell header: a browser lays out and prints a line of text many
// times faster than a row of cells (a 5,000-row table of seven cells takes seconds to print,
// the same rows as lines a fraction of that), and the header still repeats on every printed page.
// The last column is free text: it wraps under itself, and each line break in it starts a line
// under it (the contexts of an event under its label); the other columns are padded to the
// widest of their texts.
class ListeAlignee {
public:
    enum Alignement { GAUCHE, DROITE };
    struct Colonne {
        std::string titre;
        Alignement alignement = GAUCHE;
    };

    explicit ListeAlignee(std::vector<Colonne> colonnes);

    // One line: a text per column, as it is shown (it is escaped when written); columns left
    // out are empty. The texts are copied: the views may be reused at once.
    void ligne(std::initializer_list<std::string_view> cellules);
    // A line across the columns that heads the lines after it (a class of changes).
    void intertitre(std::string_view texte);
    std::size_t nbLignes() const { return m_fins.size() / m_colonnes.size(); }
    void reserver(std::size_t lignes, std::size_t octetsParLigne);

    // The table with its class attribute (the report's own text).
    void ecrire(EcritureHtml& html, std::string_view classe) const;

private:
    template <class Cellule> void ecrireLigne(EcritureHtml& html, Cellule cellule) const;

    std::vector<Colonne> m_colonnes;
    std::vector<int> m_largeurs; // of every column but the last, in characters
    // Every cell's text one after the other, and where each ends: a line is columns() cells.
    std::string m_textes;
    std::vector<std::uint32_t> m_fins;
    std::vector<std::size_t> m_intertitres; // the lines that are headings, in order
};
