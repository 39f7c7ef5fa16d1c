#pragma once

#include "EtatAutomateChoixFlt.h"

// State 3 of the filter choice: shows the message left in the automaton data. F9 goes back to
// the state that raised it, F7 leaves the whole feature.
class EtatNotifierChoixFlt : public EtatAutomateChoixFlt {
public:
    EtatNotifierChoixFlt();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;
};
