#pragma once

#include "EtatAutomateJdd.h"

// State 1 of the fault-log automaton: the presentation menu.
class EtatChoisirPresentation : public EtatAutomateJdd {
public:
    EtatChoisirPresentation();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;
};
