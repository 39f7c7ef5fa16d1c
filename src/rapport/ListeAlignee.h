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
// A column is as wide as its widest text (at most 32 characters: a longer one is cut with an
// ellipsis), or as its title if that is wider once its words are on two header lines. The last
// column is free text: it wraps under itself; what follows a line break in it (the contexts of an
// event) goes in a block that starts under another column, by default the last one.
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
    // The column under which the text after a line break of the last column starts.
    void suiteSous(std::size_t colonne) { m_colonneSuite = colonne; }
    std::size_t nbLignes() const { return m_fins.size() / m_colonnes.size(); }
    void reserver(std::size_t lignes, std::size_t octetsParLigne);

    // The table with its class attribute (the report's own text).
    void ecrire(EcritureHtml& html, std::string_view classe) const;

private:
    template <class Cellule> void ecrireLigne(EcritureHtml& html, Cellule cellule) const;
    void ecrireCellule(EcritureHtml& html, std::size_t colonne, std::string_view texte) const;
    void ecrireDernier(EcritureHtml& html, std::string_view texte) const;
    void ecrireEntete(EcritureHtml& html) const;

    std::vector<Colonne> m_colonnes;
    std::vector<int> m_largeurs; // of every column but the last, in characters
    std::size_t m_colonneSuite;
    // Every cell's text one after the other, and where each ends: a line is columns() cells.
    std::string m_textes;
    std::vector<std::uint32_t> m_fins;
    std::vector<std::size_t> m_intertitres; // the lines that are headings, in order
};
