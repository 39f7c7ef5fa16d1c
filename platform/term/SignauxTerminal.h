#pragma once

#include <helvo/Export.h>

#include <string>

// The signals of a session on the real terminal. The handlers only record what happened and
// wake the input wait through a pipe; the loop acts on it. The quit signals are SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, and SIGPIPE and SIGXFSZ (a write that failed). A fatal signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT), or a second SIGINT, SIGTERM, SIGHUP or SIGQUIT while the
// first quit signal is still being acted on, restores the terminal with a sequence computed
// beforehand and the saved terminal settings, gives standard error back, then re-raises the
// signal with its default action.
class HELVO_EXPORT SignauxTerminal {
public:
    // Installs the handlers; sequence is what puts the terminal back (computed by the backend).
    static void installer(const std::string& sequenceRestauration);
    // Replaces the restoring sequence once the terminal's own capabilities are known.
    static void definirSequence(const std::string& sequenceRestauration);
    // Puts the previous handlers back.
    static void retirer();

    // The end of the pipe that becomes readable when a signal arrived (-1 when not installed).
    static int descripteurReveil();
    // Empties the pipe.
    static void viderReveil();

    // The first quit signal received since the handlers were installed (it stays known once
    // they are removed), 0 when none.
    static int signalQuitter();
    // Tells whether the size changed since the last call, and forgets it.
    static bool prendreRedimension();

    // Standard error while the screen is active: the saved descriptor and the capture file,
    // given back by the fatal path.
    static void erreursCapturees(int sauvegarde, int capture);

    // What the fatal path does; safe in a signal handler.
    static void restaurerDepuisSignal();
};
