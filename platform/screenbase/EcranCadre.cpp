/*
 * Draws the frame common to the screens and filters their keyboard input. A key message goes
 * through WindowProc, which deals with the help box itself and hands other keys to the derived
 * screen; either way a redraw is requested. Drawing then rebuilds everything from the stored texts
 * and the derived class's hooks: header, body, help line, key bar and, last, the help box. Both
 * paths first check the terminal size, so a screen that cannot be drawn does not react to keys
 * either.
 */
#include <screenbase/DisplayText.h>
#include <screenbase/EcranCadre.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>

#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <term/SessionTerminal.h>
#include <term/Utf8.h>
#include <win/RegistreFenetres.h>

#include <fstream>

namespace {

// The character takes three bytes in UTF-8 but one column, so a rule of 80 columns is a string of
// 240 bytes: its size() is not its width.
std::string regle(int largeur) {
    std::string s;
    for (int i = 0; i < largeur; ++i)
        s += "\xE2\x94\x80";
    return s;
}

// Values fill the stars from left to right and surplus values are ignored: "* x *" with 80 and 24
// gives "80 x 24". The order of the values must therefore follow the order of the stars in the
// phrase.
std::string remplacerEtoiles(std::string texte, const std::vector<std::string>& valeurs) {
    for (const std::string& v : valeurs) {
        std::size_t p = texte.find('*');
        if (p == std::string::npos)
            break;
        texte.replace(p, 1, v);
    }
    return texte;
}

// Without colours, inverse video is what sets the band apart from the rest of the screen.
StyleCellule styleBandeau(bool couleurs) {
    StyleCellule s;
    if (couleurs) {
        s.texte = CouleurTerminal::BLANC;
        s.fond = CouleurTerminal::BLEU;
    } else {
        s.attributs = StyleCellule::INVERSE;
    }
    return s;
}

} // namespace

EcranCadre::EcranCadre(TWindow* parent) : TWindow(parent) {}

void EcranCadre::zonesEnTete(const std::string& z1, const std::string& z2, const std::string& z3,
                             const std::string& z4) {
    // The zones are stored as display codes and rendered at each drawing, not here.
    m_zones[0] = z1;
    m_zones[1] = z2;
    m_zones[2] = z3;
    m_zones[3] = z4;
    invalider();
}

void EcranCadre::titreEcran(const std::string& titre) {
    m_titre = titre;
    invalider();
}

void EcranCadre::aideEcran(const std::string& aide) {
    m_aide = aide;
    invalider();
}

bool EcranCadre::tropPetit(const Terminal& terminal) {
    // One short dimension is enough: 100 columns by 13 lines is too small.
    return terminal.lignes() < kLignesMin || terminal.colonnes() < kColonnesMin;
}

int EcranCadre::hauteurCorps() {
    // A terminal of 24 lines leaves 17 for the body. The floor of 1 keeps the result positive when
    // the terminal is shorter than the frame, since callers can ask before any size check.
    return std::max(1, SessionTerminal::instance().terminal().lignes() - kLignesCadre);
}

int EcranCadre::largeurCorps() {
    return SessionTerminal::instance().terminal().colonnes();
}

void EcranCadre::invalider() {
    RegistreFenetres::instance().invalider();
}

void EcranCadre::afficherEcran() {
    if (!IsWindow())
        TWindow::Create();
    ShowWindow(SW_SHOW);
    invalider();
}

void EcranCadre::masquerEcran() {
    if (IsWindow())
        ShowWindow(SW_HIDE);
}

bool EcranCadre::estAffiche() const {
    return IsWindow() && RegistreFenetres::instance().estEmpilee(GetHandle());
}

void EcranCadre::dessinerTropPetit(Terminal& terminal) {
    std::vector<std::string> lignes;
    // The phrase receives the current columns and lines first, then the minimum columns and lines.
    std::string texte =
        remplacerEtoiles(textePhrase(phrases::TERMINAL_TROP_PETIT),
                         {std::to_string(terminal.colonnes()), std::to_string(terminal.lignes()),
                          std::to_string(kColonnesMin), std::to_string(kLignesMin)});
    int largeur = std::max(1, terminal.colonnes());
    while (!texte.empty() && lignes.size() < static_cast<std::size_t>(terminal.lignes())) {
        std::string reste;
        lignes.push_back(utf8::couperEnLignes(texte, largeur, &reste));
        // No text was consumed, so another round would only add the same piece again until the
        // height was filled.
        if (reste == texte)
            break;
        texte = reste;
        // Blanks left at the cut are dropped so that the next line starts with a word.
        while (!texte.empty() && texte.front() == ' ')
            texte.erase(0, 1);
    }
    int debut = std::max(0, (terminal.lignes() - static_cast<int>(lignes.size())) / 2);
    for (std::size_t i = 0; i < lignes.size(); ++i)
        terminal.ecrire(debut + static_cast<int>(i), 0, utf8::ajuster(lignes[i], largeur, 0),
                        StyleCellule::avec(StyleCellule::GRAS));
}

void EcranCadre::dessiner(Terminal& terminal) {
    if (tropPetit(terminal)) {
        dessinerTropPetit(terminal);
        return;
    }
    const int h = terminal.lignes();
    const int w = terminal.colonnes();
    const bool couleurs = terminal.couleurs();
    Peintre ecran(terminal, 0, 0, h, w);

    // Header band: four zones, then the host's text.
    StyleCellule bandeau = styleBandeau(couleurs);
    // Both lines are filled before any text, so the columns that no zone covers still show the
    // band.
    ecran.remplir(0, bandeau);
    ecran.remplir(1, bandeau);
    const int separateur = 3;
    // Three separators of 3 columns come off the width before it is shared. With w = 80 each zone
    // gets 17 columns, they start at 0, 20, 40 and 60, and the 3 columns left over stay plain
    // band.
    int largeurZone = (w - 3 * separateur) / 4;
    for (int i = 0; i < 4; ++i) {
        int colonne = i * (largeurZone + separateur);
        ecran.champ(0, colonne, largeurZone, GetDisplayText(m_zones[i]), bandeau, -1);
        if (i < 3)
            ecran.texte(0, colonne + largeurZone, " \xE2\x94\x82 ", bandeau);
    }
    const std::string& hote = SCREENBASE_GlobalExternalData::gObj().texteEnTeteHote;
    if (!hote.empty())
        ecran.champ(1, 0, w, GetDisplayText(hote), bandeau, -1);

    ecran.champ(2, 0, w, m_titre, StyleCellule::avec(StyleCellule::GRAS), 0);
    ecran.texte(3, 0, regle(w));

    Peintre corps(terminal, 4, 0, h - kLignesCadre, w);
    dessinerCorps(corps);

    ecran.texte(h - 3, 0, regle(w));
    ecran.champ(h - 2, 0, w, texteAide());

    // Key bar.
    int colonne = 0;
    StyleCellule nomTouche = StyleCellule::avec(StyleCellule::INVERSE | StyleCellule::GRAS);
    bool touchesF = false;
    for (const EntreeBarre& e : barreTouches()) {
        // colonne is the next free column; once it reaches the right edge, the remaining keys are
        // left out.
        if (colonne >= w)
            break;
        if (colonne > 0)
            colonne = ecran.texte(h - 1, colonne, "  ");
        colonne = ecran.texte(h - 1, colonne, e.touche, nomTouche);
        colonne = ecran.texte(h - 1, colonne, " " + e.libelle);
        if (!e.touche.empty() && e.touche[0] == 'F')
            touchesF = true;
    }
    if (touchesF) {
        // The other way to give a function key, for terminals that keep them.
        std::string aide = textePhrase(phrases::ECHAP_CHIFFRE);
        int l = utf8::largeurTexte(aide);
        // The hint is set against the right edge only if three columns stay free after the bar:
        // with w = 80 and a hint of 20, the bar must end by column 57.
        if (colonne + 3 + l <= w)
            ecran.texte(h - 1, w - l, aide, StyleCellule::avec(StyleCellule::ATTENUE));
    }
    // Drawn last because it covers part of what is already on the screen.
    if (m_boiteAide)
        dessinerAide(terminal);
}

EcranCadre::EntreeBarre EcranCadre::touchesDeplacement(long phraseAction) {
    return {textePhrase(phrases::AIDE_FLECHES), textePhrase(phraseAction)};
}

// Works in two passes: the lines are collected and measured first, because the size and position
// of the box depend on the widest one, and only then is the box drawn.
void EcranCadre::dessinerAide(Terminal& terminal) {
    // One line a key: its name, then what it does. The keys of the bar have short names that
    // make the column; a longer name (the moves) has the text on the line below.
    struct Ligne {
        std::string touche;
        std::string texte;
    };
    std::vector<Ligne> lignes;
    int largeurTouche = 0;
    const std::vector<EntreeBarre> barre = barreTouches();
    for (const EntreeBarre& e : barre)
        largeurTouche = std::max(largeurTouche, utf8::largeurTexte(e.touche));
    for (const EntreeBarre& e : barre)
        lignes.push_back({e.touche, e.libelle});
    for (const EntreeBarre& e : touchesSansBarre()) {
        if (utf8::largeurTexte(e.touche) <= largeurTouche) {
            lignes.push_back({e.touche, e.libelle});
        } else {
            lignes.push_back({e.touche, ""});
            lignes.push_back({"", e.libelle});
        }
    }
    const std::string titre = textePhrase(phrases::AIDE_TITRE);
    const std::string fermer = textePhrase(phrases::AIDE_FERMER);
    int largeurTexte = std::max(utf8::largeurTexte(titre), utf8::largeurTexte(fermer));
    // A line without text is measured by its key name alone, as that name may run across the whole
    // box; the others need the key column, a gap of 2 and the text.
    for (const Ligne& l : lignes)
        largeurTexte = std::max(largeurTexte,
                                l.texte.empty() ? utf8::largeurTexte(l.touche)
                                                : largeurTouche + 2 + utf8::largeurTexte(l.texte));

    const int h = terminal.lignes();
    const int w = terminal.colonnes();
    // Frame, a blank column on each side, the title, a blank line, the keys, a blank line and
    // the closing hint.
    const int largeur = std::min(w - 2, largeurTexte + 4);
    const int hauteur = std::min(h - 2, static_cast<int>(lignes.size()) + 6);
    const int haut = (h - hauteur) / 2;
    const int gauche = (w - largeur) / 2;
    Peintre boite(terminal, haut, gauche, hauteur, largeur);
    const StyleCellule cadre = StyleCellule::avec(StyleCellule::GRAS);
    const int interieur = largeur - 4;
    for (int y = 0; y < hauteur; ++y) {
        const bool bord = y == 0 || y == hauteur - 1;
        std::string ligne = y == 0             ? "\xE2\x94\x8C"
                            : y == hauteur - 1 ? "\xE2\x94\x94"
                                               : "\xE2\x94\x82";
        // The inner rows are written as blanks, which wipes the screen beneath the box.
        ligne +=
            bord ? regle(largeur - 2) : std::string(static_cast<std::size_t>(largeur - 2), ' ');
        ligne += y == 0 ? "\xE2\x94\x90" : y == hauteur - 1 ? "\xE2\x94\x98" : "\xE2\x94\x82";
        boite.texte(y, 0, ligne, cadre);
    }
    boite.champ(1, 2, interieur, titre, StyleCellule::avec(StyleCellule::GRAS), 0);
    const StyleCellule nomTouche = StyleCellule::avec(StyleCellule::INVERSE | StyleCellule::GRAS);
    int y = 3;
    for (const Ligne& l : lignes) {
        // The last three rows are the blank line, the hint and the border. On a terminal of 14
        // lines the box has at most 12 rows, so keys fill rows 3 to 8 and any beyond these six are
        // not shown.
        if (y >= hauteur - 3)
            break;
        if (l.texte.empty()) {
            boite.champ(y, 2, interieur, l.touche, nomTouche);
        } else {
            if (!l.touche.empty())
                boite.champ(y, 2, largeurTouche, l.touche, nomTouche);
            boite.champ(y, 2 + largeurTouche + 2, interieur - largeurTouche - 2, l.texte);
        }
        ++y;
    }
    boite.champ(hauteur - 2, 2, interieur, fermer, StyleCellule::avec(StyleCellule::ATTENUE), 0);
}

LRESULT EcranCadre::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_CHAR) {
        // Nothing can be seen on a terminal too small: no key acts on a screen out of sight.
        if (tropPetit(SessionTerminal::instance().terminal()))
            return 0;
        // Asked for before the key is handled, so each return below leads to a redraw without the
        // derived screen having to request it.
        invalider();
        // The key that closes the help box does nothing else.
        if (m_boiteAide) {
            m_boiteAide = false;
            return 1;
        }
        if (message == WM_KEYDOWN && wParam == VK_F2) {
            m_boiteAide = true;
            return 1;
        }
        if (message == WM_KEYDOWN)
            toucheRecue(wParam);
        else
            caractereRecu(static_cast<char32_t>(wParam));
        return 1;
    }
    return TWindow::WindowProc(message, wParam, lParam);
}

void EcranCadre::imprimer() {
    const std::string& fichier = SCREENBASE_GlobalExternalData::gObj().fichierImpression;
    if (fichier.empty())
        return;
    Terminal& terminal = SessionTerminal::instance().terminal();
    // The text is read back from the terminal, so pending changes have to be drawn first or the
    // printout would show the previous state.
    RegistreFenetres::instance().redessiner();
    // Append mode keeps earlier printouts, and binary mode writes the line ends unchanged. A form
    // feed closes each printed screen.
    std::ofstream f(fichier, std::ios::app | std::ios::binary);
    f << terminal.texte() << "\f\n";
}
