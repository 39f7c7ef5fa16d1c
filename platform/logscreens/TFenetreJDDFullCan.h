#pragma once

#include <helvo/Export.h>
#include <logscreens/AffichageJDDFullCan.h>
#include <logscreens/FenetreListeJDD.h>

#include <cstddef>
#include <string>
#include <vector>

// The list of a FullCAN fault log. Display type AFFICHAGE_EVENEMENTS (0): one row per event
// with the shown code, the unit, the label, the event type ("App."/"Disp."), the fault and
// unit types (1 or 2) and, with afficheKm(true) (the default), the mileage. Display type
// AFFICHAGE_QUANTITE (1): one row per fault, led by its number of events, without mileage or
// event type.
class HELVO_EXPORT TFenetreJDDFullCan : public FenetreListeJDD {
public:
    TFenetreJDDFullCan(TWindow* parent, AffichageJDDFullCan::TypeAffichage type);
    // The display type as its number (0 or 1; any other shows one row per event).
    TFenetreJDDFullCan(TWindow* parent, int type);

    void ajouteDefaut(const AffichageJDDFullCan& ligne);
    void ajouteDefaut(AffichageJDDFullCan&& ligne);
    // Room for this many rows in all, before they are added one by one.
    void reserverLignes(std::size_t n);
    int nombreLignes() const override { return static_cast<int>(m_lignes.size()); }
    const AffichageJDDFullCan* ligne(int i) const;
    AffichageJDDFullCan::TypeAffichage typeAffichage() const { return m_type; }

    int numLID() const;
    int numAbsolu() const;
    std::string codeDefaut() const;
    std::string codeUCE() const;

protected:
    std::vector<Colonne> colonnes() const override;
    std::vector<std::string> cellules(int ligne) const override;

private:
    AffichageJDDFullCan::TypeAffichage m_type;
    std::vector<AffichageJDDFullCan> m_lignes;
};
