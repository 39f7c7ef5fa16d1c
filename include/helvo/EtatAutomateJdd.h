#pragma once

class DonneesAutomateJdd;

// Abstract base of the states of the fault-log automaton. A state object lives for one
// activation: it runs its screen until the technician leaves it and returns the next number.
// The class sits with the exported headers because the operations of AutomateJdd that the host
// sees name its state numbers.
class EtatAutomateJdd {
public:
    // 0 to 11 name a state; 12 and 13 end the run. Held in an int, so that a number outside the
    // list is still a value that the run can report.
    enum EtatAutomate : int {
        INITIALISER = 0,
        CHOISIR_PRESENTATION = 1,
        AFFICHAGE_CHRONO = 2,
        AFFICHAGE_QTT = 3,
        AFFICHAGE_ANTI_CHRONO = 4,
        AFFICHAGE_QTT_FULL_CAN = 5,
        CHOISIR_FILTRES = 6,
        FILTRER = 7,
        RECHERCHER_CONTEXTE = 8,
        RECHERCHER_SIGNIFICATIVITE = 9,
        AFFICHAGE_CONTEXTE = 10,
        NOTIFIER = 11,
        RETOUR_MENU = 12,   // left by F9: activer() returns 0
        RETOUR_GENERAL = 13 // left by F7: activer() returns 1
    };

    explicit EtatAutomateJdd(int numero);
    virtual ~EtatAutomateJdd();
    EtatAutomateJdd(const EtatAutomateJdd&) = delete;
    EtatAutomateJdd& operator=(const EtatAutomateJdd&) = delete;

    // Runs the state with the automaton data; etatPrecedent is the number of the state that ran
    // just before (0 for the first one). Returns the number of the next state or exit.
    virtual EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) = 0;

protected:
    int m_numero;
};
