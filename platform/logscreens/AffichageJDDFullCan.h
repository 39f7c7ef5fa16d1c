#pragma once

#include <logscreens/AffichageJDD.h>

#include <string>
#include <utility>

// One row of a FullCAN list. The three types are 1 or 2 as the lists give them: event 1
// appearance, 2 disappearance; fault type and unit type as the event holds them. The shown code,
// the count and the two types belong to the fault and are shared as the base row's are; the
// mileage and the event type are the row's own.
class AffichageJDDFullCan : public AffichageJDD {
public:
    // How a FullCAN list window shows its rows.
    enum TypeAffichage {
        AFFICHAGE_EVENEMENTS = 0, // one row per event, with its mileage and event type
        AFFICHAGE_QUANTITE = 1    // one row per fault, with its number of events
    };

    // The mileage that stands for "not available".
    static constexpr unsigned long kKmIndisponible = 0xFFFFFFFFUL;

    void codeFormate(const std::string& v) { changer(&Fiche::codeFormate, v); }
    void codeFormate(std::string&& v) { changer(&Fiche::codeFormate, std::move(v)); }
    void kmDefaut(unsigned long v) { m_kmDefaut = v; }
    void nbrDefaut(unsigned int v) { changer(&Fiche::nbrDefaut, v); }
    void typeCalculateur(int v) { changer(&Fiche::typeCalculateur, v); }
    void typeDefaut(int v) { changer(&Fiche::typeDefaut, v); }
    void typeEvenement(int v) { m_typeEvenement = v; }

    const std::string& codeFormate() const { return fiche().codeFormate; }
    unsigned long kmDefaut() const { return m_kmDefaut; }
    unsigned int nbrDefaut() const { return fiche().nbrDefaut; }
    int typeCalculateur() const { return fiche().typeCalculateur; }
    int typeDefaut() const { return fiche().typeDefaut; }
    int typeEvenement() const { return m_typeEvenement; }

private:
    int m_typeEvenement = 0;
    unsigned long m_kmDefaut = 0;
};
