/*
 * Draws the grid on the real terminal through ncursesw and turns bytes, signals and size changes
 * into events. ouvrir sets the locale, then the signal handlers, then the curses screen, and
 * captures standard error last; fermer puts the terminal back before it gives up the handlers and
 * the capture. Drawing goes from the grid to curses in rafraichir, which takes colour pairs on
 * demand. Input bypasses curses: lire polls standard input together with the signal pipe and feeds
 * the bytes to the decoder.
 */
#include <term/SignauxTerminal.h>
#include <term/TerminalNcurses.h>
#include <term/Utf8.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <ncursesw/curses.h>
// Last: it defines macros with common names.
#include <ncursesw/term.h>

namespace {

// A terminal description must be loaded first (setupterm or newterm). tigetstr gives null for an
// absent capability and -1 for a name that is no string capability; both become an empty string.
std::string capacite(const char* nom) {
    char* valeur = tigetstr(const_cast<char*>(nom));
    if (valeur == nullptr || valeur == reinterpret_cast<char*>(-1))
        return {};
    return valeur;
}

bool localeUtf8() {
    const char* jeu = nl_langinfo(CODESET);
    return jeu && (std::strcmp(jeu, "UTF-8") == 0 || std::strcmp(jeu, "utf8") == 0);
}

// The steady clock keeps the waits of lire right when the system time is changed.
long maintenantMs() {
    using namespace std::chrono;
    return static_cast<long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

TerminalNcurses::~TerminalNcurses() {
    fermer();
}

bool TerminalNcurses::utilisable(std::string& erreur) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        erreur = "the standard input and output must be a terminal";
        return false;
    }
    const std::string term = std::getenv("TERM") ? std::getenv("TERM") : "";
    int erreurTerminfo = 0;
    // With somewhere to store the error, setupterm returns on failure; given a null pointer it
    // would print a message and exit the program.
    if (setupterm(nullptr, STDOUT_FILENO, &erreurTerminfo) != OK) {
        erreur = "ncurses cannot start on this terminal (TERM=" + term + ")";
        return false;
    }
    // A terminal that cannot place the cursor would scroll the screens one after the other.
    const bool adressable = !capacite("cup").empty();
    // The description was loaded for this check only; newterm loads its own.
    del_curterm(cur_term);
    if (!adressable) {
        erreur = "the terminal (TERM=" + term +
                 ") cannot place the cursor; the screens need a full-screen terminal";
        return false;
    }
    return true;
}

bool TerminalNcurses::ouvrir(std::string& erreur) {
    if (m_ecran)
        return true;
    if (!utilisable(erreur))
        return false;
    // ncursesw relies on the locale for its wide characters, so this comes before newterm.
    std::setlocale(LC_ALL, "");
    if (!localeUtf8()) {
        // The screens are UTF-8; take a UTF-8 character type when the environment has none.
        if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
            std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
    // Read again after the fallback, which may have failed too; when false, rafraichir draws '?'
    // for what is not ASCII.
    m_utf8 = localeUtf8();
    // Handlers first, so that ncurses keeps its own off the signals we handle.
    SignauxTerminal::installer("\x1b[0m\x1b[?25h\x1b[?1049l\r\n");
    // newterm returns null on failure, where initscr would end the program.
    m_ecran = newterm(nullptr, stdout, stdin);
    if (!m_ecran) {
        SignauxTerminal::retirer();
        erreur = "ncurses cannot start on this terminal (TERM=" +
                 std::string(std::getenv("TERM") ? std::getenv("TERM") : "") + ")";
        return false;
    }
    set_term(m_ecran);
    cbreak();
    noecho();
    // Enter then arrives as a carriage return, not translated to a newline.
    nonl();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    curs_set(0);
    // Without an alternate screen (the Linux console), the last screen would stay under the
    // prompt: it is cleared on leaving.
    const std::string rmcup = capacite("rmcup");
    m_effacement = rmcup.empty() ? capacite("clear") : std::string();
    // The exact undo of this terminal, for the fatal path.
    std::string sequence =
        capacite("sgr0") + capacite("cnorm") + (rmcup.empty() ? m_effacement : rmcup + "\r\n");
    SignauxTerminal::definirSequence(sequence);
    m_couleurs = has_colors();
    if (m_couleurs) {
        start_color();
        // Makes -1 a valid colour for init_pair, which couleur returns for DEFAUT.
        use_default_colors();
        m_nbCouleurs = COLORS;
    }
    if (m_erreurs.demarrer())
        SignauxTerminal::erreursCapturees(m_erreurs.sauvegarde(), m_erreurs.capture());
    m_grille.redimensionner(LINES, COLS);
    return true;
}

// Can be called again: a null m_ecran means there is nothing to undo. The handlers stay until the
// terminal is restored, so a fatal signal on the way still finds its sequence.
void TerminalNcurses::fermer() {
    if (!m_ecran)
        return;
    curs_set(1);
    endwin();
    if (!m_effacement.empty()) {
        // What stdio still holds must go out before the direct write, or it would land on the
        // cleared screen.
        std::fflush(stdout);
        ssize_t e = ::write(STDOUT_FILENO, m_effacement.data(), m_effacement.size());
        (void)e;
    }
    delscreen(m_ecran);
    m_ecran = nullptr;
    // Pair numbers belong to the deleted screen; a new one must define them again.
    m_paires.clear();
    SignauxTerminal::retirer();
    m_erreurs.arreter();
}

short TerminalNcurses::couleur(CouleurTerminal c) const {
    // Colours 8 to 15 are the bright ones. With only 8 colours, JAUNE_CLAIR goes from 11 to plain
    // yellow, and GRIS becomes the same white as BLANC.
    bool claires = m_nbCouleurs >= 16;
    switch (c) {
    case CouleurTerminal::NOIR:
        return COLOR_BLACK;
    case CouleurTerminal::BLANC:
        return claires ? 15 : COLOR_WHITE;
    case CouleurTerminal::GRIS:
        return claires ? 8 : COLOR_WHITE;
    case CouleurTerminal::JAUNE_CLAIR:
        return claires ? 11 : COLOR_YELLOW;
    case CouleurTerminal::ROUGE_CLAIR:
        return claires ? 9 : COLOR_RED;
    case CouleurTerminal::BLEU:
        return COLOR_BLUE;
    case CouleurTerminal::CYAN:
        return COLOR_CYAN;
    case CouleurTerminal::VERT:
        return COLOR_GREEN;
    case CouleurTerminal::DEFAUT:
        break;
    }
    return -1;
}

short TerminalNcurses::paire(CouleurTerminal texte, CouleurTerminal fond) {
    if (!m_couleurs || (texte == CouleurTerminal::DEFAUT && fond == CouleurTerminal::DEFAUT))
        return 0;
    auto cle = std::make_pair(static_cast<int>(texte), static_cast<int>(fond));
    auto it = m_paires.find(cle);
    if (it != m_paires.end())
        return it->second;
    // Pair 0 is the terminal's default, so numbering starts at 1: with two pairs known, the next
    // is 3.
    short numero = static_cast<short>(m_paires.size() + 1);
    // Once the pairs run out, new combinations are drawn in the default colours; those already
    // defined keep theirs.
    if (numero >= COLOR_PAIRS)
        return 0;
    init_pair(numero, couleur(texte), couleur(fond));
    m_paires[cle] = numero;
    return numero;
}

void TerminalNcurses::rafraichir() {
    if (!m_ecran)
        return;
    for (int l = 0; l < m_grille.lignes() && l < LINES; ++l) {
        for (int c = 0; c < m_grille.colonnes() && c < COLS; ++c) {
            const GrilleEcran::Cellule& cel = m_grille.cellule(l, c);
            // Nothing is written here, since writing over the right half of a two-column character
            // would destroy it.
            if (cel.glyphe.empty())
                continue;
            wchar_t large[8] = {0};
            std::size_t pos = 0;
            int n = 0;
            // Six characters at most in eight zeroed places: the string given to setcchar is
            // always terminated.
            while (pos < cel.glyphe.size() && n < 6) {
                char32_t car = utf8::lireCaractere(cel.glyphe, pos);
                if (!m_utf8 && car > 0x7E)
                    car = '?';
                large[n++] = static_cast<wchar_t>(car);
            }
            attr_t attributs = A_NORMAL;
            const StyleCellule& s = cel.style;
            if (s.attributs & StyleCellule::GRAS)
                attributs |= A_BOLD;
            if (s.attributs & StyleCellule::INVERSE)
                attributs |= A_REVERSE;
            if (s.attributs & StyleCellule::SOULIGNE)
                attributs |= A_UNDERLINE;
            if (s.attributs & StyleCellule::ATTENUE)
                attributs |= A_DIM;
            short p = paire(s.texte, s.fond);
            cchar_t cc;
            setcchar(&cc, large, attributs, p, nullptr);
            mvadd_wch(l, c, &cc);
        }
    }
    if (m_curseurLigne >= 0 && m_curseurLigne < LINES && m_curseurColonne < COLS) {
        move(m_curseurLigne, m_curseurColonne);
        curs_set(1);
    } else {
        curs_set(0);
    }
    refresh();
}

// Called from lire, not from the signal handler. resizeterm updates LINES and COLS, which the grid
// then takes; clear makes the next refresh repaint everything. If the size cannot be read, the
// former one stays.
void TerminalNcurses::suivreTaille() {
    struct winsize ws;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
    m_grille.redimensionner(LINES, COLS);
    clear();
}

EvenementTerminal TerminalNcurses::lire(int delaiMs) {
    long debut = maintenantMs();
    for (;;) {
        // Keys already decoded go out before a quit signal or a resize is reported, one for each
        // call.
        if (auto t = m_decodeur.suivante())
            return {EvenementTerminal::TOUCHE, *t};
        if (SignauxTerminal::signalQuitter() != 0)
            return {EvenementTerminal::QUITTER, {}};
        if (SignauxTerminal::prendreRedimension()) {
            suivreTaille();
            return {EvenementTerminal::REDIMENSION, {}};
        }
        long ecoule = maintenantMs() - debut;
        // The shorter wait wins: with delaiMs 1000, 400 ms elapsed and 50 ms left to the decoder,
        // poll waits 50, not 600. -1 waits without limit.
        int attente = -1;
        if (delaiMs >= 0)
            attente = static_cast<int>(std::max(0L, delaiMs - ecoule));
        int echap = m_decodeur.delaiRestant();
        if (echap >= 0 && (attente < 0 || echap < attente))
            attente = echap;
        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0},
                                {SignauxTerminal::descripteurReveil(), POLLIN, 0}};
        long avant = maintenantMs();
        int r = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, attente);
        int passe = static_cast<int>(maintenantMs() - avant);
        // An interrupted poll goes round the loop, where the signal's flags are looked at.
        if (r < 0 && errno != EINTR)
            return {EvenementTerminal::FIN_ENTREE, {}};
        // The pipe is emptied before the flags are read on the next pass, so a signal arriving in
        // between is not lost; left full, it would make every poll return at once.
        if (r > 0 && (fds[1].revents & POLLIN))
            SignauxTerminal::viderReveil();
        if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char tampon[256];
            ssize_t n = ::read(STDIN_FILENO, tampon, sizeof tampon);
            if (n > 0) {
                m_decodeur.recevoir(std::string_view(tampon, static_cast<std::size_t>(n)));
                continue;
            }
            // At the end of the input the decoder may still yield a key. FIN_ENTREE waits until it
            // has none; an interrupted read is simply tried again.
            if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                m_decodeur.terminer();
                if (auto t = m_decodeur.suivante())
                    return {EvenementTerminal::TOUCHE, *t};
                return {EvenementTerminal::FIN_ENTREE, {}};
            }
        }
        if (r == 0)
            m_decodeur.tempsEcoule(passe);
        // A poll that ended on the decoder's shorter wait is not yet the caller's timeout, hence
        // the check on the whole time since debut.
        if (r == 0 && m_decodeur.vide() && delaiMs >= 0 && maintenantMs() - debut >= delaiMs)
            return {EvenementTerminal::RIEN, {}};
    }
}
