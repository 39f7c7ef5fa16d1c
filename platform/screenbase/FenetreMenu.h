#pragma once

#include <screenbase/EcranCadre.h>
#include <screenbase/ModeleListe.h>

#include <string>
#include <vector>

// The screen of DoDlgMenu: a list of lines, one chosen. Enter validates the line (code 32),
// F7 gives 64, F9 128, and the codes of the key set given their own keys (CodesTouches.h).
class FenetreMenu : public EcranCadre {
public:
    FenetreMenu(TWindow* parent, const std::vector<std::string>& lignes, int codesEnPlus);

    void selection(int ligne);
    int selection() const { return m_modele.selection(); }
    // The code of the key that closed the menu, 0 while none.
    int touche() const { return m_touche; }
    int codesOfferts() const { return m_codes; }
    // Shows the menu and waits for one of its keys; returns its code.
    int executer();

protected:
    std::vector<EntreeBarre> barreTouches() const override;
    std::vector<EntreeBarre> touchesSansBarre() const override;
    void dessinerCorps(Peintre& corps) override;
    void toucheRecue(WPARAM vk) override;

private:
    std::vector<std::string> m_lignes;
    ModeleListe m_modele;
    int m_codes;
    int m_touche = 0;
};
