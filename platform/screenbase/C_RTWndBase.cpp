/*
 * Keeps the last key a window accepts so that a caller's own modal loop can poll for it.
 * toucheRecue stores the key in m_touche and GetKey reads it without clearing it, so ResetKey must
 * come before the next wait. touchesFenetre feeds both the key bar and the acceptance test, which
 * keeps the two in step.
 */
#include <screenbase/C_RTWndBase.h>
#include <screenbase/CodesTouches.h>

#include <phrasebook/CThesauRes.h>
#include <term/SessionTerminal.h>
#include <win/RegistreFenetres.h>

C_RTWndBase::C_RTWndBase(TWindow* parent) : EcranCadre(parent) {}

C_RTWndBase::~C_RTWndBase() = default;

void C_RTWndBase::InitWindow(int style) {
    m_style = style;
}

void C_RTWndBase::InitZoneClient() {
    m_zoneClientPrete = true;
}

void C_RTWndBase::SetHeaderAllText(const std::string& z1, const std::string& z2,
                                   const std::string& z3, const std::string& z4) {
    zonesEnTete(z1, z2, z3, z4);
}

void C_RTWndBase::SetHelpText(const std::string& aide) {
    aideEcran(aide);
}

void C_RTWndBase::SetHelpText(const CThesauRes& aide) {
    aideEcran(aide.GetText());
}

bool C_RTWndBase::Create() {
    afficherEcran();
    return IsWindow();
}

void C_RTWndBase::Affiche() {
    if (estAffiche())
        RegistreFenetres::instance().redessiner();
}

void C_RTWndBase::Destroy(int retour) {
    masquerEcran();
    EcranCadre::Destroy(retour);
}

// Once the session has ended the stored key no longer counts: F7 is looked for first, then F9,
// whatever their order in the bar. A window offering neither falls back to m_touche.
int C_RTWndBase::GetKey() const {
    if (SessionTerminal::instance().finie()) {
        std::vector<ToucheFenetre> touches = touchesFenetre();
        for (WPARAM vk : {VK_F7, VK_F9})
            for (const ToucheFenetre& t : touches)
                if (t.vk == vk)
                    return static_cast<int>(vk);
    }
    return m_touche;
}

std::vector<EcranCadre::EntreeBarre> C_RTWndBase::barreTouches() const {
    std::vector<EntreeBarre> barre;
    for (const ToucheFenetre& t : touchesFenetre())
        barre.push_back({CodesTouches::nomTouche(t.vk), t.libelle});
    return barre;
}

// A key used by toucheInterne is never reported, even if touchesFenetre lists it. An unknown key
// leaves m_touche unchanged.
void C_RTWndBase::toucheRecue(WPARAM vk) {
    if (toucheInterne(vk))
        return;
    for (const ToucheFenetre& t : touchesFenetre()) {
        if (t.vk == vk) {
            m_touche = static_cast<int>(vk);
            return;
        }
    }
}
