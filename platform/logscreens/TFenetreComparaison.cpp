/*
 * Shows a table of differences between two reads through the base list window, with an optional
 * warning drawn over its top line.
 */
#include <logscreens/TFenetreComparaison.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>

#include <screenbase/Peintre.h>

#include <utility>

TFenetreComparaison::TFenetreComparaison(TWindow* parent) : FenetreListeJDD(parent) {}

void TFenetreComparaison::lignes(std::vector<AffichageComparaison> lignes) {
    m_lignes = std::move(lignes);
    // The new rows replace the old ones, so the model needs the new count, which may be smaller.
    lignesAjoutees();
}

std::vector<FenetreListeJDD::Colonne> TFenetreComparaison::colonnes(int) const {
    return {{textePhrase(phrases::COL_CLASSE), 14, -1},
            {textePhrase(phrases::COL_CODE_COMPARAISON), 8, -1},
            {textePhrase(phrases::COL_LIBELLE_COMPARAISON), 0, -1},
            {textePhrase(phrases::COL_PRECEDENT), 5, 1},
            {textePhrase(phrases::COL_COURANT), 5, 1},
            {textePhrase(phrases::COL_DEPUIS), 6, 1}};
}

std::vector<std::string> TFenetreComparaison::cellules(int i) const {
    // No range check: i must be below nombreLignes(), as it is in the base drawing loop.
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
