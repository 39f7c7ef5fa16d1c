#pragma once

#include "ContexteEnum.h"
#include "EtatAutomateJdd.h"
#include "StockageVAParQuantite.h"

#include <helvo/Evenement.h>
#include <helvo/ValeursContexte.h>
#include <utilkit/StringVector.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class AffichageContexte;
class DonneesAutomateJdd;

// State 9: which context values are typical of the fault selected in a quantity list. On a
// classic log a sub-context is significant when it holds more than half of the occurrences; on a
// FullCAN log every variable is summarised by its range or its most frequent value.
class EtatRechercherSignificativite : public EtatAutomateJdd {
public:
    // One count per sub-context of a kind, then the entry of the values that are not available
    // or lie in no sub-context.
    using TableauCompteurs = std::vector<std::uint32_t>;
    // Appearance 0, disappearance 0, appearance 1, ... disappearance 3.
    using CompteursGroupe = std::array<TableauCompteurs, 8>;
    using TableauTypes = std::vector<ContexteEnum>;
    using TableauStockage = std::vector<StockageVAParQuantite>;

    EtatRechercherSignificativite();
    EtatAutomate activer(DonneesAutomateJdd& donnees, EtatAutomate etatPrecedent) override;

    // Classic logs.
    static bool contexteSignificatif(const TableauEvenements& occurrences,
                                     AffichageContexte* contexte);
    // Counts the occurrences by sub-context for the variables of a group ('A' for any letter
    // other than 'B' to 'F'); fills the kinds of the four variables.
    static void compterGroupe(char groupe, const TableauEvenements& occurrences,
                              TableauTypes& types, CompteursGroupe& compteurs);
    // The index of the entry that holds more than half of the count, -1 when none does, -2 when
    // the array counts nothing.
    static int valeurSignificative(const TableauCompteurs& compteurs);

    // FullCAN logs.
    static bool contexteMinMax(const TableauEvenements& occurrences, AffichageContexte* contexte);
    static void getLibellesValeursMinMaxFreq(const TableauStockage& stockage,
                                             StringVector& libelles, StringVector& valeurs,
                                             AffichageContexte* contexte);
    static bool verifierIntegrite(const TableauEvenements& occurrences);
    static bool memesTypesVA(const ValeursContexte::TableauVA& reference,
                             const ValeursContexte::TableauVA& autres);
    static void cumulerVA(const ValeursContexte::TableauVA& lesVA, TableauStockage& stockage);
    static std::string libelleMinMax(float p_min, float p_max);
};
