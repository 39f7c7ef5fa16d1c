#include <logscreens/TFenetreComparaison.h>

#include <screenbase/Peintre.h>

#include <utility>

TFenetreComparaison::TFenetreComparaison(TWindow* parent) : FenetreListeJDD(parent) {}

void TFenetreComparaison::lignes(std::vector<AffichageComparaison> lignes) {
    m_lignes = std::move(lignes);
    lignesAjoutees();
}

std::vector<FenetreListeJDD::Colonne> TFenetreComparaison::colonnes(int) const {
    return {{mot(93006), 14, -1}, {mot(93019), 8, -1}, {mot(93020), 0, -1},
            {mot(93007), 5, 1},   {mot(93008), 5, 1},  {mot(93009), 6, 1}};
}

std::vector<std::string> TFenetreComparaison::cellules(int i) const {
    const AffichageComparaison& l = m_lignes[static_cast<std::size_t>(i)];
    return {l.classe,          l.code, l.libelle, nombre(l.nbPrecedent), nombre(l.nbCourant),
            nombre(l.nbDepuis)};
}

void TFenetreComparaison::avertissement(const std::string& texte) {
    m_avertissement = texte;
    invalider();
}

void TFenetreComparaison::dessinerCorps(Peintre& corps) {
    FenetreListeJDD::dessinerCorps(corps);
    if (!m_avertissement.empty())
        corps.champ(0, 0, corps.largeur(), " " + m_avertissement,
                    StyleCellule::avec(StyleCellule::GRAS), -1);
}
