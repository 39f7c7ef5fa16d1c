#pragma once

#include "EtatAutomateJdd.h"
#include "TriQuantite.h"

class TFenetreJDDFullCan;

// State 5: the FullCAN fault log grouped by fault (fault code on a unit), the faults with the
// most events first.
class EtatAfficherQttFullCan : public EtatAutomateJdd {
public:
    EtatAfficherQttFullCan();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

    // Adds one row per line of the grouping, in its order.
    static void ajouterLignes(TFenetreJDDFullCan& p_fenetre, const TableauTriQuantite& p_lignes);
};
