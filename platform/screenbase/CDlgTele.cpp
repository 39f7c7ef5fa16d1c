#include <screenbase/CDlgTele.h>
#include <screenbase/CodesTouches.h>
#include <screenbase/ModeleListe.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>

#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <term/SessionTerminal.h>
#include <term/Utf8.h>
#include <win/RegistreFenetres.h>
#include <win/Win.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Columns of a text given in pixels.
int colonnesDePixels(int pixels) {
    // Eight pixels make a column, rounded down: 100 gives 12, and 5 still gives 1. Zero or less
    // gives 0, which dessinerCorps takes as no width asked for.
    return pixels > 0 ? std::max(1, pixels / 8) : 0;
}

} // namespace

CDlgTele::CDlgTele(bool avecCadre, TWindow* parent) : EcranCadre(parent) {
    (void)avecCadre;
}

CDlgTele::~CDlgTele() {
    CloseDialog();
}

void CDlgTele::SetHeaderAllText(const std::string& z1, const std::string& z2, const std::string& z3,
                                const std::string& z4) {
    zonesEnTete(z1, z2, z3, z4);
}

void CDlgTele::SetTitleText(const CThesauRes& titre, bool visible) {
    SetTitleText(titre.GetText(), visible);
}

void CDlgTele::SetTitleText(const std::string& titre, bool visible) {
    m_titreVisible = visible;
    titreEcran(visible ? titre : std::string());
}

void CDlgTele::SetHelpText(const CThesauRes& aide) {
    aideEcran(aide.GetText());
}

void CDlgTele::SetHelpText(const std::string& aide) {
    aideEcran(aide);
}

// Keeps m_codes and m_touches in step: a code has its bit set exactly when it has an entry. The
// old entry goes first, so offering a key twice replaces its label, and withdrawing a key forgets
// it. A key with visible false still works; it is only left off the bar.
void CDlgTele::offrir(int code, bool actif, const std::string& libelle, bool visible) {
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [code](const LibelleTouche& t) { return t.code == code; }),
                    m_touches.end());
    if (actif) {
        m_codes |= code;
        m_touches.push_back({code, libelle, visible});
    } else {
        m_codes &= ~code;
    }
    invalider();
}

void CDlgTele::SetValidKey(bool actif, bool visible) {
    offrir(CodesTouches::VALIDATION, actif, CodesTouches::libelle(CodesTouches::VALIDATION),
           visible);
}

void CDlgTele::SetPrintKey(bool actif, bool visible) {
    // Offered only where printing goes somewhere.
    bool possible = !SCREENBASE_GlobalExternalData::gObj().fichierImpression.empty();
    // The print file is looked up at this moment, so SetPrintKey must be called again if the
    // setting changes later.
    offrir(CodesTouches::IMPRESSION, actif && possible,
           CodesTouches::libelle(CodesTouches::IMPRESSION), visible);
}

void CDlgTele::SetF1Key(bool actif, const CThesauRes& libelle, bool visible) {
    offrir(CodesTouches::F1, actif, libelle.GetText(), visible);
}
void CDlgTele::SetF1Key(bool actif, const std::string& libelle, bool visible) {
    offrir(CodesTouches::F1, actif, libelle, visible);
}
void CDlgTele::SetF3Key(bool actif, const CThesauRes& libelle, bool visible) {
    offrir(CodesTouches::F3, actif, libelle.GetText(), visible);
}
void CDlgTele::SetF3Key(bool actif, const std::string& libelle, bool visible) {
    offrir(CodesTouches::F3, actif, libelle, visible);
}
void CDlgTele::SetF4Key(bool actif, const CThesauRes& libelle, bool visible) {
    offrir(CodesTouches::F4, actif, libelle.GetText(), visible);
}
void CDlgTele::SetF4Key(bool actif, const std::string& libelle, bool visible) {
    offrir(CodesTouches::F4, actif, libelle, visible);
}

void CDlgTele::ShowKeys(int masque, bool actif, bool visible) {
    for (int code : {CodesTouches::VALIDATION, CodesTouches::FERMETURE, CodesTouches::F1,
                     CodesTouches::IMPRESSION, CodesTouches::F3, CodesTouches::F4, CodesTouches::F7,
                     CodesTouches::F9}) {
        if (!(masque & code))
            continue;
        std::string libelle = CodesTouches::libelle(code);
        // A label given earlier, as by SetF1Key, wins over the standard one. It is copied because
        // offrir erases the entry it comes from.
        for (const LibelleTouche& t : m_touches)
            if (t.code == code && !t.libelle.empty())
                libelle = t.libelle;
        if (code == CodesTouches::IMPRESSION)
            SetPrintKey(actif, visible);
        else
            offrir(code, actif, libelle, visible);
    }
}

int CDlgTele::ajouterLigne(std::unique_ptr<CTeleCtrl> ligne) {
    if (static_cast<int>(m_lignes.size()) >=
        SCREENBASE_GlobalExternalData::gObj().nbLignesMaxDialogue)
        return 0;
    m_lignes.push_back(std::move(ligne));
    if (m_selection < 0 && m_lignes.back()->IsSelectable()) {
        m_selection = static_cast<int>(m_lignes.size()) - 1;
        m_lignes.back()->choisirTout();
    }
    invalider();
    return 1;
}

int CDlgTele::AddSetDoubleLabel(const std::string& gauche, const std::string& droite, int, int, int,
                                int, const TSize& tailleGauche, const TSize& tailleDroite,
                                const std::string& aide, const TColor& texteGauche,
                                const TColor& texteDroite, const TColor& fondSelection,
                                const TColor& fondGauche, const TColor& fondDroite,
                                bool selectionnable, bool) {
    CTeleCtrl::Couleurs couleurs{texteGauche, texteDroite, fondSelection, fondGauche, fondDroite};
    return ajouterLigne(std::make_unique<CTeleCtrl>(gauche, droite, tailleGauche, tailleDroite,
                                                    aide, couleurs, selectionnable));
}

int CDlgTele::AddSetDoubleLabel(int, const std::string& gauche, const std::string& droite,
                                int taillePolice1, int taillePolice2, int alignement1,
                                int alignement2, const TSize& tailleGauche,
                                const TSize& tailleDroite, const std::string& aide,
                                const TColor& texteGauche, const TColor& texteDroite,
                                const TColor& fondSelection, const TColor& fondGauche,
                                const TColor& fondDroite, bool selectionnable, bool visible) {
    return AddSetDoubleLabel(gauche, droite, taillePolice1, taillePolice2, alignement1, alignement2,
                             tailleGauche, tailleDroite, aide, texteGauche, texteDroite,
                             fondSelection, fondGauche, fondDroite, selectionnable, visible);
}

int CDlgTele::AddEditLine(const std::string& libelle, int largeur, const std::string& valeur,
                          bool) {
    return ajouterLigne(std::make_unique<CTeleCtrl>(libelle, largeur, valeur));
}

int CDlgTele::ExecuteDialog(bool modal) {
    afficherEcran();
    if (!modal)
        return 0;
    // Drops a code left from an earlier run, which would end the loop before any key was pressed.
    ResetKeys();
    while (GetSelectedKey() == 0)
        ActiveMessage();
    return GetSelectedKey();
}

bool CDlgTele::selectionnable(int ligne) const {
    return ligne >= 0 && ligne < static_cast<int>(m_lignes.size()) &&
           m_lignes[static_cast<std::size_t>(ligne)]->IsSelectable();
}

void CDlgTele::SetSelIndex(int ligne, bool) {
    if (m_lignes.empty())
        return;
    const int avant = m_selection;
    m_selection = std::clamp(ligne, 0, static_cast<int>(m_lignes.size()) - 1);
    if (m_selection != avant)
        m_lignes[static_cast<std::size_t>(m_selection)]->choisirTout();
    invalider();
}

int CDlgTele::GetSelIndex() const {
    return m_lignes.empty() ? -1 : m_selection;
}

int CDlgTele::GetEditLineIndex() const {
    return GetSelIndex();
}

// Turns LIGNE_COURANTE into the current index and anything out of range into -1. When there is no
// current line, the same range check gives -1.
int CDlgTele::indexReel(int ligne) const {
    if (ligne == LIGNE_COURANTE)
        ligne = GetSelIndex();
    if (ligne < 0 || ligne >= static_cast<int>(m_lignes.size()))
        return -1;
    return ligne;
}

CTeleCtrl* CDlgTele::GetItemAt(int ligne) {
    int i = indexReel(ligne);
    return i < 0 ? nullptr : m_lignes[static_cast<std::size_t>(i)].get();
}

void CDlgTele::SetDirty(bool, int, bool) {
    invalider();
}

// Copies at most taille - 1 bytes to leave room for the zero: "12345" into 4 bytes gives "123". On
// failure the buffer is left untouched.
bool CDlgTele::GetEditValueAtLine(int ligne, char* tampon, int taille) const {
    std::string valeur;
    if (!tampon || taille <= 0 || !GetEditValueAtLine(ligne, valeur))
        return false;
    std::size_t n = std::min(valeur.size(), static_cast<std::size_t>(taille - 1));
    std::memcpy(tampon, valeur.data(), n);
    tampon[n] = '\0';
    return true;
}

bool CDlgTele::GetEditValueAtLine(int ligne, std::string& valeur) const {
    int i = indexReel(ligne);
    if (i < 0)
        return false;
    valeur = m_lignes[static_cast<std::size_t>(i)]->GetRightText();
    return true;
}

// Reads digits up to the first other character, so "12.5" gives 12 and "-3" gives 0. The cap is
// tested after each digit, long before v could overflow its 64 bits, so a long row of digits
// cannot wrap round. On failure valeur is left untouched.
bool CDlgTele::GetEditValueAtLine(int ligne, unsigned long& valeur) const {
    std::string texte;
    if (!GetEditValueAtLine(ligne, texte))
        return false;
    unsigned long long v = 0;
    for (char c : texte) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > std::numeric_limits<std::uint32_t>::max()) {
            v = std::numeric_limits<std::uint32_t>::max();
            break;
        }
    }
    valeur = static_cast<unsigned long>(v);
    return true;
}

// Unlike the unsigned long version, this one writes 0 when the line does not exist.
bool CDlgTele::GetEditValueAtLine(int ligne, std::uint32_t& valeur) const {
    unsigned long v = 0;
    bool ok = GetEditValueAtLine(ligne, v);
    valeur = static_cast<std::uint32_t>(v);
    return ok;
}

void CDlgTele::SetEditValueAtLine(int ligne, const char* valeur, bool) {
    if (CTeleCtrl* item = GetItemAt(ligne))
        item->SetRightText(valeur ? valeur : "");
}

void CDlgTele::Invalidate(bool) {
    invalider();
}

bool CDlgTele::ActiveMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, 0, 0, 0, PM_REMOVE))
        return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

// The end of the session takes precedence over a pressed key, and ResetKeys does not undo it: a
// loop that resets before each call keeps getting the code touchePourQuitter picks from the
// offered keys.
int CDlgTele::GetSelectedKey() const {
    if (SessionTerminal::instance().finie())
        return CodesTouches::touchePourQuitter(m_codes);
    return m_touche;
}

// The window check lets the destructor call this after the caller has already closed the dialog.
void CDlgTele::CloseDialog() {
    if (IsWindow())
        Destroy(0);
}

// The order of this list is the order on the bar, whatever the order in which keys were offered. A
// code added to it must have a binding in CodesTouches, because the result of liaison is
// dereferenced directly.
std::vector<EcranCadre::EntreeBarre> CDlgTele::barreTouches() const {
    std::vector<EntreeBarre> barre;
    for (int code :
         {CodesTouches::VALIDATION, CodesTouches::F1, CodesTouches::F3, CodesTouches::F4,
          CodesTouches::IMPRESSION, CodesTouches::F7, CodesTouches::F9, CodesTouches::FERMETURE}) {
        if (!(m_codes & code))
            continue;
        // Both codes belong to the F9 key, so the closing entry is shown only when the F9 code is
        // not offered.
        if (code == CodesTouches::FERMETURE && (m_codes & CodesTouches::F9))
            continue;
        for (const LibelleTouche& t : m_touches)
            if (t.code == code && t.visible)
                barre.push_back(
                    {CodesTouches::nomTouche(CodesTouches::liaison(code)->vk), t.libelle});
    }
    return barre;
}

std::vector<EcranCadre::EntreeBarre> CDlgTele::touchesSansBarre() const {
    std::vector<EntreeBarre> touches;
    bool choix = false;
    bool saisie = false;
    for (int i = 0; i < static_cast<int>(m_lignes.size()); ++i) {
        choix = choix || selectionnable(i);
        saisie = saisie || (m_lignes[static_cast<std::size_t>(i)]->IsEditLine() &&
                            m_lignes[static_cast<std::size_t>(i)]->IsSelectable());
    }
    if (choix)
        touches.push_back(touchesDeplacement(phrases::AIDE_CHOISIR_LIGNE));
    if (saisie)
        touches.push_back({textePhrase(phrases::AIDE_TOUCHES_EDITION),
                           textePhrase(phrases::AIDE_MODIFIER_LIGNE)});
    return touches;
}

void CDlgTele::dessinerCorps(Peintre& corps) {
    const bool couleurs = corps.couleurs();
    const int n = static_cast<int>(m_lignes.size());
    const int visibles = std::max(1, corps.hauteur() - 1);
    // Keep the current line in view.
    if (m_selection >= 0) {
        if (m_selection < m_premiere)
            m_premiere = m_selection;
        if (m_selection >= m_premiere + visibles)
            m_premiere = m_selection - visibles + 1;
    }
    m_premiere = std::clamp(m_premiere, 0, std::max(0, n - visibles));

    int largeurGauche = 0;
    for (const auto& l : m_lignes) {
        int voulue = colonnesDePixels(l->tailleGauche().cx);
        if (voulue == 0)
            voulue = utf8::largeurTexte(l->GetLeftText()) + 1;
        largeurGauche = std::max(largeurGauche, voulue);
    }
    largeurGauche = std::clamp(largeurGauche, 8, std::max(8, corps.largeur() - 16));

    for (int i = m_premiere; i < n && i - m_premiere < visibles; ++i) {
        const CTeleCtrl& l = *m_lignes[static_cast<std::size_t>(i)];
        const int y = 1 + i - m_premiere;
        const bool courante = i == m_selection;
        const CTeleCtrl::Couleurs& c = l.GetColors();
        StyleCellule gauche;
        StyleCellule droite;
        if (couleurs) {
            gauche.texte = Peintre::couleur(c.texteGauche);
            droite.texte = Peintre::couleur(c.texteDroite);
            gauche.fond = Peintre::couleur(courante ? c.fondSelection : c.fondGauche);
            droite.fond = Peintre::couleur(courante ? c.fondSelection : c.fondDroite);
        } else if (courante) {
            gauche.attributs = droite.attributs = StyleCellule::INVERSE;
        }
        if (!l.IsSelectable()) {
            gauche.attributs |= StyleCellule::ATTENUE;
            droite.attributs |= StyleCellule::ATTENUE;
        }
        corps.texte(y, 0, courante ? ">" : " ", StyleCellule::avec(StyleCellule::GRAS));
        corps.champ(y, 2, largeurGauche, l.GetLeftText(), gauche);
        const int x = 2 + largeurGauche + 1;
        int reste = corps.largeur() - x - 1;
        if (l.IsEditLine()) {
            int largeur = std::max(l.GetEditWidth(), static_cast<int>(l.GetEditText().size()));
            std::string champ = "[" + utf8::ajuster(l.GetEditText(), largeur) + "]";
            corps.texte(y, x, champ, droite);
            if (courante && l.toutChoisi()) {
                StyleCellule choisi = droite;
                choisi.attributs ^= StyleCellule::INVERSE;
                choisi.attributs |= StyleCellule::SOULIGNE;
                corps.texte(y, x + 1, l.GetEditText(), choisi);
            }
            if (courante) {
                int colonne = x + 1 + l.GetCaretPos();
                corps.curseur(y, colonne);
            }
        } else {
            int voulue = colonnesDePixels(l.tailleDroite().cx);
            int largeur = voulue > 0 ? std::min(std::max(voulue, 4), reste) : reste;
            largeur = std::max(largeur, utf8::largeurTexte(l.GetRightText()));
            corps.champ(y, x, std::min(largeur, reste), l.GetRightText(), droite);
        }
    }
    if (n > visibles) {
        std::string position = std::to_string(m_selection + 1) + "/" + std::to_string(n);
        corps.champ(corps.hauteur() - 1, 0, corps.largeur(), position, {}, 1);
    }
}

void CDlgTele::toucheRecue(WPARAM vk) {
    ModeleListe modele;
    modele.taille(static_cast<int>(m_lignes.size()));
    modele.selection(m_selection);
    auto choix = [this](int i) { return selectionnable(i); };
    const int page = std::max(1, hauteurCorps() - 2);
    CTeleCtrl* courante = GetItemAt(LIGNE_COURANTE);
    bool saisie = courante && courante->IsEditLine() && courante->IsSelectable();
    switch (vk) {
    case VK_UP:
        modele.deplacer(-1, choix);
        break;
    case VK_DOWN:
        modele.deplacer(1, choix);
        break;
    case VK_PRIOR:
        modele.deplacer(-page, choix);
        break;
    case VK_NEXT:
        modele.deplacer(page, choix);
        break;
    case VK_HOME:
        modele.debut(choix);
        break;
    case VK_END:
        modele.fin(choix);
        break;
    case VK_LEFT:
        if (saisie)
            courante->curseurGauche();
        return;
    case VK_RIGHT:
        if (saisie)
            courante->curseurDroite();
        return;
    case VK_BACK:
        if (saisie)
            courante->effacerAvant();
        return;
    case VK_DELETE:
        if (saisie)
            courante->effacerApres();
        return;
    default:
        if (vk >= '0' && vk <= '9') {
            if (saisie)
                courante->insererChiffre(static_cast<char>(vk));
            return;
        }
        if (int code = CodesTouches::codeDeTouche(vk, m_codes)) {
            m_touche = code;
            if (code == CodesTouches::IMPRESSION)
                imprimer();
        }
        return;
    }
    // A dialog whose lines can none be chosen keeps no current line. An edit line entered
    // offers its whole value for replacement.
    if (selectionnable(modele.selection()) && modele.selection() != m_selection) {
        m_selection = modele.selection();
        m_lignes[static_cast<std::size_t>(m_selection)]->choisirTout();
    }
}

std::string CDlgTele::texteAide() const {
    int i = GetSelIndex();
    if (i >= 0 && i < static_cast<int>(m_lignes.size()) &&
        !m_lignes[static_cast<std::size_t>(i)]->GetHelpText().empty())
        return m_lignes[static_cast<std::size_t>(i)]->GetHelpText();
    return EcranCadre::texteAide();
}
