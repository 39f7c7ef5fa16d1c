/*
 * Ties a window's life to the window registry: Create obtains a handle, ShowWindow uses it to
 * stack or unstack the window, and Destroy or the destructor gives it back.
 */
#include <owl/TApplication.h>
#include <owl/TWindow.h>

#include <win/RegistreFenetres.h>

TWindow::TWindow(TWindow* parent, const char* titre, TModule* module)
    : m_parent(parent), m_module(module), m_titre(titre ? titre : "") {}

TWindow::~TWindow() {
    if (m_handle)
        RegistreFenetres::instance().retirer(m_handle);
}

// A second call keeps the handle already held.
bool TWindow::Create() {
    if (!m_handle)
        m_handle = RegistreFenetres::instance().enregistrer(this);
    return m_handle != 0;
}

void TWindow::Destroy(int retour) {
    m_retour = retour;
    if (m_handle) {
        RegistreFenetres::instance().retirer(m_handle);
        m_handle = 0;
    }
}

bool TWindow::ShowWindow(int commande) {
    RegistreFenetres& registre = RegistreFenetres::instance();
    // Read before the stack changes, since the result tells the earlier state. Without a handle it
    // is false and nothing is stacked.
    bool avant = m_handle && registre.estEmpilee(m_handle);
    if (!m_handle)
        return avant;
    if (commande == SW_HIDE)
        registre.depiler(m_handle);
    else
        registre.empiler(m_handle);
    return avant;
}

TApplication* TWindow::GetApplication() const {
    return GetApplicationObject();
}

LRESULT TWindow::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}
