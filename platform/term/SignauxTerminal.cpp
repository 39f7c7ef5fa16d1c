/*
 * Catches the quit, fatal and resize signals and holds what a handler needs to give the terminal
 * back. A first quit signal or a resize only sets a flag and writes a byte to a pipe, whose read
 * end wakes a waiting loop; ordinary code then reads the flag and drains the pipe. A fatal signal,
 * or a second quit request, restores the terminal at once and ends the process. The state sits in
 * statics filled beforehand, since a handler must not allocate memory.
 */
#include <term/SignauxTerminal.h>

#include <debugout/DebugStream.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// SIGPIPE and SIGXFSZ come from a write that failed (a reader gone, a size limit): the write
// returns its error and the run ends as if asked to.
constexpr int kSignauxQuitter[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ};
constexpr int kSignauxFatals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile std::sig_atomic_t s_quitter = 0;
volatile std::sig_atomic_t s_redimension = 0;
volatile std::sig_atomic_t s_restaure = 0;
int s_tube[2] = {-1, -1};
int s_stderrSauve = -1;
int s_stderrCapture = -1;

// A fixed array, since a handler cannot rely on a std::string; a sequence is kept up to 512 bytes.
char s_sequence[512];
std::size_t s_longueurSequence = 0;
struct termios s_reglages;
bool s_reglagesValides = false;

struct sigaction s_anciens[NSIG];
bool s_installe = false;

// A write may take only part of the bytes, so the rest is offered again until an error stops it.
void ecrireTout(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t e = ::write(fd, p, n);
        if (e <= 0)
            return;
        p += e;
        n -= static_cast<std::size_t>(e);
    }
}

void reveiller() {
    // The write end does not block: when the pipe is full the byte is dropped, and those already
    // in it wake the reader.
    if (s_tube[1] >= 0) {
        char c = 's';
        ssize_t e = ::write(s_tube[1], &c, 1);
        (void)e;
    }
}

void surFatal(int sig) {
    SignauxTerminal::restaurerDepuisSignal();
    DebugStream::flushFromSignal();
    // The signal is blocked while its handler runs, so the raised one arrives on return and meets
    // the default action: the process ends by that same signal, as its parent expects to see.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void surQuitter(int sig) {
    if (s_quitter != 0) {
        // Each write that fails raises its signal again: the run is ending already.
        if (sig == SIGPIPE || sig == SIGXFSZ)
            return;
        // Asked twice: the program did not stop by itself, stop it now.
        surFatal(sig);
        return;
    }
    // The number itself is kept, so signalQuitter() can tell which signal asked; 0 means none did.
    s_quitter = sig;
    reveiller();
}

void surRedimension(int) {
    s_redimension = 1;
    reveiller();
}

void poser(int sig, void (*gestionnaire)(int)) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = gestionnaire;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a blocked wait returns at once.
    sigaction(sig, &sa, &s_anciens[sig]);
}

} // namespace

void SignauxTerminal::definirSequence(const std::string& sequenceRestauration) {
    // Made empty first, so that a signal in between writes nothing half-copied.
    s_longueurSequence = 0;
    std::size_t n = std::min(sequenceRestauration.size(), sizeof s_sequence);
    std::memcpy(s_sequence, sequenceRestauration.data(), n);
    s_longueurSequence = n;
}

void SignauxTerminal::installer(const std::string& sequenceRestauration) {
    if (s_installe)
        return;
    definirSequence(sequenceRestauration);
    // Fails when standard input is not a terminal; the flag then keeps the restoration from
    // applying settings never read.
    s_reglagesValides = ::tcgetattr(STDIN_FILENO, &s_reglages) == 0;
    if (::pipe(s_tube) == 0) {
        for (int fd : s_tube) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    // Cleared before the handlers are set, so that a signal arriving right after is not lost.
    s_quitter = 0;
    s_redimension = 0;
    s_restaure = 0;
    for (int sig : kSignauxQuitter)
        poser(sig, surQuitter);
    for (int sig : kSignauxFatals)
        poser(sig, surFatal);
    poser(SIGWINCH, surRedimension);
    s_installe = true;
}

void SignauxTerminal::retirer() {
    if (!s_installe)
        return;
    for (int sig : kSignauxQuitter)
        sigaction(sig, &s_anciens[sig], nullptr);
    for (int sig : kSignauxFatals)
        sigaction(sig, &s_anciens[sig], nullptr);
    sigaction(SIGWINCH, &s_anciens[SIGWINCH], nullptr);
    // Closed only once the former handlers are back: until then a signal could still write to this
    // descriptor number.
    for (int& fd : s_tube) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    s_installe = false;
    // The two descriptors are only forgotten here, not closed.
    s_stderrSauve = -1;
    s_stderrCapture = -1;
}

int SignauxTerminal::descripteurReveil() {
    return s_tube[0];
}

void SignauxTerminal::viderReveil() {
    char tampon[64];
    if (s_tube[0] < 0)
        return;
    // Several signals may have left several bytes; reading stops when the empty pipe returns an
    // error instead of blocking.
    while (::read(s_tube[0], tampon, sizeof tampon) > 0) {
    }
}

int SignauxTerminal::signalQuitter() {
    return s_quitter;
}

bool SignauxTerminal::prendreRedimension() {
    if (s_redimension == 0)
        return false;
    // Several resizes since the last call count as one.
    s_redimension = 0;
    return true;
}

void SignauxTerminal::erreursCapturees(int sauvegarde, int capture) {
    s_stderrSauve = sauvegarde;
    s_stderrCapture = capture;
}

void SignauxTerminal::restaurerDepuisSignal() {
    // Restores once per installation, so a second signal does not write the sequence and the
    // captured text again.
    if (s_restaure != 0)
        return;
    s_restaure = 1;
    ecrireTout(STDOUT_FILENO, s_sequence, s_longueurSequence);
    if (s_reglagesValides)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &s_reglages);
    if (s_stderrSauve >= 0) {
        ::dup2(s_stderrSauve, STDERR_FILENO);
        // Comes after the dup2, so that the copied text reaches the real standard error and not
        // the capture file.
        if (s_stderrCapture >= 0 && ::lseek(s_stderrCapture, 0, SEEK_SET) == 0) {
            char tampon[512];
            ssize_t n;
            while ((n = ::read(s_stderrCapture, tampon, sizeof tampon)) > 0)
                ecrireTout(STDERR_FILENO, tampon, static_cast<std::size_t>(n));
        }
    }
}
