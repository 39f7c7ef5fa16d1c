#pragma once

#include "EtatAutomateJdd.h"

#include <helvo/ComparaisonJdd.h>

#include <memory>
#include <vector>

class DonneesAutomateJdd;
class LectureJdd;

// The list of changes since the previous read, and the screens it opens on the states of the
// other lists: F6 the context of the fault's latest event in the current read (in the previous
// one for a fault no longer there), F1 the filters, which restrict the current read. F9 goes
// back to the menu, F7 quits.
class ListeComparaison {
public:
    ListeComparaison(DonneesAutomateJdd& donnees, const LectureJdd& precedente);

    EtatAutomateJdd::EtatAutomate activer();

private:
    enum Etape { FILTRER, LISTE, CHOISIR_FILTRES, NOTIFIER, CONTEXTE };

    // The comparison of the previous read with the current read as the filters leave it.
    void comparer();
    // Shows the list; the next step, or an exit of the run in `fin`.
    Etape afficher(EtatAutomateJdd::EtatAutomate& fin);
    // The context of the selected row's event on the context screen; false with `fin` set when
    // the run ends there.
    bool contexte(EtatAutomateJdd::EtatAutomate& fin);

    DonneesAutomateJdd& m_donnees;
    const LectureJdd& m_precedente;
    std::unique_ptr<ComparaisonJdd> m_comparaison;
    // The rows of the list, in the order of the comparison, those left out by the filters
    // removed.
    std::vector<const ComparaisonJdd::Ligne*> m_lignes;
    int m_selection = 0;
};
