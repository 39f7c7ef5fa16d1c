#pragma once

#include <helvo/Export.h>
#include <logscreens/AffichageJDD.h>

#include <string>
#include <utility>

// One row of a FullCAN list. The three types are 1 or 2 as the lists give them: event 1
// appearance, 2 disappearance; fault type and unit type as the event holds them.
class HELVO_EXPORT AffichageJDDFullCan : public AffichageJDD {
public:
    // How a FullCAN list window shows its rows.
    enum TypeAffichage {
        AFFICHAGE_EVENEMENTS = 0, // one row per event, with its mileage and event type
        AFFICHAGE_QUANTITE = 1    // one row per fault, with its number of events
    };

    // The mileage that stands for "not available".
    static constexpr unsigned long kKmIndisponible = 0xFFFFFFFFUL;

    void codeFormate(const std::string& v) { m_codeFormate = v; }
    void codeFormate(std::string&& v) { m_codeFormate = std::move(v); }
    void kmDefaut(unsigned long v) { m_kmDefaut = v; }
    void nbrDefaut(unsigned int v) { m_nbrDefaut = v; }
    void typeCalculateur(int v) { m_typeCalculateur = v; }
    void typeDefaut(int v) { m_typeDefaut = v; }
    void typeEvenement(int v) { m_typeEvenement = v; }

    const std::string& codeFormate() const { return m_codeFormate; }
    unsigned long kmDefaut() const { return m_kmDefaut; }
    unsigned int nbrDefaut() const { return m_nbrDefaut; }
    int typeCalculateur() const { return m_typeCalculateur; }
    int typeDefaut() const { return m_typeDefaut; }
    int typeEvenement() const { return m_typeEvenement; }

private:
    std::string m_codeFormate;
    unsigned long m_kmDefaut = 0;
    unsigned int m_nbrDefaut = 0;
    int m_typeCalculateur = 0;
    int m_typeDefaut = 0;
    int m_typeEvenement = 0;
};
