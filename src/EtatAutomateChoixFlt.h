#pragma once

class DonneesAutomateJdd;

// Abstract base of the states of the filter-choice automaton. A state object lives for one
// activation and keeps running while its candidate next number is its own number.
class EtatAutomateChoixFlt {
public:
    // 0 to 3 name a state; 4 and 5 end the run. Held in an int, so that a number outside the
    // list is still a value that the run can report.
    enum EtatAutomate : int {
        CHOIX_SELECTION = 0,
        CHOIX_FILTRE_CTX = 1,
        CHOIX_FILTRE_KM = 2,
        CHOIX_NOTIFIER = 3,
        CHOIX_SORTIE_F1 = 4, // the run returns 0
        CHOIX_SORTIE_F7 = 5  // the run returns 1
    };

    explicit EtatAutomateChoixFlt(int numero);
    virtual ~EtatAutomateChoixFlt();
    EtatAutomateChoixFlt(const EtatAutomateChoixFlt&) = delete;
    EtatAutomateChoixFlt& operator=(const EtatAutomateChoixFlt&) = delete;

    // Runs the state with the automaton data; etatPrecedent is the number of the state that ran
    // just before (0 for the first one). Returns the number of the next state or exit.
    virtual EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) = 0;

protected:
    int m_numero;
};
