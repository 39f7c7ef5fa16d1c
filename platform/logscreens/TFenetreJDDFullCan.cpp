/*
 * Stores FullCAN fault records and lays them out either as events or as faults with their counts,
 * according to m_type, which the constructor sets. Records are shown in the order added, and
 * nothing is grouped or counted here: the count comes from the record itself. colonnes and
 * cellules branch on the same conditions, because the base class pairs values with columns by
 * position.
 */
#include <logscreens/TFenetreJDDFullCan.h>

#include <screenbase/DisplayText.h>

#include <utility>

TFenetreJDDFullCan::TFenetreJDDFullCan(TWindow* parent, AffichageJDDFullCan::TypeAffichage type)
    : FenetreListeJDD(parent), m_type(type) {}

// Only the number of AFFICHAGE_QUANTITE selects the display by quantity; any other value, such as
// 2 or -1, falls back to events.
TFenetreJDDFullCan::TFenetreJDDFullCan(TWindow* parent, int type)
    : TFenetreJDDFullCan(parent, type == AffichageJDDFullCan::AFFICHAGE_QUANTITE
                                     ? AffichageJDDFullCan::AFFICHAGE_QUANTITE
                                     : AffichageJDDFullCan::AFFICHAGE_EVENEMENTS) {}

void TFenetreJDDFullCan::ajouteDefaut(const AffichageJDDFullCan& ligne) {
    m_lignes.push_back(ligne);
    lignesAjoutees();
}

void TFenetreJDDFullCan::ajouteDefaut(AffichageJDDFullCan&& ligne) {
    m_lignes.push_back(std::move(ligne));
    lignesAjoutees();
}

void TFenetreJDDFullCan::reserverLignes(std::size_t n) {
    m_lignes.reserve(n);
}

// The pointer refers into m_lignes and may dangle once another row is added. An index out of range
// gives null, which the getters below turn into 0 or an empty string.
const AffichageJDDFullCan* TFenetreJDDFullCan::ligne(int i) const {
    if (i < 0 || i >= nombreLignes())
        return nullptr;
    return &m_lignes[static_cast<std::size_t>(i)];
}

int TFenetreJDDFullCan::numLID() const {
    const AffichageJDDFullCan* l = ligne(selection());
    return l ? l->numLID() : 0;
}

int TFenetreJDDFullCan::numAbsolu() const {
    const AffichageJDDFullCan* l = ligne(selection());
    return l ? l->numAbsolu() : 0;
}

std::string TFenetreJDDFullCan::codeDefaut() const {
    const AffichageJDDFullCan* l = ligne(selection());
    return l ? l->codeDefaut() : std::string();
}

std::string TFenetreJDDFullCan::codeUCE() const {
    const AffichageJDDFullCan* l = ligne(selection());
    return l ? l->codeUCE() : std::string();
}

std::vector<FenetreListeJDD::Colonne> TFenetreJDDFullCan::colonnes() const {
    std::vector<Colonne> c;
    if (m_type == AffichageJDDFullCan::AFFICHAGE_QUANTITE)
        c.push_back({mot(91014), 4, 1});
    c.push_back({mot(91022), 6, -1});
    c.push_back({mot(91023), 16, -1});
    c.push_back({mot(91013), 0, -1});
    if (m_type != AffichageJDDFullCan::AFFICHAGE_QUANTITE)
        c.push_back({mot(91024), 5, 0});
    c.push_back({mot(91027), 4, 0});
    c.push_back({mot(91028), 4, 0});
    // The mileage needs both the event display and afficheKm; by quantity the flag changes
    // nothing. With it, the fixed widths, separators and margin come to 53, leaving 27 of 80
    // columns for the label.
    if (m_type != AffichageJDDFullCan::AFFICHAGE_QUANTITE && afficheKm())
        c.push_back({mot(91031), 9, 1});
    return c;
}

std::vector<std::string> TFenetreJDDFullCan::cellules(int i) const {
    const AffichageJDDFullCan& l = m_lignes[static_cast<std::size_t>(i)];
    std::vector<std::string> v;
    // Any type other than 1 is shown as "2", 0 included.
    auto type = [](int t) { return std::string(t == 1 ? "1" : "2"); };
    if (m_type == AffichageJDDFullCan::AFFICHAGE_QUANTITE)
        v.push_back(nombre(l.nbrDefaut()));
    v.push_back(l.codeFormate());
    // The unit cell joins code and label, with a space only when both exist: "12" and "ABS" give
    // "12 ABS", while an empty code leaves "ABS" alone.
    std::string unite = l.codeUCE();
    // The unit label is a display code, as the lookup stored it.
    if (std::string libelle = GetDisplayText(l.libelleUCE()); !libelle.empty())
        unite += (unite.empty() ? "" : " ") + libelle;
    v.push_back(unite);
    v.push_back(l.libelleDefaut());
    if (m_type != AffichageJDDFullCan::AFFICHAGE_QUANTITE)
        v.push_back(l.typeEvenement() == 1 ? mot(91025) : mot(91026));
    v.push_back(type(l.typeDefaut()));
    v.push_back(type(l.typeCalculateur()));
    if (m_type != AffichageJDDFullCan::AFFICHAGE_QUANTITE && afficheKm())
        v.push_back(
            kilometrage(l.kmDefaut(), l.kmDefaut() != AffichageJDDFullCan::kKmIndisponible));
    return v;
}
