#pragma once

#include "EtatAutomateJdd.h"

#include <helvo/Evenement.h>

#include <string>

class AffichageContexte;
class DonneesAutomateJdd;

// State 8: prepares the context of the event selected in a time-order list for the context
// display. Shows nothing itself.
class EtatRechercherContexte : public EtatAutomateJdd {
public:
    EtatRechercherContexte();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

protected:
    EtatAutomate traiterChronologique(DonneesAutomateJdd& donnees);
    EtatAutomate traiterAntiChronologique(DonneesAutomateJdd& donnees);

    // Labels and value texts of a classic event, by its context group.
    static void renseignerValeursContexte(const Evenement& evenement, AffichageContexte& contexte);
    // Labels and values of the associated variables of a FullCAN event, and its load-shedding
    // level.
    static void renseignerLibelleValeur(const Evenement& evenement, AffichageContexte& contexte);

    // Value texts at appearance and at disappearance; empty where the event has no such context.
    static void valeurTensionBatterie(const Evenement& evenement, const std::string& unite,
                                      std::string& apparition, std::string& disparition);
    static void valeurTempExterieur(const Evenement& evenement, const std::string& unite,
                                    std::string& apparition, std::string& disparition);
    static void valeurTempEau(const Evenement& evenement, const std::string& unite,
                              std::string& apparition, std::string& disparition);
    static void valeurVitesseVehicule(const Evenement& evenement, const std::string& unite,
                                      std::string& apparition, std::string& disparition);
    static void valeurRegime(const Evenement& evenement, const std::string& unite,
                             std::string& apparition, std::string& disparition);
    static void valeurDonneesSEV(const Evenement& evenement, std::string& apparition,
                                 std::string& disparition);

    // Positions in the events of the first or last occurrence of the fault that holds the
    // context named; -1 when there is none.
    static int rechercherPremiereApparition(const TableauEvenements& evenements, int numLID,
                                            int numAbsolu);
    static int rechercherPremiereDisparition(const TableauEvenements& evenements, int numLID,
                                             int numAbsolu);
    static int rechercherDerniereApparition(const TableauEvenements& evenements, int numLID,
                                            int numAbsolu);
    static int rechercherDerniereDisparition(const TableauEvenements& evenements, int numLID,
                                             int numAbsolu);
};
