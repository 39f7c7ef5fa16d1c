#pragma once

#include "EtatAutomateJdd.h"

class DonneesAutomateJdd;

// State 10: shows the context record left by the context or significance search, until F9 or
// F7; on FullCAN logs F6 opens the load-shedding table. Deletes the record when it leaves.
class EtatAfficherContexte : public EtatAutomateJdd {
public:
    EtatAfficherContexte();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;
};
