#pragma once

#include <helvo/Export.h>

#include <string>

// A key as the terminal reports it, once its bytes are decoded.
struct HELVO_EXPORT ToucheTerminal {
    enum Code {
        AUCUNE = 0,
        CARACTERE, // a printable character, in caractere
        ENTREE,
        ECHAP,
        TABULATION,
        RETOUR_ARRIERE,
        SUPPRIMER,
        INSERER,
        HAUT,
        BAS,
        GAUCHE,
        DROITE,
        PAGE_HAUT,
        PAGE_BAS,
        DEBUT,
        FIN,
        F1,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        F11,
        F12
    };

    Code code = AUCUNE;
    char32_t caractere = 0;

    static ToucheTerminal fonction(int numero) { return {static_cast<Code>(F1 + numero - 1), 0}; }
    static ToucheTerminal car(char32_t c) { return {CARACTERE, c}; }
    bool operator==(const ToucheTerminal&) const = default;
    // "F7", "Down", "'5'": for test messages and the debug log.
    std::string nom() const;
};
