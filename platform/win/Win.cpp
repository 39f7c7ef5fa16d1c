/*
 * Implements the message calls on two singletons: FileMessages supplies the messages, and
 * RegistreFenetres finds the window that receives them. The handle and filter arguments of
 * GetMessageA and PeekMessageA are ignored. Delivering a message marks the screen as changed, and
 * the next wait for input redraws it.
 */
#include <win/FileMessages.h>
#include <win/RegistreFenetres.h>
#include <win/Win.h>

#include <debugout/DebugStream.h>

#include <string_view>

BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
    MSG m;
    // With -1 the wait has no limit, so false can only mean the end of input, and m then holds
    // WM_QUIT.
    bool ok = FileMessages::instance().prendre(m, -1, true);
    if (msg)
        *msg = m;
    return ok ? 1 : 0;
}

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT retrait) {
    MSG m;
    bool ok =
        FileMessages::instance().prendre(m, FileMessages::kAttenteMs, (retrait & PM_REMOVE) != 0);
    // The caller's msg is written only on success; the end of input looks here like no message.
    if (ok && msg)
        *msg = m;
    return ok ? 1 : 0;
}

BOOL TranslateMessage(const MSG* msg) {
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) ? 1 : 0;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || msg->message == WM_QUIT)
        return 0;
    RegistreFenetres& registre = RegistreFenetres::instance();
    RecepteurMessages* cible = registre.trouver(msg->hwnd);
    // A handle of 0, or one withdrawn since the key was read, falls back to the window on top now.
    if (!cible)
        cible = registre.trouver(registre.sommet());
    if (!cible)
        return 0;
    registre.invalider();
    return cible->traiterMessage(msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RecepteurMessages* cible = RegistreFenetres::instance().trouver(hwnd);
    if (!cible)
        return 0;
    RegistreFenetres::instance().invalider();
    return cible->traiterMessage(message, wParam, lParam);
}

HWND SetFocus(HWND hwnd) {
    RegistreFenetres& registre = RegistreFenetres::instance();
    HWND avant = registre.sommet();
    // A window that is not shown is not raised, but the current top is returned all the same.
    if (registre.estEmpilee(hwnd))
        registre.empiler(hwnd);
    return avant;
}

BOOL UpdateWindow(HWND hwnd) {
    RegistreFenetres& registre = RegistreFenetres::instance();
    if (!registre.trouver(hwnd))
        return 0;
    registre.redessiner();
    return 1;
}

void OutputDebugStringA(const char* texte) {
    std::string_view t = texte ? texte : "";
    // std::endl ends the line below, so trailing line ends are cut first: "abc\r\n" is logged as
    // "abc". A null text gives an empty line.
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    DebugStream::acqFlux() << t << std::endl;
}
