// The ncurses backend on a real terminal, in tmux: function keys and their Esc+digit
// alternates reach the window, and the terminal is restored after a normal exit and after
// SIGTERM.
#include "LireTout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// True only when the shell ran and ended with status 0.
bool commande(const std::string& c) {
    return std::system(c.c_str()) == 0;
}

// Collects standard output until the command closes it. The exit status is dropped, and a pipe
// that cannot be opened gives an empty text.
std::string sortieCommande(const std::string& c) {
    std::string resultat;
    if (FILE* f = ::popen(c.c_str(), "r")) {
        char tampon[4096];
        std::size_t n;
        while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
            resultat.append(tampon, n);
        ::pclose(f);
    }
    return resultat;
}

// Waits until the file holds the text.
bool attendre(const fs::path& p, const std::string& texte, int secondes = 15) {
    // The text comes from another process, so the file is read again every 50 ms. The steady clock
    // keeps the limit in place if the system time is changed.
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    while (std::chrono::steady_clock::now() < limite) {
        if (lireTout(p).find(texte) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::size_t compter(const std::string& texte, const std::string& motif) {
    std::size_t n = 0;
    // The search resumes one character after the start of a match, so overlapping matches count
    // too: "aa" is found twice in "aaa".
    for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
        ++n;
    return n;
}

// Runs the program in a tmux pane of 100 columns by 30 rows. Keys go in through touches; results
// come back by two ways, the file where the program writes what it received and the text of the
// pane read by ecran. The tests are skipped where tmux is missing.
class TerminalReel : public ::testing::Test {
protected:
    void SetUp() override {
        if (!commande("command -v tmux >/dev/null 2>&1"))
            GTEST_SKIP() << "tmux is not installed";
        // A server and a folder of its own for each test: a server just killed by the test
        // before (a repeated run) may still be going away under the same name.
        static int numero = 0;
        const std::string nom = std::to_string(::getpid()) + "-" + std::to_string(++numero);
        m_dossier = fs::temp_directory_path() / ("helvo-tmux-" + nom);
        fs::create_directories(m_dossier);
        m_tmux = "tmux -L helvo-essai-" + nom + " -f /dev/null";
        // The pane runs a shell rather than the program, so it outlives the program and can still
        // run stty. The empty configuration keeps the user's own tmux settings out.
        ASSERT_TRUE(commande(m_tmux + " new-session -d -s essai -x 100 -y 30 sh"));
        commande(m_tmux + " set-option -g escape-time 0 >/dev/null 2>&1");
    }
    void TearDown() override {
        // TearDown also runs after a skip. The command is then still empty and there is no server
        // to stop.
        if (!m_tmux.empty())
            commande(m_tmux + " kill-server >/dev/null 2>&1");
        std::error_code ec;
        fs::remove_all(m_dossier, ec);
    }
    // The text goes into a shell command as it is: "F3 Down Down" sends three keys, while a quoted
    // part is typed as one text. A failed ASSERT here leaves this helper only, not the test that
    // called it.
    void touches(const std::string& t) {
        ASSERT_TRUE(commande(m_tmux + " send-keys -t essai " + t));
    }
    std::string ecran() { return sortieCommande(m_tmux + " capture-pane -p -t essai"); }
    // Runs the program in the pane, then stty, whose output tells whether the terminal is back
    // in its normal mode.
    void lancer(const fs::path& sortie, const fs::path& stty) {
        // The single quotes make the whole line one argument, and Enter outside them runs it. The
        // semicolons let stty run however the program ended, by a signal included.
        touches("'" + std::string(ESSAI_TERMINAL) + " " + sortie.string() + "; stty -a > " +
                stty.string() + "; echo FINI' Enter");
        // The program writes this word once its window is created. Keys sent earlier could arrive
        // before it reads them.
        ASSERT_TRUE(attendre(sortie, "pret")) << lireTout(sortie) << ecran();
    }
    static void verifierRestaure(const fs::path& stty) {
        // This text is also part of "-icanon", so the wait ends in either mode and the checks
        // below decide. stty puts a minus before a setting that is off; the blanks around echo
        // keep echoe, echok and echonl from matching.
        ASSERT_TRUE(attendre(stty, "icanon"));
        std::string s = lireTout(stty);
        EXPECT_EQ(s.find("-icanon"), std::string::npos) << s;
        EXPECT_EQ(s.find("-echo "), std::string::npos) << s;
        EXPECT_NE(s.find(" echo "), std::string::npos) << s;
    }

    fs::path m_dossier;
    std::string m_tmux;
};

TEST_F(TerminalReel, LesTouchesFEtLeursEquivalentsEchapChiffreArriventALaFenetre) {
    fs::path sortie = m_dossier / "touches.txt";
    fs::path stty = m_dossier / "stty.txt";
    lancer(sortie, stty);
    EXPECT_NE(ecran().find("Journal des défauts"), std::string::npos) << ecran();

    touches("F1");
    // The numbers are Windows virtual key codes: 112 is F1, 114 is F3, 117 is F6 and 120 is F9.
    ASSERT_TRUE(attendre(sortie, "touche 112"));
    touches("Escape 1");
    // One line is already there from F1 itself, so the wait asks for two in a row.
    ASSERT_TRUE(attendre(sortie, "touche 112\ntouche 112")) << lireTout(sortie);
    touches("F6");
    ASSERT_TRUE(attendre(sortie, "touche 117"));
    touches("Escape 6");
    ASSERT_TRUE(attendre(sortie, "touche 117\ntouche 117")) << lireTout(sortie);
    touches("Escape 9");
    ASSERT_TRUE(attendre(sortie, "touche 120")) << lireTout(sortie);
    // A key the window does not offer is not reported.
    touches("F3 Down Down");
    // Keys are handled in order, so once F7 has ended the program F3 has been dealt with, and its
    // absence from the file is conclusive.
    touches("F7");
    ASSERT_TRUE(attendre(sortie, "fin")) << lireTout(sortie);
    std::string lu = lireTout(sortie);
    EXPECT_EQ(compter(lu, "touche 112"), 2u) << lu;
    EXPECT_EQ(compter(lu, "touche 117"), 2u) << lu;
    EXPECT_EQ(lu.find("touche 114"), std::string::npos) << lu;

    verifierRestaure(stty);
    ASSERT_TRUE(attendre(stty, "icanon"));
    // Back on the shell's screen, with what was written to standard error shown after.
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string pane;
    while (std::chrono::steady_clock::now() < limite) {
        pane = ecran();
        if (pane.find("FINI") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(pane.find("FINI"), std::string::npos) << pane;
    EXPECT_NE(pane.find("avertissement pendant l'affichage"), std::string::npos) << pane;
    // The title of the list must have left the pane along with the window.
    EXPECT_EQ(pane.find("Journal des défauts"), std::string::npos) << pane;
}

TEST_F(TerminalReel, LEcranSuitLaTailleDuTerminal) {
    fs::path sortie = m_dossier / "taille.txt";
    fs::path stty = m_dossier / "stty-taille.txt";
    lancer(sortie, stty);
    auto attendreEcran = [this](const std::string& texte) {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string pane;
        while (std::chrono::steady_clock::now() < limite) {
            pane = ecran();
            if (pane.find(texte) != std::string::npos)
                return pane;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
        // recorded and the last pane read is returned.
        ADD_FAILURE() << texte << " never showed:\n" << pane;
        return pane;
    };
    ASSERT_TRUE(commande(m_tmux + " resize-window -t essai -x 40 -y 10"));
    attendreEcran("Terminal trop petit : 40 colonnes");
    // Keys are ignored while the screen cannot show.
    touches("F1");
    ASSERT_TRUE(commande(m_tmux + " resize-window -t essai -x 70 -y 20"));
    std::string pane = attendreEcran("F1 Filtres");
    EXPECT_EQ(pane.find("trop petit"), std::string::npos) << pane;
    touches("F6");
    // F6 is sent after F1, so its line marks the point where F1 would already have been written.
    // F1 was therefore dropped, not held until the screen grew back.
    ASSERT_TRUE(attendre(sortie, "touche 117"));
    EXPECT_EQ(lireTout(sortie).find("touche 112"), std::string::npos) << lireTout(sortie);
    touches("F7");
    ASSERT_TRUE(attendre(sortie, "fin"));
    verifierRestaure(stty);
}

// One way of ending the program. The name also serves for the files and for the test, and
// finNormale tells whether the program is expected to reach its last line.
struct SignalDeFin {
    const char* nom;
    int signal;       // sent with kill(), 0: keys instead
    const char* cles; // tmux keys when signal is 0
    bool finNormale;
};

class TerminalReelSignal : public TerminalReel,
                           public ::testing::WithParamInterface<SignalDeFin> {};

TEST_P(TerminalReelSignal, LeSignalRestaureLeTerminal) {
    const SignalDeFin& s = GetParam();
    fs::path sortie = m_dossier / (std::string(s.nom) + ".txt");
    fs::path stty = m_dossier / (std::string(s.nom) + "-stty.txt");
    lancer(sortie, stty);
    std::string lu = lireTout(sortie);
    // The line is "pret " and the process number: with "pret 1234", the 5 skips the word and its
    // blank, and stol stops at the line end. The signal thus goes to the program and not to the
    // shell of the pane.
    pid_t pid = static_cast<pid_t>(std::stol(lu.substr(lu.find("pret ") + 5)));
    if (s.signal != 0)
        ASSERT_EQ(::kill(pid, s.signal), 0);
    else
        touches(s.cles);
    if (s.finNormale) {
        // A quit ends GetMessageA: the program leaves by its normal path.
        ASSERT_TRUE(attendre(sortie, "fin")) << lireTout(sortie);
    }
    verifierRestaure(stty);
    // Ctrl-C must end the program without being reported as a key of the window.
    EXPECT_EQ(lireTout(sortie).find("touche"), std::string::npos) << lireTout(sortie);
}

INSTANTIATE_TEST_SUITE_P(Signaux, TerminalReelSignal,
                         ::testing::Values(SignalDeFin{"sigterm", SIGTERM, "", true},
                                           SignalDeFin{"sighup", SIGHUP, "", true},
                                           SignalDeFin{"ctrlc", 0, "C-c", true},
                                           SignalDeFin{"sigsegv", SIGSEGV, "", false},
                                           SignalDeFin{"sigabrt", SIGABRT, "", false}),
                         [](const ::testing::TestParamInfo<SignalDeFin>& i) {
                             // Becomes the end of the test's name, so it must be unique and made
                             // of letters, digits or underscores.
                             return std::string(i.param.nom);
                         });

} // namespace
