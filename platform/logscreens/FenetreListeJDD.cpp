#include <logscreens/FenetreListeJDD.h>

#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <term/Utf8.h>

FenetreListeJDD::FenetreListeJDD(TWindow* parent) : C_RTWndBase(parent) {}

void FenetreListeJDD::afficheKm(bool afficher) {
    m_afficheKm = afficher;
    invalider();
}

void FenetreListeJDD::kmCourant(unsigned long km) {
    // A separate flag, because no mileage value can mean "not given": kKmNonReleve is still shown,
    // as unavailable.
    m_kmDonne = true;
    m_kmCourant = km;
    invalider();
}

void FenetreListeJDD::journalPlein(unsigned char plein) {
    m_pleinDonne = true;
    m_plein = plein != 0;
    invalider();
}

void FenetreListeJDD::selection(int ligne) {
    m_modele.taille(nombreLignes());
    m_modele.selection(ligne);
    invalider();
}

void FenetreListeJDD::lignesAjoutees() {
    m_modele.taille(nombreLignes());
    invalider();
}

std::string FenetreListeJDD::nombre(unsigned long valeur) {
    return std::to_string(valeur);
}

std::string FenetreListeJDD::kilometrage(unsigned long km, bool present) {
    // All bits set: the mileage was not captured.
    return present && km != kKmNonReleve ? std::to_string(km) : std::string(kSansValeur);
}

std::vector<C_RTWndBase::ToucheFenetre> FenetreListeJDD::touchesFenetre() const {
    if (m_chronogramme)
        return {{VK_F1, textePhrase(phrases::TOUCHE_FILTRES)},
                {VK_F6, textePhrase(phrases::TOUCHE_DETAIL)},
                {VK_F7, textePhrase(phrases::TOUCHE_QUITTER)},
                {VK_F8, textePhrase(phrases::CHRONOGRAMME)},
                {VK_F9, textePhrase(phrases::TOUCHE_MENU)}};
    return {{VK_F1, textePhrase(phrases::TOUCHE_FILTRES)},
            {VK_F6, textePhrase(phrases::TOUCHE_DETAIL)},
            {VK_F7, textePhrase(phrases::TOUCHE_QUITTER)},
            {VK_F9, textePhrase(phrases::TOUCHE_MENU)}};
}

std::vector<EcranCadre::EntreeBarre> FenetreListeJDD::touchesSansBarre() const {
    return {touchesDeplacement(phrases::DEPLACER_SELECTION)};
}

int FenetreListeJDD::lignesVisibles() const {
    // Three lines go to the mileage, the headings and the position, as in dessinerCorps. The
    // minimum of 1 keeps PgUp and PgDn in their direction: a height of 2 would otherwise give a
    // page of -1.
    return std::max(1, hauteurCorps() - 3);
}

bool FenetreListeJDD::toucheInterne(WPARAM vk) {
    m_modele.taille(nombreLignes());
    const int page = lignesVisibles();
    switch (vk) {
    case VK_UP:
        m_modele.deplacer(-1);
        return true;
    case VK_DOWN:
        m_modele.deplacer(1);
        return true;
    case VK_PRIOR:
        m_modele.deplacer(-page);
        return true;
    case VK_NEXT:
        m_modele.deplacer(page);
        return true;
    case VK_HOME:
        m_modele.debut();
        return true;
    case VK_END:
        m_modele.fin();
        return true;
    default:
        return false;
    }
}

void FenetreListeJDD::dessinerCorps(Peintre& corps) {
    const int n = nombreLignes();
    m_modele.taille(n);
    const int visibles = std::max(1, corps.hauteur() - 3);
    m_modele.ajusterVue(visibles);

    // Line 0: the vehicle's mileage and whether the log is full.
    int x = 1;
    if (m_kmDonne)
        x = corps.texte(0, x,
                        textePhrase(phrases::KM_COURANT) + " " +
                            (m_kmCourant == kKmNonReleve
                                 ? textePhrase(phrases::INDISPONIBLE)
                                 : nombre(m_kmCourant) + " " + textePhrase(phrases::UNITE_KM))) +
            4;
    if (m_pleinDonne)
        corps.texte(0, x,
                    textePhrase(phrases::JOURNAL_PLEIN) + " " +
                        (m_plein ? textePhrase(phrases::OUI) : textePhrase(phrases::NON)),
                    m_plein ? StyleCellule::avec(StyleCellule::GRAS) : StyleCellule{});

    // Columns: fixed widths, the flexible one takes the rest.
    std::vector<Colonne> cols = colonnes(corps.largeur());
    // Starts with the two columns of the selection mark, then adds each width and one blank.
    // Widths 14, 8, 0, 5, 5 and 6 give 46, so a body of 80 leaves 34 for the flexible column;
    // below 54 it stays at 8 and the row is wider than the body.
    int fixe = 2;
    for (const Colonne& c : cols)
        fixe += c.largeur + 1;
    int flexible = std::max(8, corps.largeur() - fixe);
    std::vector<int> largeurs;
    // Each column of width 0 receives the whole remainder, so a layout has room for only one.
    for (const Colonne& c : cols)
        largeurs.push_back(c.largeur > 0 ? c.largeur : flexible);

    StyleCellule entete = StyleCellule::avec(StyleCellule::GRAS | StyleCellule::SOULIGNE);
    x = 2;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        corps.champ(1, x, largeurs[i], cols[i].entete, entete, cols[i].alignement);
        x += largeurs[i] + 1;
    }

    // The headings are already drawn; an empty list shows neither rows nor a position.
    if (n == 0) {
        corps.champ(3, 0, corps.largeur(), textePhrase(phrases::RIEN_A_AFFICHER), {}, 0);
        return;
    }
    const int premiere = m_modele.premiereVisible();
    for (int i = premiere; i < n && i - premiere < visibles; ++i) {
        const int y = 2 + i - premiere;
        const bool choisie = i == m_modele.selection();
        StyleCellule style;
        if (choisie) {
            if (corps.couleurs()) {
                style.texte = CouleurTerminal::NOIR;
                style.fond = CouleurTerminal::JAUNE_CLAIR;
            } else {
                style.attributs = StyleCellule::INVERSE;
            }
            corps.texte(y, 0, ">", StyleCellule::avec(StyleCellule::GRAS));
        }
        // Must come after colonnes(): TFenetreJDDFullCan decides there which cells it will return
        // here.
        std::vector<std::string> valeurs = cellules(i);
        x = 2;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            // A row with fewer cells than columns is completed with empty ones.
            std::string v = c < valeurs.size() ? valeurs[c] : std::string();
            corps.champ(y, x, largeurs[c], v, style, cols[c].alignement);
            // The blank between columns takes the row's style, so the highlight has no gaps.
            if (c + 1 < cols.size())
                corps.champ(y, x + largeurs[c], 1, " ", style);
            x += largeurs[c] + 1;
        }
    }
    std::string position = utf8::sansControles(textePhrase(phrases::LIGNE_SUR));
    // Each pass replaces the first '*' left, so the selected row, counted from 1, goes in before
    // the total.
    for (const std::string& v : {std::to_string(m_modele.selection() + 1), std::to_string(n)}) {
        std::size_t p = position.find('*');
        if (p != std::string::npos)
            position.replace(p, 1, v);
    }
    corps.champ(corps.hauteur() - 1, 0, corps.largeur() - 1, position, {}, 1);
}
