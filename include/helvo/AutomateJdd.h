#pragma once

#include <helvo/DonneesAutomateJdd.h>
#include <helvo/EtatAutomateJdd.h>
#include <helvo/Export.h>

#include <string>

class TWindow;

// The fault-log feature as the host runs it: built once with the host's window and settings,
// activer() once, then destroyed. The object is the data shared by every state.
class HELVO_EXPORT AutomateJdd : public DonneesAutomateJdd {
public:
    AutomateJdd(TWindow* fenetreMere, const std::string& nomTable, const std::string& zoneCtx1,
                const std::string& zoneCtx2, const std::string& zoneCtx3,
                const std::string& zoneCtx4, bool fullCAN, const std::string& nomVehicule,
                const std::string& assoc);
    virtual ~AutomateJdd();

    // Runs the states from state 0 until an exit; 0 when left by F9 (or after an internal
    // failure), 1 when left by F7.
    int activer();

    // Deletes the current state object and creates the one numbered etat; when none can be
    // created, reports it and sets etat to RETOUR_MENU.
    void allouerNouvelEtat(EtatAutomateJdd::EtatAutomate& etat, EtatAutomateJdd*& objet) const;
    // The value activer() returns for the final number.
    int quitterAutomate(EtatAutomateJdd::EtatAutomate etat) const;

protected:
    // A new object of the state numbered etat, or null when that number has no state class.
    // Kept apart from allouerNouvelEtat so that a run can be driven with other state classes.
    virtual EtatAutomateJdd* creerEtat(EtatAutomateJdd::EtatAutomate etat) const;
};
