/*
 * Draws a timeline in a terminal window and moves a selection through its faults. Keys change the
 * list model and request a redraw; the drawing then fits the view to the selection, writes the
 * visible labels and bars, and ends with the scale. Bars and scale use the same left column, width
 * and end of axis, which keeps a bar above its mileage. Labels are cached by line index, so the
 * order of the timeline must not change while the window is in use.
 */
#include "FenetreChronogramme.h"

#include "EchelleKm.h"

#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/DisplayText.h>
#include <term/Utf8.h>
#include <win/Win.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// What a cell of a bar holds, by halves: each half covers half a column of mileage.
enum : std::uint8_t {
    // Bits are combined with OR, so several segments can share a cell and the glyph is chosen once
    // all of them are in.
    FERME_GAUCHE = 1,
    FERME_DROITE = 2,
    ACTIF_GAUCHE = 4,
    ACTIF_DROITE = 8,
    // A lone disappearance marks the whole cell, without distinguishing halves.
    TRAIT = 16,
};

// Each value takes the place of the first star left: "* / *" with 3 and 12 gives "3 / 12". Values
// beyond the last star are ignored, and a value that itself contains a star would receive the next
// one.
std::string remplacerEtoiles(std::string texte, std::initializer_list<std::string> valeurs) {
    for (const std::string& v : valeurs) {
        std::size_t p = texte.find('*');
        if (p != std::string::npos)
            texte.replace(p, 1, v);
    }
    return texte;
}

} // namespace

FenetreChronogramme::FenetreChronogramme(TWindow* parent, const Chronogramme& chronogramme)
    : C_RTWndBase(parent), m_chronogramme(chronogramme), m_libelles(chronogramme.defauts().size()) {
    titreEcran(textePhrase(phrases::CHRONOGRAMME_TITRE));
    aideEcran(std::string(kBarreFermee) + " " + textePhrase(phrases::LEGENDE_FERME) + "   " +
              kBarreActive + " " + textePhrase(phrases::LEGENDE_ACTIF) + "   " + kTrait + " " +
              textePhrase(phrases::LEGENDE_SEULE));
    m_modele.taille(static_cast<int>(chronogramme.defauts().size()));
    m_modele.selection(0);
}

std::string FenetreChronogramme::libelleLigne(const DefautChronogramme& defaut, bool fullCAN) {
    const Evenement& e = *defaut.premier;
    char code[32];
    // The buffer limits the code to 31 bytes. In the classic form the LID is reduced to its low
    // byte and written in hexadecimal: LID 33 with number 5 gives "21 5".
    if (fullCAN)
        std::snprintf(code, sizeof code, "%s", e.vueCodeDefaut().c_str());
    else
        std::snprintf(code, sizeof code, "%02X %d", static_cast<unsigned>(e.numLID()) & 0xFFu,
                      e.numAbsolu());
    return std::string(code) + " " + GetDisplayText(e.vueLibelleDefaut());
}

std::vector<C_RTWndBase::ToucheFenetre> FenetreChronogramme::touchesFenetre() const {
    return {{VK_F9, textePhrase(phrases::TOUCHE_FERMER)}};
}

std::vector<EcranCadre::EntreeBarre> FenetreChronogramme::touchesSansBarre() const {
    return {touchesDeplacement(phrases::DEPLACER_SELECTION)};
}

int FenetreChronogramme::lignesVisibles() const {
    // Three rows are not for faults: the header, the axis and its numbers. The drawing applies the
    // same subtraction, so a page key moves by the number of lines shown; at least one keeps
    // paging effective in a tiny window.
    return std::max(1, hauteurCorps() - 3);
}

bool FenetreChronogramme::toucheInterne(WPARAM vk) {
    const int page = lignesVisibles();
    switch (vk) {
    case VK_UP:
        m_modele.deplacer(-1);
        break;
    case VK_DOWN:
        m_modele.deplacer(1);
        break;
    case VK_PRIOR:
        m_modele.deplacer(-page);
        break;
    case VK_NEXT:
        m_modele.deplacer(page);
        break;
    case VK_HOME:
        m_modele.debut();
        break;
    case VK_END:
        m_modele.fin();
        break;
    default:
        // Tells the caller that the key was not handled here; no redraw is requested.
        return false;
    }
    invalider();
    return true;
}

void FenetreChronogramme::dessinerBarres(Peintre& corps, int y, int x, int largeur,
                                         const DefautChronogramme& d, bool choisie) const {
    if (largeur <= 0)
        return;
    std::vector<std::uint8_t> cellules(static_cast<std::size_t>(largeur), 0);
    // At least 1, because the mileages are divided by it.
    const unsigned long fin = std::max(1ul, m_chronogramme.kmFin());
    const std::uint64_t demis = 2u * static_cast<std::uint64_t>(largeur);
    // The half-cell of a mileage; the end of the axis falls in the last one.
    auto demi = [&](unsigned long km) {
        // With 40 columns there are 80 halves: on an axis of 10000, mileage 2500 falls in half 20,
        // thus cell 10, and 10000 gives 80, brought back to 79. The product is computed in 64 bits
        // because a large mileage times the halves would exceed 32.
        return std::min<std::uint64_t>(demis - 1, static_cast<std::uint64_t>(km) * demis / fin);
    };
    for (const SegmentChronogramme& s : d.segments) {
        if (s.sorte == SegmentChronogramme::DISPARITION_SEULE) {
            cellules[demi(s.kmDebut) / 2] |= TRAIT;
            continue;
        }
        const bool actif = s.sorte == SegmentChronogramme::ACTIF;
        // Both ends are included, so even a bar of zero length fills one half and stays visible.
        for (std::uint64_t h = demi(s.kmDebut); h <= demi(s.kmFin); ++h) {
            const bool gauche = h % 2 == 0;
            cellules[h / 2] |= actif ? (gauche ? ACTIF_GAUCHE : ACTIF_DROITE)
                                     : (gauche ? FERME_GAUCHE : FERME_DROITE);
        }
    }

    StyleCellule fond;
    StyleCellule barre;
    StyleCellule active;
    StyleCellule trait = StyleCellule::avec(StyleCellule::GRAS);
    if (corps.couleurs()) {
        barre.texte = CouleurTerminal::BLEU;
        active.texte = CouleurTerminal::ROUGE_CLAIR;
        trait.texte = CouleurTerminal::VERT;
    }
    // The background covers the empty cells too, which makes the selected line continuous; without
    // colours, bold replaces it.
    if (choisie) {
        for (StyleCellule* s : {&fond, &barre, &active, &trait}) {
            if (corps.couleurs())
                s->fond = CouleurTerminal::JAUNE_CLAIR;
            else
                s->attributs |= StyleCellule::GRAS;
        }
    }
    for (int c = 0; c < largeur; ++c) {
        const std::uint8_t v = cellules[static_cast<std::size_t>(c)];
        const char* glyphe = "·";
        const StyleCellule* style = &fond;
        // The order of the tests sets the priority: a tick hides everything else, a fully closed
        // cell hides an active one, and an active half wins over a closed half because no glyph
        // shows both.
        if (v & TRAIT) {
            glyphe = kTrait;
            style = &trait;
        } else if ((v & FERME_GAUCHE) && (v & FERME_DROITE)) {
            glyphe = kBarreFermee;
            style = &barre;
        } else if (v & (ACTIF_GAUCHE | ACTIF_DROITE)) {
            glyphe = kBarreActive;
            style = &active;
        } else if (v & FERME_GAUCHE) {
            glyphe = "▌";
            style = &barre;
        } else if (v & FERME_DROITE) {
            glyphe = "▐";
            // Empty cells keep the dot on the selected line alone, as a guide for the eye along
            // the row.
            style = &barre;
        } else if (!choisie) {
            glyphe = " ";
        }
        corps.texte(y, x + c, glyphe, *style);
    }
}

void FenetreChronogramme::dessinerEchelle(Peintre& corps, int y, int x, int largeur) const {
    if (largeur <= 0)
        return;
    const unsigned long fin = std::max(1ul, m_chronogramme.kmFin());
    // A number every ten columns or so.
    const EchelleKm echelle(fin, static_cast<unsigned>(std::max(1, largeur / 10)));
    std::string axe;
    std::vector<bool> graduee(static_cast<std::size_t>(largeur), false);
    // A graduation equal to the end of the axis would fall one column past the last, hence the
    // limit.
    for (unsigned long km : echelle.graduations())
        graduee[std::min<std::size_t>(
            static_cast<std::size_t>(largeur) - 1,
            static_cast<std::size_t>(static_cast<std::uint64_t>(km) * largeur / fin))] = true;
    for (int c = 0; c < largeur; ++c)
        axe += graduee[static_cast<std::size_t>(c)] ? "┼" : "─";
    corps.texte(y, x, axe);
    // The numbers, left-aligned on their graduation, those that would overlap left out; the
    // unit after the last.
    int libre = x;
    for (unsigned long km : echelle.graduations()) {
        // This column is not limited like the mark above: the number of a graduation at the very
        // end starts outside the width and is left out by the test below.
        const int c = x + static_cast<int>(static_cast<std::uint64_t>(km) * largeur / fin);
        const std::string nombre = std::to_string(km);
        if (c < libre || c + static_cast<int>(nombre.size()) > x + largeur)
            continue;
        // One blank is kept before the next number.
        libre = corps.texte(y + 1, c, nombre) + 1;
    }
    const std::string unite = textePhrase(phrases::UNITE_KM);
    // The unit is aligned to the right edge and dropped when it would touch the last number
    // written.
    if (libre + utf8::largeurTexte(unite) <= x + largeur)
        corps.texte(y + 1, x + largeur - utf8::largeurTexte(unite), unite);
}

void FenetreChronogramme::dessinerCorps(Peintre& corps) {
    const std::vector<DefautChronogramme>& defauts = m_chronogramme.defauts();
    const int n = static_cast<int>(defauts.size());
    // Taken from the height actually given to the drawing: with 24 rows, 21 faults occupy rows 1
    // to 21, the axis row 22 and the numbers row 23.
    const int visibles = std::max(1, corps.hauteur() - 3);
    m_modele.taille(n);
    // Must come before the first visible line is read below, since the selection may have left the
    // view.
    m_modele.ajusterVue(visibles);

    // The labels take a third of the width, within bounds; the bars the rest.
    const int largeurLibelle = std::clamp(corps.largeur() / 3, 16, 40);
    // Columns 0 and 1 hold the selection mark and a blank. A width of 80 gives labels of 26
    // columns, bars starting at column 29 and 50 columns for them.
    const int xBarres = 2 + largeurLibelle + 1;
    const int largeurBarres = std::max(0, corps.largeur() - xBarres - 1);

    const StyleCellule entete = StyleCellule::avec(StyleCellule::GRAS | StyleCellule::SOULIGNE);
    corps.champ(0, 2, largeurLibelle, textePhrase(phrases::DEFAUT), entete);
    if (n > 0)
        corps.champ(0, xBarres, largeurBarres,
                    remplacerEtoiles(utf8::sansControles(textePhrase(phrases::LIGNE_SUR)),
                                     {std::to_string(m_modele.selection() + 1), std::to_string(n)}),
                    {}, 1);

    const int premiere = m_modele.premiereVisible();
    for (int i = premiere; i < n && i - premiere < visibles; ++i) {
        const int y = 1 + i - premiere;
        const bool choisie = i == m_modele.selection();
        std::string& libelle = m_libelles[static_cast<std::size_t>(i)];
        // Built the first time the line comes into view. A finished label contains at least the
        // separating blank, so empty reliably means not built yet.
        if (libelle.empty())
            libelle = libelleLigne(defauts[static_cast<std::size_t>(i)], m_chronogramme.fullCAN());
        StyleCellule style;
        if (choisie) {
            corps.texte(y, 0, ">", StyleCellule::avec(StyleCellule::GRAS));
            if (corps.couleurs()) {
                style.texte = CouleurTerminal::NOIR;
                style.fond = CouleurTerminal::JAUNE_CLAIR;
            } else {
                style.attributs = StyleCellule::INVERSE;
            }
        }
        corps.champ(y, 2, largeurLibelle, libelle, style);
        dessinerBarres(corps, y, xBarres, largeurBarres, defauts[static_cast<std::size_t>(i)],
                       choisie);
    }
    // Starts on the second row from the bottom because the numbers go on the row below the axis.
    dessinerEchelle(corps, corps.hauteur() - 2, xBarres, largeurBarres);
}
