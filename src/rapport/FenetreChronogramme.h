#pragma once

#include "Chronogramme.h"

#include <screenbase/C_RTWndBase.h>
#include <screenbase/ModeleListe.h>

#include <string>
#include <vector>

// The timeline of a list's faults in the terminal: one line per fault with its label and its
// bars drawn with block characters over the width left, the mileage scale at the bottom, the
// legend on the help line. Up/Down, PgUp/PgDn, Home/End move the selected fault; F9 (Close) is
// the only key reported. Draws only the lines in view.
class FenetreChronogramme : public C_RTWndBase {
public:
    // The glyphs of the three marks, shared with the legend.
    static constexpr const char* kBarreFermee = "█";
    static constexpr const char* kBarreActive = "▒";
    static constexpr const char* kTrait = "┃";

    // The timeline is not copied: it must outlive the window.
    FenetreChronogramme(TWindow* parent, const Chronogramme& chronogramme);

    int selection() const { return m_modele.selection(); }
    int premiereVisible() const { return m_modele.premiereVisible(); }

    // The text of a fault's line: classic LID and absolute number, or the FullCAN fault code,
    // then the label with its display codes rendered.
    static std::string libelleLigne(const DefautChronogramme& defaut, bool fullCAN);

protected:
    std::vector<ToucheFenetre> touchesFenetre() const override;
    std::vector<EntreeBarre> touchesSansBarre() const override;
    bool toucheInterne(WPARAM vk) override;
    void dessinerCorps(Peintre& corps) override;

private:
    int lignesVisibles() const;
    void dessinerBarres(Peintre& corps, int y, int x, int largeur, const DefautChronogramme& d,
                        bool choisie) const;
    void dessinerEchelle(Peintre& corps, int y, int x, int largeur) const;

    const Chronogramme& m_chronogramme;
    std::vector<std::string> m_libelles; // of the lines, built once
    ModeleListe m_modele;
};
