#pragma once

#include "EtatAutomateJdd.h"

#include <phrasebook/CThesauRes.h>

class DonneesAutomateJdd;
class LectureJdd;

// The way from the presentation menu to the changes since the previous read: offered only when
// the settings name a previous read ([Journal] Precedent, helvo --previous). The previous read is
// loaded once per run, when the menu first opens, and kept for the run.
class EntreeComparaison {
public:
    // A previous read is named.
    static bool demandee();
    // Loads the previous read named by the settings, with the layout, vehicle and association
    // text of the current log. Called when the menu first opens in a run.
    static void charger(const DonneesAutomateJdd& donnees);
    // The previous read was loaded: the menu line can be chosen.
    static bool disponible();
    // The text of the menu line: the previous read's mileage, or why it cannot be chosen.
    static CThesauRes ligneMenu();
    // Runs the list of changes and what it leads to (context, filters) until the technician
    // goes back to the menu (CHOISIR_PRESENTATION), quits (RETOUR_GENERAL) or the input ends
    // (RETOUR_MENU).
    static EtatAutomateJdd::EtatAutomate parcourir(DonneesAutomateJdd& donnees);

private:
    static LectureJdd* lecture();
};
