#pragma once

#include <cstdint>

// Colours a terminal cell can take; the backends map them to what the terminal has.
enum class CouleurTerminal : std::uint8_t {
    DEFAUT,
    NOIR,
    BLANC,
    GRIS,
    JAUNE_CLAIR,
    ROUGE_CLAIR,
    BLEU,
    CYAN,
    VERT
};

// How a cell is drawn.
struct StyleCellule {
    enum Attribut : std::uint8_t { NORMAL = 0, GRAS = 1, INVERSE = 2, SOULIGNE = 4, ATTENUE = 8 };

    CouleurTerminal texte = CouleurTerminal::DEFAUT;
    CouleurTerminal fond = CouleurTerminal::DEFAUT;
    std::uint8_t attributs = NORMAL;

    static StyleCellule avec(std::uint8_t attributs) {
        StyleCellule s;
        s.attributs = attributs;
        return s;
    }
    bool operator==(const StyleCellule&) const = default;
};
