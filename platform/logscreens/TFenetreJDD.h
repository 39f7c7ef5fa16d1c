#pragma once

#include <helvo/Export.h>
#include <logscreens/AffichageJDD.h>
#include <logscreens/FenetreListeJDD.h>

#include <cstddef>
#include <string>
#include <vector>

// The list of a classic fault log: one row per event (time order) or per fault (by quantity).
// Columns: LID (hexadecimal), absolute number, label, count, permanent flag, and with
// afficheKm(true) the appearance and disappearance mileages ("-" for a context the event does
// not hold). Above them: the current mileage and the log-full flag when given.
class TFenetreJDD : public FenetreListeJDD {
public:
    explicit TFenetreJDD(TWindow* parent);

    // One row per call, in display order; the window keeps a copy.
    void ajouteDefaut(const AffichageJDD& ligne);
    void ajouteDefaut(AffichageJDD&& ligne);
    // Room for this many rows in all, before they are added one by one.
    void reserverLignes(std::size_t n);
    int nombreLignes() const override { return static_cast<int>(m_lignes.size()); }
    const AffichageJDD* ligne(int i) const;

    // The selected row's identification (0 or empty without rows).
    int numLID() const;
    int numAbsolu() const;
    std::string codeDefaut() const;
    std::string codeUCE() const;

protected:
    std::vector<Colonne> colonnes(int largeurCorps) const override;
    std::vector<std::string> cellules(int ligne) const override;

private:
    std::vector<AffichageJDD> m_lignes;
};
