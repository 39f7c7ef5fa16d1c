/*
 * Builds the scrolling body of a context window from a copy of one record. At each drawing
 * lignesCorps() turns the record into lines of positioned pieces for the current width, its tables
 * going through ajouterTableau(), and dessinerCorps() paints the part that starts at m_defilement.
 * The drawing stores the line count in m_nbLignes, and toucheInterne() takes its scroll limit from
 * it, so keys work on the size of the body last drawn. Both clamp the position, since the content
 * or the height may change in between.
 */
#include <logscreens/TJDD_CA.h>

#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/TexteEcran.h>
#include <term/Utf8.h>

#include <algorithm>

TJDD_CA::TJDD_CA(TWindow* parent) : C_RTWndBase(parent) {}

void TJDD_CA::afficheKm(bool afficher) {
    m_afficheKm = afficher;
    invalider();
}

// A new record starts at its top. m_nbLignes keeps the count of the former body until the next
// drawing.
void TJDD_CA::affecteDonnees(const AffichageContexte& donnees) {
    m_donnees = donnees;
    m_defilement = 0;
    titreEcran(donnees.titre());
}

void TJDD_CA::SetAvailableF6(bool disponible) {
    m_f6 = disponible;
    invalider();
}

std::string TJDD_CA::texteKm(unsigned long km) {
    // All bits set: not captured, or no such appearance or disappearance.
    if (km == 0xFFFFFFFFul)
        return textePhrase(phrases::INDISPONIBLE);
    return std::to_string(km) + " " + textePhrase(phrases::UNITE_KM);
}

std::vector<C_RTWndBase::ToucheFenetre> TJDD_CA::touchesFenetre() const {
    std::vector<ToucheFenetre> t;
    if (m_f6)
        t.push_back({VK_F6, textePhrase(phrases::TOUCHE_DELESTAGE)});
    t.push_back({VK_F7, textePhrase(phrases::TOUCHE_QUITTER)});
    t.push_back({VK_F9, textePhrase(phrases::TOUCHE_RETOUR)});
    return t;
}

std::vector<EcranCadre::EntreeBarre> TJDD_CA::touchesSansBarre() const {
    return {touchesDeplacement(phrases::AIDE_DEFILER)};
}

// There are as many candidate rows as the longest column has entries; a shorter column reads as
// empty past its end. When no row holds anything, the headings are left out too and lignes stays
// as it was.
void TJDD_CA::ajouterTableau(std::vector<LigneCorps>& lignes, int largeur,
                             const std::vector<std::string>& entetes,
                             const std::vector<const StringVector*>& colonnes) {
    if (colonnes.empty())
        return;
    std::size_t n = 0;
    for (const StringVector* c : colonnes)
        n = std::max(n, c->size());
    auto valeur = [](const StringVector* c, std::size_t i) {
        return i < c->size() ? (*c)[i] : std::string();
    };
    std::vector<std::size_t> rangees;
    int largeurLibelle = utf8::largeurTexte(entetes.empty() ? "" : entetes[0]);
    // Column 0 is tested like the others, so a label without values keeps its row, while a cell of
    // blanks counts as nothing. Labels are measured for kept rows only, so the blanks of an
    // omitted row do not widen the column.
    for (std::size_t i = 0; i < n; ++i) {
        bool vide = true;
        for (const StringVector* c : colonnes)
            if (!utf8::sansControles(valeur(c, i)).empty() &&
                valeur(c, i).find_first_not_of(' ') != std::string::npos)
                vide = false;
        if (vide)
            continue;
        rangees.push_back(i);
        largeurLibelle = std::max(largeurLibelle, utf8::largeurTexte(valeur(colonnes[0], i)));
    }
    if (rangees.empty())
        return;
    const int autres = static_cast<int>(colonnes.size()) - 1;
    // The label column takes what it needs, up to two fifths of the width when values follow. At
    // width 80 with a longest label of 40, that is min(41, 32) = 32.
    largeurLibelle = std::min(largeurLibelle + 1, autres > 0 ? largeur * 2 / 5 : largeur - 2);
    // The test on autres avoids a division by zero in a table with labels only. With two value
    // columns and the 32 above, each value gets (80 - 2 - 32 - 4) / 2 = 21 columns.
    int largeurValeur =
        autres > 0 ? std::max(6, (largeur - 2 - largeurLibelle - 2 * autres) / autres) : 0;
    // Two blank columns separate the fields. With widths 32 and 21 they start at 1, 35 and 58; the
    // last ends at 78, which leaves column 79 to the scroll arrow.
    auto colonne = [&](int k) {
        return k == 0 ? 1 : 1 + largeurLibelle + 2 + (k - 1) * (largeurValeur + 2);
    };
    if (!entetes.empty()) {
        LigneCorps l;
        for (std::size_t k = 0; k < entetes.size() && k < colonnes.size(); ++k)
            l.push_back({colonne(static_cast<int>(k)), k == 0 ? largeurLibelle : largeurValeur,
                         entetes[k], StyleCellule::GRAS | StyleCellule::SOULIGNE});
        lignes.push_back(l);
    }
    for (std::size_t i : rangees) {
        LigneCorps l;
        for (std::size_t k = 0; k < colonnes.size(); ++k) {
            std::string texte = valeur(colonnes[k], i);
            // The dash stands in for blank values only; a blank label stays blank.
            if (k > 0)
                texte = texte.find_first_not_of(' ') == std::string::npos ? kSansValeur
                                                                          : texteValeur(texte);
            l.push_back(
                {colonne(static_cast<int>(k)), k == 0 ? largeurLibelle : largeurValeur, texte});
        }
        lignes.push_back(l);
    }
}

std::string TJDD_CA::texteValeur(const std::string& valeur) {
    // The value column is aligned already: the blank that leads a built text goes.
    const std::size_t debut = valeur.find_first_not_of(' ');
    // A blank value goes on as an empty view, because substr at npos would throw.
    return TexteEcran::valeur(debut == std::string::npos ? std::string_view()
                                                         : std::string_view(valeur).substr(debut));
}

std::vector<TJDD_CA::LigneCorps> TJDD_CA::lignesCorps(int largeur) const {
    std::vector<LigneCorps> lignes;
    const AffichageContexte& d = m_donnees;
    lignes.push_back(
        {{1, 0, textePhrase(phrases::CTX_DEFAUT) + " " + texteValeur(d.libelleDefaut()),
          StyleCellule::GRAS}});
    lignes.push_back({});
    const std::vector<std::string> entetes = {textePhrase(phrases::COL_LIBELLE),
                                              textePhrase(phrases::CTX_APPARITION),
                                              textePhrase(phrases::CTX_DISPARITION)};
    ajouterTableau(lignes, largeur, entetes,
                   {&d.libellesContexte(), &d.apparition(), &d.disparition()});
    std::size_t avant = lignes.size();
    std::vector<LigneCorps> second;
    // The second table has no headings and works out its own widths, so its columns need not line
    // up with those of the first.
    ajouterTableau(second, largeur, {},
                   {&d.libellesContexte2(), &d.apparition2(), &d.disparition2()});
    if (!second.empty()) {
        lignes.insert(lignes.end(), second.begin(), second.end());
    }
    (void)avant;
    // This block adds four lines, the blank one included. At width 80 the left pieces cover
    // columns 1 to 38 and the right ones run from 41 to the edge.
    if (m_afficheKm) {
        auto km = [](unsigned long v) { return texteKm(v); };
        const int moitie = largeur / 2;
        lignes.push_back({});
        lignes.push_back(
            {{1, moitie - 2,
              textePhrase(phrases::CTX_PREMIERE_APPARITION) + " " + km(d.kmPremiereApparition())},
             {moitie + 1, 0,
              textePhrase(phrases::CTX_PREMIERE_DISPARITION) + " " +
                  km(d.kmPremiereDisparition())}});
        lignes.push_back(
            {{1, moitie - 2,
              textePhrase(phrases::CTX_DERNIERE_APPARITION) + " " + km(d.kmDerniereApparition())},
             {moitie + 1, 0,
              textePhrase(phrases::CTX_DERNIERE_DISPARITION) + " " +
                  km(d.kmDerniereDisparition())}});
        lignes.push_back({{1, 0,
                           textePhrase(phrases::CTX_NOMBRE_APPARITIONS) + " " +
                               std::to_string(d.nbApparition())}});
    }
    return lignes;
}

bool TJDD_CA::toucheInterne(WPARAM vk) {
    // A page keeps one line of the former view. With 30 lines and a height of 20, page is 19 and
    // maximum is 10, so PgDn from the top aims at 19 and is clamped to 10.
    const int page = std::max(1, hauteurCorps() - 1);
    const int maximum = std::max(0, m_nbLignes - hauteurCorps());
    switch (vk) {
    case VK_UP:
        m_defilement -= 1;
        break;
    case VK_DOWN:
        m_defilement += 1;
        break;
    case VK_PRIOR:
        m_defilement -= page;
        break;
    case VK_NEXT:
        m_defilement += page;
        break;
    case VK_HOME:
        m_defilement = 0;
        break;
    case VK_END:
        m_defilement = maximum;
        break;
    default:
        return false;
    }
    // A scroll key counts as handled even when the position is already at its limit.
    m_defilement = std::clamp(m_defilement, 0, maximum);
    return true;
}

void TJDD_CA::dessinerCorps(Peintre& corps) {
    std::vector<LigneCorps> lignes = lignesCorps(corps.largeur());
    m_nbLignes = static_cast<int>(lignes.size());
    const int hauteur = corps.hauteur();
    // The body may have shrunk since the last key. At position 10 of 30 lines on a height of 20,
    // hiding the mileages leaves 26 lines and brings the position back to 6.
    m_defilement = std::clamp(m_defilement, 0, std::max(0, m_nbLignes - hauteur));
    for (int y = 0; y < hauteur && m_defilement + y < m_nbLignes; ++y) {
        for (const Morceau& m : lignes[static_cast<std::size_t>(m_defilement + y)]) {
            int largeur = m.largeur > 0 ? m.largeur : corps.largeur() - m.colonne;
            corps.champ(y, m.colonne, largeur, m.texte, StyleCellule::avec(m.attributs),
                        m.alignement);
        }
    }
    // The arrows come after the rows, so that a piece reaching the right edge does not cover them.
    if (m_nbLignes > hauteur) {
        // There is more above or below.
        if (m_defilement > 0)
            corps.texte(0, corps.largeur() - 1, "\xE2\x86\x91");
        if (m_defilement + hauteur < m_nbLignes)
            corps.texte(hauteur - 1, corps.largeur() - 1, "\xE2\x86\x93");
    }
}
