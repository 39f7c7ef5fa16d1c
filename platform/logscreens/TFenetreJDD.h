#pragma once

#include <logscreens/AffichageJDD.h>
#include <logscreens/FenetreListeLignes.h>

#include <string>
#include <vector>

extern template class FenetreListeLignes<AffichageJDD>;

// The list of a classic fault log: one row per event (time order) or per fault (by quantity).
// Columns: LID (hexadecimal), absolute number, label, count, permanent flag, and with
// afficheKm(true) the appearance and disappearance mileages ("-" for a context the event does
// not hold). Above them: the current mileage and the log-full flag when given.
class TFenetreJDD : public FenetreListeLignes<AffichageJDD> {
public:
    explicit TFenetreJDD(TWindow* parent);

protected:
    std::vector<Colonne> colonnes(int largeurCorps) const override;
    std::vector<std::string> cellules(int ligne) const override;
};
