#pragma once

#include "EtatAutomateJdd.h"

// State 6 of the main automaton: runs the filter-choice automaton, then goes on to the
// filtering state (left by F1) or ends the run (left by F7).
class EtatChoisirFiltres : public EtatAutomateJdd {
public:
    EtatChoisirFiltres();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;
};
