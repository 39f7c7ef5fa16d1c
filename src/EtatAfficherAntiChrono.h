#pragma once

#include "EtatAutomateJdd.h"

#include <helvo/Evenement.h>

class TFenetreJDDFullCan;

// State 4: the FullCAN fault log, one event per line, the most recent first.
class EtatAfficherAntiChrono : public EtatAutomateJdd {
public:
    EtatAfficherAntiChrono();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

    // Adds one row per event, from the last event to the first.
    static void ajouterLignes(TFenetreJDDFullCan& p_fenetre, const TableauEvenements& p_evenements);
};
