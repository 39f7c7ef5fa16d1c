#pragma once

#include "EtatAutomateChoixFlt.h"

#include <string>

class CDlgTele;
class FiltreKm;

// State 2 of the filter choice: the mileage range, two edit lines under the total mileage of
// the log. F3 and F4 step the digit under the caret; F1 checks and stores the range and goes
// back to the list, or to the notification of an invalid range.
class EtatFiltreKm : public EtatAutomateChoixFlt {
public:
    EtatFiltreKm();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

    // Steps the digit under the caret of the current edit line, upwards or downwards.
    void modifierChiffre(CDlgTele& dialogue, bool p_haut);
    // Reads both edit lines, stores them as the filter's range whatever they hold, and tells
    // whether the range is usable.
    bool validerKm(CDlgTele& dialogue, FiltreKm& filtre, unsigned long p_kmTotal);

    // The digit after (upwards) or before (downwards) c, wrapping without carry; anything that
    // is not a digit becomes 0 upwards and 9 downwards.
    static char chiffreVoisin(char c, bool p_haut);
    // The text of an edit line once the character at p_position has been stepped, as a buffer
    // of kTailleTampon characters holds it: a position just past the end appends a digit, a
    // position further on leaves the shown text as it was, a position outside the buffer
    // changes nothing.
    static std::string texteModifie(const std::string& texte, int p_position, bool p_haut);
    // A range is usable when it is ordered and starts within the mileage of the log; its upper
    // bound may exceed that mileage.
    static bool plageValide(unsigned int p_kmMin, unsigned int p_kmMax, unsigned long p_kmTotal);

    static constexpr int kTailleTampon = 20;
};
