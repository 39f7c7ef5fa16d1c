#include <logscreens/TFenetreJDD.h>

#include <cstdio>
#include <utility>

TFenetreJDD::TFenetreJDD(TWindow* parent) : FenetreListeJDD(parent) {}

void TFenetreJDD::ajouteDefaut(const AffichageJDD& ligne) {
    m_lignes.push_back(ligne);
    lignesAjoutees();
}

void TFenetreJDD::ajouteDefaut(AffichageJDD&& ligne) {
    m_lignes.push_back(std::move(ligne));
    lignesAjoutees();
}

void TFenetreJDD::reserverLignes(std::size_t n) {
    m_lignes.reserve(n);
}

const AffichageJDD* TFenetreJDD::ligne(int i) const {
    if (i < 0 || i >= nombreLignes())
        return nullptr;
    return &m_lignes[static_cast<std::size_t>(i)];
}

int TFenetreJDD::numLID() const {
    const AffichageJDD* l = ligne(selection());
    return l ? l->numLID() : 0;
}

int TFenetreJDD::numAbsolu() const {
    const AffichageJDD* l = ligne(selection());
    return l ? l->numAbsolu() : 0;
}

std::string TFenetreJDD::codeDefaut() const {
    const AffichageJDD* l = ligne(selection());
    return l ? l->codeDefaut() : std::string();
}

std::string TFenetreJDD::codeUCE() const {
    const AffichageJDD* l = ligne(selection());
    return l ? l->codeUCE() : std::string();
}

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
    const AffichageJDD& l = m_lignes[static_cast<std::size_t>(i)];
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
