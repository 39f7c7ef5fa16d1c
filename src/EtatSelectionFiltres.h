#pragma once

#include "EtatAutomateChoixFlt.h"

// State 0 of the filter choice: the list of filters with their on/off state. Validating a line
// switches its filter off, or on and opens its editing screen; F1 leaves the filter choice.
class EtatSelectionFiltres : public EtatAutomateChoixFlt {
public:
    EtatSelectionFiltres();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;
};
