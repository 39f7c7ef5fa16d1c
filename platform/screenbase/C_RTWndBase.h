#pragma once

#include <screenbase/EcranCadre.h>

#include <string>
#include <vector>

class CThesauRes;

// The base of the list windows, the context windows and the waiting notification.
//
// Life cycle, as the states use it:
//   construct with the parent window; InitWindow(1); InitZoneClient(); SetHeaderAllText(z1..z4);
//   the window's own settings and contents; Create() (the handle is valid after it, and the
//   window is shown on top of the modal stack); ShowWindow(SW_SHOW) where wanted; Affiche() to
//   draw it at once; the state's modal loop (GetMessageA, TranslateMessage, DispatchMessageA,
//   then GetKey()); ResetKey(); Destroy(0); delete.
//
// GetKey() gives the virtual-key code of the last key the window accepts (VK_F1 112, VK_F6 117,
// VK_F7 118, VK_F9 120, as each window offers), 0 after ResetKey() or when none came. Keys that
// move in the window (arrows, PgUp/PgDn, Home/End) act at once and are not reported. Once the
// input has ended or a quit was asked, GetKey() reports F7 when the window offers it (else F9),
// so that no loop waits for a key that will never come.
class C_RTWndBase : public EcranCadre {
public:
    explicit C_RTWndBase(TWindow* parent);
    ~C_RTWndBase() override;

    // The window's style; kept, every window has the same frame.
    void InitWindow(int style);
    // Prepares the client zone (the body); windows with a layout of their own override it.
    virtual void InitZoneClient();
    void SetHeaderAllText(const std::string& z1, const std::string& z2, const std::string& z3,
                          const std::string& z4);
    void SetHelpText(const std::string& aide);
    void SetHelpText(const CThesauRes& aide);

    bool Create() override;
    // Draws the window now.
    virtual void Affiche();
    void Destroy(int retour = 0) override;

    int GetKey() const;
    void ResetKey() { m_touche = 0; }

protected:
    struct ToucheFenetre {
        WPARAM vk;
        std::string libelle;
    };
    // The keys the window reports, with their labels, in key-bar order.
    virtual std::vector<ToucheFenetre> touchesFenetre() const = 0;
    // Keys that act inside the window (moves); true when the key was used.
    virtual bool toucheInterne(WPARAM vk) {
        (void)vk;
        return false;
    }

    std::vector<EntreeBarre> barreTouches() const override;
    void toucheRecue(WPARAM vk) override;

private:
    int m_style = 0;
    bool m_zoneClientPrete = false;
    int m_touche = 0;
};
