#pragma once

#include "ContexteEnum.h"
#include "EtatAutomateChoixFlt.h"

#include <vector>

class CDlgTele;
class CriteresFiltreCtx;
class FiltreContexte;

// State 1 of the filter choice: the criteria of the context filter, one line per context kind
// that the log can carry. Validating a line steps its criterion; F1 goes back to the list.
class EtatFiltreCtx : public EtatAutomateChoixFlt {
public:
    // A line of the screen: the phrase of its label and the kind it edits.
    struct Ligne {
        long phrase;
        ContexteEnum contexte;
    };

    EtatFiltreCtx();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

    // Steps the criterion of the current line and shows its new label.
    void modifierCritere(CDlgTele& dialogue, FiltreContexte& filtre);
    // Greys the lines of the measured kinds that cannot take a criterion next to those that
    // have one.
    void mettreAJourSelectionnables(CDlgTele& dialogue, const FiltreContexte& filtre);

    // The lines offered for the groups present in the log (A 1, B 2, C 4, D 8, E 16, F 32), in
    // screen order: battery voltage and SEV data always, each measured kind when a group that
    // records it is present.
    static std::vector<Ligne> lignesOffertes(unsigned int groupesPresents);
    // The measured kinds that may take a criterion, one bit each (see bitSelectionnable): at
    // most two of them at a time, since a group records only two.
    static unsigned int masqueSelectionnables(const CriteresFiltreCtx& criteres);
    // The bit of a measured kind in that mask: speed 1, engine speed 2, coolant temperature 4,
    // outside temperature 8; 0 for the battery voltage, the SEV data and unknown kinds.
    static unsigned int bitSelectionnable(int contexte);

private:
    static constexpr int kNbLignes = 6;
    int m_lignes[kNbLignes]; // the kind of each line, -1 past the last one
};
