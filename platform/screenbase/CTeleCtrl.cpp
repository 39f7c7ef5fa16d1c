#include <screenbase/CTeleCtrl.h>

#include <win/RegistreFenetres.h>

#include <algorithm>

namespace {
void aRedessiner() {
    RegistreFenetres::instance().invalider();
}
} // namespace

CTeleCtrl::CTeleCtrl(const std::string& gauche, const std::string& droite,
                     const TSize& tailleGauche, const TSize& tailleDroite, const std::string& aide,
                     const Couleurs& couleurs, bool selectionnable)
    : m_genre(DOUBLE_LIBELLE), m_gauche(gauche), m_droite(droite), m_aide(aide),
      m_tailleGauche(tailleGauche), m_tailleDroite(tailleDroite), m_couleurs(couleurs),
      m_selectionnable(selectionnable) {}

// The caret starts after the last character. A starting value longer than largeur is kept whole,
// and insererChiffre then refuses digits until enough have been erased.
CTeleCtrl::CTeleCtrl(const std::string& libelle, int largeur, const std::string& valeur)
    : m_genre(LIGNE_SAISIE), m_gauche(libelle), m_droite(valeur), m_largeur(std::max(1, largeur)),
      m_curseur(static_cast<int>(valeur.size())) {}

void CTeleCtrl::setSelectable(bool selectionnable) {
    m_selectionnable = selectionnable;
    aRedessiner();
}

void CTeleCtrl::SetLeftText(const std::string& texte) {
    m_gauche = texte;
    aRedessiner();
}

void CTeleCtrl::SetRightText(const std::string& texte) {
    m_droite = texte;
    m_toutChoisi = false;
    if (IsEditLine())
        m_curseur = std::min(m_curseur, static_cast<int>(m_droite.size()));
    aRedessiner();
}

void CTeleCtrl::SetColor(const TColor& fond) {
    m_couleurs.fondGauche = fond;
    m_couleurs.fondDroite = fond;
    aRedessiner();
}

void CTeleCtrl::SetEditText(const std::string& texte) {
    SetRightText(texte);
}

void CTeleCtrl::SetCaretPos(int position) {
    m_curseur = std::clamp(position, 0, static_cast<int>(m_droite.size()));
    aRedessiner();
}

void CTeleCtrl::renoncerChoix() {
    if (m_toutChoisi) {
        m_toutChoisi = false;
        aRedessiner();
    }
}

void CTeleCtrl::choisirTout() {
    if (!IsEditLine() || m_droite.empty())
        return;
    m_toutChoisi = true;
    aRedessiner();
}

bool CTeleCtrl::insererChiffre(char chiffre) {
    if (!IsEditLine() || chiffre < '0' || chiffre > '9')
        return false;
    if (m_toutChoisi) {
        m_toutChoisi = false;
        m_droite.assign(1, chiffre);
        m_curseur = 1;
        aRedessiner();
        return true;
    }
    if (static_cast<int>(m_droite.size()) >= std::max(m_largeur, kChiffresMax))
        return false;
    m_droite.insert(static_cast<std::size_t>(m_curseur), 1, chiffre);
    ++m_curseur;
    aRedessiner();
    return true;
}

bool CTeleCtrl::effacerAvant() {
    renoncerChoix();
    if (!IsEditLine() || m_curseur == 0)
        return false;
    m_droite.erase(static_cast<std::size_t>(m_curseur - 1), 1);
    --m_curseur;
    aRedessiner();
    return true;
}

bool CTeleCtrl::effacerApres() {
    renoncerChoix();
    if (!IsEditLine() || m_curseur >= static_cast<int>(m_droite.size()))
        return false;
    m_droite.erase(static_cast<std::size_t>(m_curseur), 1);
    aRedessiner();
    return true;
}

bool CTeleCtrl::curseurGauche() {
    renoncerChoix();
    if (!IsEditLine() || m_curseur == 0)
        return false;
    --m_curseur;
    aRedessiner();
    return true;
}

bool CTeleCtrl::curseurDroite() {
    renoncerChoix();
    if (!IsEditLine() || m_curseur >= static_cast<int>(m_droite.size()))
        return false;
    ++m_curseur;
    aRedessiner();
    return true;
}
