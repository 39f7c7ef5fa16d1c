#pragma once

#include <helvo/Export.h>
#include <term/GrilleEcran.h>
#include <term/StyleCellule.h>
#include <term/ToucheTerminal.h>

#include <string>
#include <string_view>

// What a terminal reports when asked for input.
struct EvenementTerminal {
    enum Type {
        RIEN,        // nothing within the time given
        TOUCHE,      // a key, in touche
        REDIMENSION, // the size changed: the screen must be drawn again
        FIN_ENTREE,  // the input ended (end of a key script, closed input)
        QUITTER      // the program is asked to stop (SIGINT, SIGTERM, SIGHUP)
    };
    Type type = RIEN;
    ToucheTerminal touche;
};

// The screen and keyboard the screens use. Drawing goes into a grid (the text of the screen is
// therefore always known) and reaches the device on rafraichir().
class HELVO_EXPORT Terminal {
public:
    virtual ~Terminal();

    int lignes() const { return m_grille.lignes(); }
    int colonnes() const { return m_grille.colonnes(); }
    void effacer() { m_grille.effacer(); }
    int ecrire(int ligne, int colonne, std::string_view texte, const StyleCellule& style = {}) {
        return m_grille.ecrire(ligne, colonne, texte, style);
    }
    // Where the cursor shows (an edit line's caret); a negative line hides it.
    void curseur(int ligne, int colonne) {
        m_curseurLigne = ligne;
        m_curseurColonne = colonne;
    }
    const GrilleEcran& grille() const { return m_grille; }
    std::string texte() const { return m_grille.texte(); }

    // Shows what was drawn.
    virtual void rafraichir() = 0;
    // Waits at most delaiMs (negative: without limit) for input.
    virtual EvenementTerminal lire(int delaiMs) = 0;
    // True when the terminal can show colours (otherwise attributes stand in for them).
    virtual bool couleurs() const { return false; }

protected:
    GrilleEcran m_grille;
    int m_curseurLigne = -1;
    int m_curseurColonne = 0;
};
