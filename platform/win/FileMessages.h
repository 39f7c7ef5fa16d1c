#pragma once

#include <win/Win.h>

#include <optional>

// The message queue behind GetMessageA and PeekMessageA: messages made from the keys of the
// terminal session, with room for one message looked at and not yet taken.
class FileMessages {
public:
    // How long PeekMessageA waits for input before it says that nothing is pending.
    static constexpr int kAttenteMs = 25;

    static FileMessages& instance();

    // Waits at most delaiMs (negative: without limit) for a message; false when none came, with
    // WM_QUIT in msg once the input has ended. With retirer false the message stays queued.
    bool prendre(MSG& msg, int delaiMs, bool retirer);
    // Forgets the message looked at (the session started again).
    void vider() { m_enAttente.reset(); }

private:
    std::optional<MSG> m_enAttente;
    unsigned m_generation = 0;
};
