#pragma once

#include <owl/TWindow.h>
#include <screenbase/Peintre.h>

#include <string>
#include <vector>

// What every screen shares: the frame and the way keys reach it.
//
//   line 0        the four header zones (display codes rendered)
//   line 1        the host's header text (SCREENBASE_GlobalExternalData::texteEnTeteHote)
//   line 2        the title
//   line 3        a rule
//   lines 4..h-4  the body, drawn by the screen
//   line h-3      a rule
//   line h-2      the help text
//   line h-1      the key bar: only the keys the screen accepts, with their labels
//
// A terminal smaller than kColonnesMin x kLignesMin shows a message asking for a larger one
// instead, and keys are ignored until it is enlarged.
//
// F2 (or Esc 2) opens a box over any screen that lists the keys of the screen, those of the key
// bar and those that act inside it, with what each does; the next key closes it and does nothing
// else.
class EcranCadre : public TWindow {
public:
    static constexpr int kLignesMin = 14;
    static constexpr int kColonnesMin = 60;
    // Lines of the frame around the body.
    static constexpr int kLignesCadre = 7;

    explicit EcranCadre(TWindow* parent);

    void zonesEnTete(const std::string& z1, const std::string& z2, const std::string& z3,
                     const std::string& z4);
    void titreEcran(const std::string& titre);
    const std::string& titreEcran() const { return m_titre; }
    void aideEcran(const std::string& aide);
    const std::string& aideEcran() const { return m_aide; }

    void dessiner(Terminal& terminal) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static bool tropPetit(const Terminal& terminal);
    // Lines of the body on the session's terminal as it is now.
    static int hauteurCorps();
    static int largeurCorps();

protected:
    struct EntreeBarre {
        std::string touche;
        std::string libelle;
    };
    virtual std::vector<EntreeBarre> barreTouches() const = 0;
    // Keys that act inside the screen and have no place on the key bar (moves, editing), for
    // the help box.
    virtual std::vector<EntreeBarre> touchesSansBarre() const { return {}; }
    // The moves of a list, for touchesSansBarre(); the text says what they do.
    static EntreeBarre touchesDeplacement(long phraseAction);
    virtual void dessinerCorps(Peintre& corps) = 0;
    virtual void toucheRecue(WPARAM vk) = 0;
    virtual void caractereRecu(char32_t c) { (void)c; }
    // The text of the help line; by default the screen's help text.
    virtual std::string texteAide() const { return m_aide; }

    // The screen changed: it is drawn again before the next wait.
    void invalider();
    // Puts the screen on top of the modal stack (giving it a handle first).
    void afficherEcran();
    void masquerEcran();
    bool estAffiche() const;

    // The text written by the print key.
    void imprimer();

private:
    void dessinerTropPetit(Terminal& terminal);
    void dessinerAide(Terminal& terminal);

    std::string m_zones[4];
    std::string m_titre;
    std::string m_aide;
    bool m_boiteAide = false; // the help box is open
};
