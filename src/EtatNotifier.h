#pragma once

#include "EtatAutomateJdd.h"

// State 11 of the fault-log automaton: shows the message stored in the data and sends the run on.
class EtatNotifier : public EtatAutomateJdd {
public:
    EtatNotifier();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;
};
