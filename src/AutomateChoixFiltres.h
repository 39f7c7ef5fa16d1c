#pragma once

#include "EtatAutomateChoixFlt.h"

class DonneesAutomateJdd;

// The nested automaton of the filter choice: the list of filters, the two editing screens and a
// notification, run from the list until the technician leaves by F1 or F7. Holds no data: the
// filters it edits and what lasts between its states live in the automaton data.
class AutomateChoixFiltres {
public:
    AutomateChoixFiltres();
    virtual ~AutomateChoixFiltres();
    AutomateChoixFiltres(const AutomateChoixFiltres&) = delete;
    AutomateChoixFiltres& operator=(const AutomateChoixFiltres&) = delete;

    // Runs the states from the filter list; 0 when left by F1 (or after an internal failure),
    // 1 when left by F7.
    int activer(DonneesAutomateJdd& donnees);

    // Deletes the current state object and creates the one numbered etat; when none can be
    // created, reports it and sets etat to the F1 exit.
    void allouerNouvelEtat(EtatAutomateChoixFlt::EtatAutomate& etat,
                           EtatAutomateChoixFlt*& objet) const;
    // The value activer() returns for the final number.
    int quitterAutomate(EtatAutomateChoixFlt::EtatAutomate etat, DonneesAutomateJdd& donnees) const;

protected:
    // A new object of the state numbered etat, or null when that number has no state class.
    // Kept apart from allouerNouvelEtat so that a run can be driven with other state classes.
    virtual EtatAutomateChoixFlt* creerEtat(EtatAutomateChoixFlt::EtatAutomate etat) const;
};
