#pragma once

#include "EtatAutomateJdd.h"

#include <helvo/DonneesAutomateJdd.h>

// State 10: shows the context record left by the context or significance search, until F9 or
// F7; on FullCAN logs F6 opens the load-shedding table. Deletes the record when it leaves.
class EtatAfficherContexte : public EtatAutomateJdd {
public:
    EtatAfficherContexte();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

private:
    // The list of the display mode that F9 goes back to, with its trace line.
    static EtatAutomate retourParF9(DonneesAutomateJdd::ModeAffichage mode);
};
