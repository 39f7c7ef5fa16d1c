#include <logscreens/TFenetreJDDFullCan.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>

#include <screenbase/DisplayText.h>
#include <screenbase/TexteEcran.h>
#include <term/Utf8.h>

#include <algorithm>
#include <utility>

namespace {

// Where the fault's own label starts in a row label: after the n-th ") : " (or "): ") that
// closes a bracketed count or code. 0 when the label has fewer.
std::size_t debutLibellePropre(const std::string& libelle, int n) {
    std::size_t p = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t f = libelle.find(')', p);
        for (; f != std::string::npos; f = libelle.find(')', f + 1)) {
            std::size_t k = f + 1;
            if (k < libelle.size() && libelle[k] == ' ')
                ++k;
            if (libelle.compare(k, 2, ": ") == 0) {
                p = k + 2;
                break;
            }
        }
        if (f == std::string::npos)
            return 0;
    }
    return p;
}

int chiffres(unsigned long v) {
    int n = 1;
    for (; v >= 10; v /= 10)
        ++n;
    return n;
}

std::string typeCourt(int t) {
    return t == 1 ? "1" : "2";
}

} // namespace

template class FenetreListeLignes<AffichageJDDFullCan>;

TFenetreJDDFullCan::TFenetreJDDFullCan(TWindow* parent, AffichageJDDFullCan::TypeAffichage type)
    : FenetreListeLignes(parent), m_type(type), m_francais(TexteEcran::francais()) {}

// Only the number of AFFICHAGE_QUANTITE selects the display by quantity; any other value, such as
// 2 or -1, falls back to events.
TFenetreJDDFullCan::TFenetreJDDFullCan(TWindow* parent, int type)
    : TFenetreJDDFullCan(parent, type == AffichageJDDFullCan::AFFICHAGE_QUANTITE
                                     ? AffichageJDDFullCan::AFFICHAGE_QUANTITE
                                     : AffichageJDDFullCan::AFFICHAGE_EVENEMENTS) {}

void TFenetreJDDFullCan::reservation(std::size_t n) {
    m_blocsMesures.reserve(n);
}

std::string TFenetreJDDFullCan::libelleAffiche(const AffichageJDDFullCan& ligne) const {
    return TexteEcran::valeur(ligne.libelleDefaut());
}

void TFenetreJDDFullCan::nouvelleLigne(const AffichageJDDFullCan& l) {
    Largeurs& m = m_largeurs;
    if (l.kmDefaut() != AffichageJDDFullCan::kKmIndisponible)
        m.km = std::max(m.km, chiffres(l.kmDefaut()));
    // The rows of one fault share their fields: measured once.
    if (const void* bloc = l.blocPartage(); bloc && !m_blocsMesures.insert(bloc).second)
        return;
    m.nombre = std::max(m.nombre, chiffres(l.nbrDefaut()));
    m.code = std::max(m.code, utf8::largeurTexte(l.codeFormate()));
    const int codeUCE = utf8::largeurTexte(l.codeUCE());
    m.codeUCE = std::max(m.codeUCE, codeUCE);
    // Few units, the rows of one unit often in a row: the width of each name is taken once.
    if (l.libelleUCE() != m_dernierLibelleUCE || m_largeurDernierUCE < 0) {
        auto [nom, nouveau] = m_largeursUnites.try_emplace(l.libelleUCE(), 0);
        if (nouveau)
            nom->second = utf8::largeurTexte(GetDisplayText(l.libelleUCE()));
        m_dernierLibelleUCE = l.libelleUCE();
        m_largeurDernierUCE = nom->second;
    }
    m.unite = std::max(m.unite, codeUCE + 1 + m_largeurDernierUCE);

    // What leads the fault's own label, as the screen writes it (without the blank before the
    // colons in languages other than French), then as much of the label as a row must show.
    const std::string& libelle = l.libelleDefaut();
    const int avant = m_type == AffichageJDDFullCan::AFFICHAGE_QUANTITE ? 2 : 1;
    const std::size_t debut = debutLibellePropre(libelle, avant);
    int tete = utf8::largeurTexte(std::string_view(libelle).substr(0, debut));
    if (!m_francais)
        for (std::size_t p = libelle.find(") : "); p != std::string::npos && p < debut;
             p = libelle.find(") : ", p + 1))
            --tete;
    m.debutLibelle = std::max(m.debutLibelle, tete);
    int suite = 0;
    for (std::size_t p = debut; p < libelle.size() && suite <= kLibelleVisible;) {
        if (static_cast<unsigned char>(libelle[p]) < 0x80) {
            ++suite;
            ++p;
        } else {
            suite += utf8::largeurCaractere(utf8::lireCaractere(libelle, p));
        }
    }
    m.libelleUtile = std::max(m.libelleUtile, tete + suite);
}

int TFenetreJDDFullCan::largeurCode() const {
    return std::max(m_largeurs.code, utf8::largeurTexte(textePhrase(phrases::COL_CODE)));
}

int TFenetreJDDFullCan::largeurCodeTypes() const {
    // The code, a blank and the two types ("2/1").
    return std::max(largeurCode() + 4,
                    largeurCode() + 1 + utf8::largeurTexte(textePhrase(phrases::COL_TYPES)));
}

std::vector<FenetreListeJDD::Colonne> TFenetreJDDFullCan::colonnes(int largeurCorps) const {
    const bool quantite = m_type == AffichageJDDFullCan::AFFICHAGE_QUANTITE;
    const bool km = !quantite && afficheKm();
    auto largeur = [](long phrase) { return utf8::largeurTexte(textePhrase(phrase)); };

    const Colonne nombreCol{textePhrase(phrases::COL_QUANTITE),
                            std::max(largeur(phrases::COL_QUANTITE), m_largeurs.nombre), 1};
    const Colonne code{utf8::ajuster(textePhrase(phrases::COL_CODE), largeurCode()) + " " +
                           textePhrase(phrases::COL_TYPES),
                       largeurCodeTypes(), -1};
    std::vector<Colonne> apres;
    if (!quantite)
        apres.push_back(
            {textePhrase(phrases::COL_EVENEMENT),
             std::max({largeur(phrases::COL_EVENEMENT), largeur(phrases::COL_APPARITION),
                       largeur(phrases::COL_DISPARITION)}),
             -1});
    if (km)
        apres.push_back({textePhrase(phrases::COL_KM),
                         std::max({largeur(phrases::COL_KM), m_largeurs.km, 1}), 1});

    // The label needs the room of what leads it and kLibelleVisible columns of the fault's own
    // label, plus one for the ellipsis of a label cut short.
    const int libelleMin = std::max(8, m_largeurs.libelleUtile);
    const int uniteMin = std::max(m_largeurs.codeUCE, largeur(phrases::COL_TYPE_UNITE));
    // The selection mark, then the columns with a blank between two.
    int autres = 2 + code.largeur + 1 + uniteMin + 1;
    for (const Colonne& c : apres)
        autres += c.largeur + 1;
    // The label leads with the count: where the room is short, the count column goes first.
    m_avecNombre = quantite && largeurCorps - autres - nombreCol.largeur - 1 >= libelleMin;
    if (m_avecNombre)
        autres += nombreCol.largeur + 1;
    // The unit's name only where the whole of it has room once the label has its own.
    const bool avecNoms = m_largeurs.unite > m_largeurs.codeUCE + 1;
    const int uniteVoulue =
        avecNoms ? std::max({uniteMin, largeur(phrases::COL_UNITE), std::min(m_largeurs.unite, 40)})
                 : uniteMin;
    const bool nomUnite =
        avecNoms && largeurCorps - autres - (uniteVoulue - uniteMin) >= libelleMin;
    const int unite = nomUnite ? uniteVoulue : uniteMin;
    m_nomUnite = nomUnite;
    const int libelle = std::max(8, largeurCorps - autres - (unite - uniteMin));

    std::vector<Colonne> c;
    if (m_avecNombre)
        c.push_back(nombreCol);
    c.push_back(code);
    c.push_back({nomUnite ? textePhrase(phrases::COL_UNITE) : textePhrase(phrases::COL_TYPE_UNITE),
                 unite, -1});
    c.push_back({textePhrase(phrases::COL_LIBELLE), libelle, -1});
    for (Colonne& a : apres)
        c.push_back(std::move(a));
    return c;
}

std::vector<std::string> TFenetreJDDFullCan::cellules(int i) const {
    const AffichageJDDFullCan& l = ligneExistante(i);
    const bool quantite = m_type == AffichageJDDFullCan::AFFICHAGE_QUANTITE;
    std::vector<std::string> v;
    if (m_avecNombre)
        v.push_back(nombre(l.nbrDefaut()));
    v.push_back(utf8::ajuster(l.codeFormate(), largeurCode()) + " " + typeCourt(l.typeDefaut()) +
                "/" + typeCourt(l.typeCalculateur()));
    std::string unite = l.codeUCE();
    // The unit label is a display code, as the lookup stored it; its name only where the layout
    // gave it room.
    if (std::string libelle = GetDisplayText(l.libelleUCE()); !libelle.empty() && m_nomUnite)
        unite += (unite.empty() ? "" : " ") + libelle;
    v.push_back(unite);
    v.push_back(libelleAffiche(l));
    if (!quantite)
        v.push_back(l.typeEvenement() == 1 ? textePhrase(phrases::COL_APPARITION)
                                           : textePhrase(phrases::COL_DISPARITION));
    if (!quantite && afficheKm())
        v.push_back(
            kilometrage(l.kmDefaut(), l.kmDefaut() != AffichageJDDFullCan::kKmIndisponible));
    return v;
}
