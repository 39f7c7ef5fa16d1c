#pragma once

#include "EtatAutomateJdd.h"
#include "TriQuantite.h"

#include <helvo/Evenement.h>

class TFenetreJDD;

// State 3: the classic fault log grouped by fault, the faults that appeared most often first.
// Holds the two groupings of the lists by quantity.
class EtatAfficherQtt : public EtatAutomateJdd {
public:
    EtatAfficherQtt();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

    // Adds one row per line of the grouping, in its order.
    static void ajouterLignes(TFenetreJDD& p_fenetre, const TableauTriQuantite& p_lignes);

    // One line per fault that appeared, with its number of appearances, most first; equal counts
    // keep the order of the fault's first appearance in the events.
    static void triParQuantite(TableauTriQuantite& p_tableau,
                               const TableauEvenements& p_evenements);
    // One line per fault (fault code on a unit), with its number of events, most first.
    static void triParOccurence(TableauTriQuantite& p_tableau,
                                const TableauEvenements& p_evenements);
};
