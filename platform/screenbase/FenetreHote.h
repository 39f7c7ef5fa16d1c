#pragma once

#include <helvo/Export.h>
#include <owl/TWindow.h>

#include <string>

// The host's main window as the host program builds it: Create() registers it as the window
// that receives the library's messages (SCREENBASE_GlobalExternalData::hwndPrincipale), and
// message 0x0B0E (lParam: a zero-ended text, the phrase reference of the last chosen filter)
// stores that text as the header text shown by every screen.
class HELVO_EXPORT FenetreHote : public TWindow {
public:
    static constexpr UINT kMessageFiltre = 0x0B0E;

    explicit FenetreHote(const char* titre = "helvo");
    ~FenetreHote() override;

    bool Create() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The last text received by message 0x0B0E.
    const std::string& dernierFiltre() const { return m_dernierFiltre; }

private:
    std::string m_dernierFiltre;
};
