/*
 * Connects the host's window to the screens through the shared global data: Create publishes the
 * handle, WindowProc stores the header text received, and the destructor withdraws the handle.
 */
#include <screenbase/FenetreHote.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>

#include <cstring>

namespace {
// The sender's buffer is 256 bytes; never read past it.
constexpr std::size_t kTailleTampon = 256;
} // namespace

FenetreHote::FenetreHote(const char* titre) : TWindow(nullptr, titre) {}

FenetreHote::~FenetreHote() {
    auto& donnees = SCREENBASE_GlobalExternalData::gObj();
    // Another window may have registered since; its handle must stay.
    if (IsWindow() && donnees.hwndPrincipale == GetHandle())
        donnees.hwndPrincipale = 0;
}

bool FenetreHote::Create() {
    bool ok = TWindow::Create();
    if (ok)
        SCREENBASE_GlobalExternalData::gObj().hwndPrincipale = GetHandle();
    return ok;
}

LRESULT FenetreHote::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMessageFiltre) {
        const char* texte = reinterpret_cast<const char*>(lParam);
        // A null pointer empties the header text. Without a zero in the first 256 bytes, exactly
        // 256 are kept.
        m_dernierFiltre = texte ? std::string(texte, strnlen(texte, kTailleTampon)) : std::string();
        SCREENBASE_GlobalExternalData::gObj().texteEnTeteHote = m_dernierFiltre;
        return 1;
    }
    return TWindow::WindowProc(message, wParam, lParam);
}
