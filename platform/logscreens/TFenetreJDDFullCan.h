#pragma once

#include <logscreens/AffichageJDDFullCan.h>
#include <logscreens/FenetreListeLignes.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

extern template class FenetreListeLignes<AffichageJDDFullCan>;

// The list of a FullCAN fault log. Display type AFFICHAGE_EVENEMENTS (0): one row per event
// with the shown code followed by the fault and unit types ("2/1"), the unit, the label, the
// event type ("App."/"Disp.") and, with afficheKm(true) (the default), the mileage. Display type
// AFFICHAGE_QUANTITE (1): one row per fault, led by its number of events, without mileage or
// event type.
//
// The label leads with the count and the fault code; the columns around it take the room their
// widest row needs, so that the label keeps at least kLibelleVisible columns of the fault's own
// label at 80 columns. The unit shows its code, and its name where the terminal leaves room.
class TFenetreJDDFullCan : public FenetreListeLignes<AffichageJDDFullCan> {
public:
    // Columns of the fault's own label that every row shows, the count and code before it aside.
    static constexpr int kLibelleVisible = 24;

    TFenetreJDDFullCan(TWindow* parent, AffichageJDDFullCan::TypeAffichage type);
    // The display type as its number (0 or 1; any other shows one row per event).
    TFenetreJDDFullCan(TWindow* parent, int type);

    AffichageJDDFullCan::TypeAffichage typeAffichage() const { return m_type; }

protected:
    std::vector<Colonne> colonnes(int largeurCorps) const override;
    std::vector<std::string> cellules(int ligne) const override;
    // Each row is measured as it comes.
    void nouvelleLigne(const AffichageJDDFullCan& ligne) override;
    void reservation(std::size_t n) override;

private:
    // The widths the widest rows need, kept up to date as rows are added.
    struct Largeurs {
        int nombre = 0;
        int code = 0;
        int codeUCE = 0;
        int unite = 0;        // code and name of the unit
        int debutLibelle = 0; // what comes before the fault's own label
        // That and kLibelleVisible + 1 columns of the fault's own label (fewer when it is
        // shorter): what a row must show.
        int libelleUtile = 0;
        int km = 0;
    };
    std::string libelleAffiche(const AffichageJDDFullCan& ligne) const;
    int largeurCodeTypes() const;
    int largeurCode() const;

    Largeurs m_largeurs;
    std::unordered_set<const void*> m_blocsMesures;
    std::string m_dernierLibelleUCE;
    int m_largeurDernierUCE = -1;
    std::unordered_map<std::string, int> m_largeursUnites; // unit label, width of its text
    // Of the last layout.
    mutable bool m_nomUnite = false;
    mutable bool m_avecNombre = true;
    AffichageJDDFullCan::TypeAffichage m_type;
    bool m_francais; // the language of the dictionaries when the window was made
};
