/*
 * Supplies the columns and cells of the classic fault list; storage, selection and drawing come
 * from its base classes.
 */
#include <logscreens/TFenetreJDD.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>

#include <cstdio>

template class FenetreListeLignes<AffichageJDD>;

TFenetreJDD::TFenetreJDD(TWindow* parent) : FenetreListeLignes(parent) {}

std::vector<FenetreListeJDD::Colonne> TFenetreJDD::colonnes(int) const {
    std::vector<Colonne> c = {{textePhrase(phrases::COL_LID), 4, 1},
                              {textePhrase(phrases::COL_ABSOLU), 5, 1},
                              {textePhrase(phrases::COL_LIBELLE), 0, -1},
                              {textePhrase(phrases::COL_QUANTITE), 4, 1},
                              {textePhrase(phrases::COL_PERMANENT), 5, 0}};
    // cellules() tests the same flag and adds its values in the same order, which keeps each value
    // under its heading.
    if (afficheKm()) {
        c.push_back({textePhrase(phrases::COL_KM_APPARITION), 9, 1});
        c.push_back({textePhrase(phrases::COL_KM_DISPARITION), 9, 1});
    }
    return c;
}

std::vector<std::string> TFenetreJDD::cellules(int i) const {
    const AffichageJDD& l = ligneExistante(i);
    char lid[16];
    // At least two digits, at most four thanks to the mask, which fits the column's width: 5 gives
    // "05", 0x1A2B gives "1A2B".
    std::snprintf(lid, sizeof lid, "%02X", static_cast<unsigned>(l.numLID()) & 0xFFFFu);
    std::vector<std::string> v = {
        lid, std::to_string(l.numAbsolu()), l.libelleDefaut(), nombre(l.nbApparitions()),
        l.defautPermanent() ? textePhrase(phrases::OUI) : textePhrase(phrases::NON)};
    if (afficheKm()) {
        // A mileage whose event did not occur becomes a dash, whatever number the row holds.
        v.push_back(kilometrage(l.kmApparition(), l.estApparu()));
        v.push_back(kilometrage(l.kmDisparition(), l.aDisparu()));
    }
    return v;
}
