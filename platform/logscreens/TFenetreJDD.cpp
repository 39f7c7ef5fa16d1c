#include <logscreens/TFenetreJDD.h>

#include <cstdio>

template class FenetreListeLignes<AffichageJDD>;

TFenetreJDD::TFenetreJDD(TWindow* parent) : FenetreListeLignes(parent) {}

std::vector<FenetreListeJDD::Colonne> TFenetreJDD::colonnes(int) const {
    std::vector<Colonne> c = {{mot(91011), 4, 1},
                              {mot(91012), 5, 1},
                              {mot(91013), 0, -1},
                              {mot(91014), 4, 1},
                              {mot(91015), 5, 0}};
    if (afficheKm()) {
        c.push_back({mot(91016), 9, 1});
        c.push_back({mot(91017), 9, 1});
    }
    return c;
}

std::vector<std::string> TFenetreJDD::cellules(int i) const {
    const AffichageJDD& l = ligneExistante(i);
    char lid[16];
    std::snprintf(lid, sizeof lid, "%02X", static_cast<unsigned>(l.numLID()) & 0xFFFFu);
    std::vector<std::string> v = {lid, std::to_string(l.numAbsolu()), l.libelleDefaut(),
                                  nombre(l.nbApparitions()),
                                  l.defautPermanent() ? mot(91020) : mot(91021)};
    if (afficheKm()) {
        v.push_back(kilometrage(l.kmApparition(), l.estApparu()));
        v.push_back(kilometrage(l.kmDisparition(), l.aDisparu()));
    }
    return v;
}
