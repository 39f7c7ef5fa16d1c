/*
 * Runs a modal menu over a list of numbered lines. executer pumps messages until m_touche is no
 * longer 0; the dispatched keys come back through the frame to toucheRecue, which either moves the
 * selection in the list model or sets m_touche and so ends the loop. m_codes decides both which
 * keys the bar shows and which are accepted.
 */
#include <screenbase/CodesTouches.h>
#include <screenbase/FenetreMenu.h>

#include <phrasebook/Phrases.h>
#include <term/SessionTerminal.h>
#include <win/Win.h>

FenetreMenu::FenetreMenu(TWindow* parent, const std::vector<std::string>& lignes, int codesEnPlus)
    : EcranCadre(parent), m_lignes(lignes),
      m_codes(codesEnPlus | CodesTouches::LIGNE_VALIDEE | CodesTouches::F7 | CodesTouches::F9) {
    m_modele.taille(static_cast<int>(m_lignes.size()));
}

void FenetreMenu::selection(int ligne) {
    m_modele.selection(ligne);
    invalider();
}

int FenetreMenu::executer() {
    afficherEcran();
    // Cleared so that the same menu can be run again after a key has closed it.
    m_touche = 0;
    while (m_touche == 0) {
        MSG msg;
        if (!GetMessageA(&msg, 0, 0, 0)) {
            // F7 is in m_codes and comes first in the quit order, so this gives 64.
            m_touche = CodesTouches::touchePourQuitter(m_codes);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    masquerEcran();
    return m_touche;
}

std::vector<EcranCadre::EntreeBarre> FenetreMenu::barreTouches() const {
    std::vector<EntreeBarre> barre;
    // Enter yields code 32 here, but that code's row is bound to F4 and has no phrase, so the
    // label is taken from code 1.
    barre.push_back({CodesTouches::nomTouche(VK_RETURN), CodesTouches::libelle(1)});
    for (int code : {CodesTouches::F1, CodesTouches::F3, CodesTouches::IMPRESSION, CodesTouches::F7,
                     CodesTouches::F9}) {
        if (!(m_codes & code))
            continue;
        std::string libelle = CodesTouches::libelle(code);
        barre.push_back({CodesTouches::nomTouche(CodesTouches::liaison(code)->vk), libelle});
    }
    return barre;
}

std::vector<EcranCadre::EntreeBarre> FenetreMenu::touchesSansBarre() const {
    return {touchesDeplacement(phrases::AIDE_CHOISIR_LIGNE)};
}

void FenetreMenu::dessinerCorps(Peintre& corps) {
    // One blank line is kept at the top and bottom: a body of 17 lines shows 15 entries.
    m_modele.ajusterVue(std::max(1, corps.hauteur() - 2));
    int y = 1;
    const int largeur = std::min(corps.largeur() - 8, 70);
    // With 80 columns the field is 70 wide and starts at 5. The minimum of 2 leaves room for the
    // marker at x - 2.
    const int x = std::max(2, (corps.largeur() - largeur) / 2);
    for (int i = m_modele.premiereVisible();
         i < static_cast<int>(m_lignes.size()) && y < corps.hauteur() - 1; ++i, ++y) {
        bool choisie = i == m_modele.selection();
        StyleCellule style;
        if (choisie)
            style.attributs = StyleCellule::INVERSE;
        corps.texte(y, x - 2, choisie ? ">" : " ", StyleCellule::avec(StyleCellule::GRAS));
        corps.champ(y, x, largeur,
                    std::to_string(i + 1) + ". " + m_lignes[static_cast<std::size_t>(i)], style);
    }
}

void FenetreMenu::toucheRecue(WPARAM vk) {
    // One less than the number of visible entries (14 for 15), so a page move keeps one line of
    // context.
    const int page = std::max(1, hauteurCorps() - 3);
    switch (vk) {
    case VK_UP:
        m_modele.deplacer(-1);
        return;
    case VK_DOWN:
        m_modele.deplacer(1);
        return;
    case VK_PRIOR:
        m_modele.deplacer(-page);
        return;
    case VK_NEXT:
        m_modele.deplacer(page);
        return;
    case VK_HOME:
        m_modele.debut();
        return;
    case VK_END:
        m_modele.fin();
        return;
    case VK_RETURN:
        // An empty list has selection -1: Enter is then ignored and the menu stays open.
        if (m_modele.selection() >= 0)
            m_touche = CodesTouches::LIGNE_VALIDEE;
        return;
    default:
        break;
    }
    int code = CodesTouches::codeDeTouche(vk, m_codes & ~CodesTouches::VALIDATION);
    // F4 and a validated line share code 32: in a menu only Enter gives it.
    if (code == CodesTouches::F4)
        code = 0;
    if (code != 0) {
        // Printing closes the menu too, with code 8; the text is written before executer hides the
        // screen.
        m_touche = code;
        if (code == CodesTouches::IMPRESSION)
            imprimer();
    }
}
