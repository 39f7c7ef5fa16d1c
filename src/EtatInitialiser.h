#pragma once

#include "EtatAutomateJdd.h"

// State 0 of the fault-log automaton: loads the log behind a waiting window and records it in the
// trace.
class EtatInitialiser : public EtatAutomateJdd {
public:
    EtatInitialiser();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

private:
    static void tracerJournal(DonneesAutomateJdd& donnees);
};
