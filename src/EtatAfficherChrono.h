#pragma once

#include "EtatAutomateJdd.h"

#include <helvo/Evenement.h>

class TFenetreJDD;

// State 2: the classic fault log, one event per line in the order of the filter result.
class EtatAfficherChrono : public EtatAutomateJdd {
public:
    EtatAfficherChrono();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

    // Adds one row per event, in order, with the number of appearances of its fault in the
    // events given.
    static void ajouterLignes(TFenetreJDD& p_fenetre, const TableauEvenements& p_evenements);
};
