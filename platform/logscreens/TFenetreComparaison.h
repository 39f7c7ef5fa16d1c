#pragma once

#include <logscreens/AffichageComparaison.h>
#include <logscreens/FenetreListeJDD.h>

#include <string>
#include <vector>

// The list of changes since the previous read: one row per fault, grouped by class. Columns:
// class, code, label, events in the previous read, in the current read, and since the previous
// read. Above them: the current mileage when given. The keys of the other lists.
class TFenetreComparaison : public FenetreListeJDD {
public:
    explicit TFenetreComparaison(TWindow* parent);

    // The rows, in display order; the window keeps them.
    void lignes(std::vector<AffichageComparaison> lignes);
    int nombreLignes() const override { return static_cast<int>(m_lignes.size()); }
    // A line shown in place of the mileage line above the columns, in bold.
    void avertissement(const std::string& texte);

protected:
    std::vector<Colonne> colonnes(int largeurCorps) const override;
    std::vector<std::string> cellules(int ligne) const override;
    void dessinerCorps(Peintre& corps) override;

private:
    std::vector<AffichageComparaison> m_lignes;
    std::string m_avertissement;
};
