/*
 * Turns the keys of the terminal session into window messages, one for each successful call of
 * prendre. A message that was only looked at is kept and comes first at the next call, as long as
 * the session generation has not changed. The waiting loop also redraws the top window and reacts
 * to resizing, so this drawing runs on the thread that asks for messages.
 */
#include <win/FileMessages.h>
#include <win/RegistreFenetres.h>

#include <term/SessionTerminal.h>

#include <chrono>
#include <thread>

namespace {

// The message a key becomes; false for keys the screens have no use for.
bool versMessage(const ToucheTerminal& t, MSG& msg) {
    msg.message = WM_KEYDOWN;
    msg.lParam = 0;
    switch (t.code) {
    case ToucheTerminal::CARACTERE:
        // Digits stay WM_KEYDOWN because their virtual-key codes equal their character codes: '5'
        // gives wParam 0x35. Other characters switch to WM_CHAR, since their codes could be
        // mistaken for virtual keys.
        if (t.caractere >= '0' && t.caractere <= '9') {
            msg.wParam = t.caractere;
        } else {
            msg.message = WM_CHAR;
            msg.wParam = t.caractere;
        }
        return true;
    case ToucheTerminal::ENTREE:
        msg.wParam = VK_RETURN;
        return true;
    case ToucheTerminal::ECHAP:
        msg.wParam = VK_ESCAPE;
        return true;
    case ToucheTerminal::TABULATION:
        msg.wParam = VK_TAB;
        return true;
    case ToucheTerminal::RETOUR_ARRIERE:
        msg.wParam = VK_BACK;
        return true;
    case ToucheTerminal::SUPPRIMER:
        msg.wParam = VK_DELETE;
        return true;
    case ToucheTerminal::INSERER:
        msg.wParam = VK_INSERT;
        return true;
    case ToucheTerminal::HAUT:
        msg.wParam = VK_UP;
        return true;
    case ToucheTerminal::BAS:
        msg.wParam = VK_DOWN;
        return true;
    case ToucheTerminal::GAUCHE:
        msg.wParam = VK_LEFT;
        return true;
    case ToucheTerminal::DROITE:
        msg.wParam = VK_RIGHT;
        return true;
    case ToucheTerminal::PAGE_HAUT:
        msg.wParam = VK_PRIOR;
        return true;
    case ToucheTerminal::PAGE_BAS:
        msg.wParam = VK_NEXT;
        return true;
    case ToucheTerminal::DEBUT:
        msg.wParam = VK_HOME;
        return true;
    case ToucheTerminal::FIN:
        msg.wParam = VK_END;
        return true;
    case ToucheTerminal::AUCUNE:
        return false;
    default:
        if (t.code >= ToucheTerminal::F1 && t.code <= ToucheTerminal::F12) {
            // Relies on F1 to F12 being numbered in sequence, as the VK codes are: F3 gives 0x70 +
            // 2 = 0x72.
            msg.wParam = VK_F1 + static_cast<WPARAM>(t.code - ToucheTerminal::F1);
            return true;
        }
        return false;
    }
}

} // namespace

FileMessages& FileMessages::instance() {
    static FileMessages file;
    return file;
}

bool FileMessages::prendre(MSG& msg, int delaiMs, bool retirer) {
    SessionTerminal& session = SessionTerminal::instance();
    // A kept message belongs to the session generation it was read in; when the number changes it
    // is dropped before it can be returned.
    if (session.generation() != m_generation) {
        m_enAttente.reset();
        m_generation = session.generation();
    }
    if (m_enAttente) {
        msg = *m_enAttente;
        if (retirer)
            m_enAttente.reset();
        return true;
    }
    RegistreFenetres& registre = RegistreFenetres::instance();
    for (;;) {
        // Drawn inside the loop, before each read: the read may block, and a resize has to show
        // before the next wait.
        registre.redessinerSiBesoin();
        EvenementTerminal ev = session.lire(delaiMs);
        switch (ev.type) {
        case EvenementTerminal::TOUCHE: {
            MSG m;
            if (!versMessage(ev.touche, m))
                continue;
            // The target is the window on top when the key is read; with no window shown it is 0,
            // and DispatchMessageA then looks for the top window again.
            m.hwnd = registre.sommet();
            msg = m;
            if (!retirer)
                m_enAttente = m;
            return true;
        }
        case EvenementTerminal::REDIMENSION:
            registre.invalider();
            continue;
        case EvenementTerminal::RIEN:
            return false;
        case EvenementTerminal::FIN_ENTREE:
        case EvenementTerminal::QUITTER:
            // msg is filled although the result is false, which is how GetMessageA can return 0
            // together with WM_QUIT.
            msg = MSG{};
            msg.message = WM_QUIT;
            // The pause keeps a polling caller from spinning once the input has ended; a caller
            // without a time limit gets its answer at once.
            if (delaiMs >= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(delaiMs));
            return false;
        }
    }
}
