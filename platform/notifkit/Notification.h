#pragma once

#include <screenbase/C_RTWndBase.h>
#include <screenbase/SetOfKey.h>

#include <string>

// A notification: a text in the middle of the frame and the keys of its set.
//
// With an empty set it is the waiting window shown during long work: it offers no key and
// waits for none (life cycle of C_RTWndBase: InitWindow, InitZoneClient, SetHeaderAllText,
// SetHelpText, ResetKey, Create, ShowWindow(SW_SHOW), UpdateWindow and SetFocus on its handle,
// then Destroy(0) once the work is done). With keys, attendreTouche() shows it and waits for
// one of them (AfficheNotification uses it).
//
// The number given at construction is the frame's style of the original screens (kept).
class Notification : public C_RTWndBase {
public:
    Notification(const SetOfKey& touches, TWindow* parent, const std::string& texte, int style);

    void titre(const std::string& titre) { titreEcran(titre); }
    const std::string& texte() const { return m_texte; }
    // Waits for a key of the set and returns its code (CodesTouches.h); once the input has
    // ended, the code CodesTouches::touchePourQuitter gives for the set.
    int attendreTouche();
    int codeTouche() const { return m_code; }

protected:
    std::vector<ToucheFenetre> touchesFenetre() const override;
    void dessinerCorps(Peintre& corps) override;
    void toucheRecue(WPARAM vk) override;

private:
    SetOfKey m_touches;
    std::string m_texte;
    int m_style;
    int m_code = 0;
};
