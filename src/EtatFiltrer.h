#pragma once

#include "EtatAutomateJdd.h"

// State 7 of the fault-log automaton: applies the filters to the whole log.
class EtatFiltrer : public EtatAutomateJdd {
public:
    EtatFiltrer();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;
};
