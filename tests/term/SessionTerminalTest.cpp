/*
 * Drives the terminal session from keys prepared in advance, so no real terminal is needed. A test
 * starts the session from a script or from byte strings, draws on its terminal, then calls lire,
 * which hands back one event at a time. In a script session that call also records the screen as
 * it stood, which is why the drawing comes before it. The session is a single object shared by the
 * whole process, so the fixture stops it after each test.
 */
#include "LireTout.h"

#include <term/SessionTerminal.h>
#include <term/TerminalMemoire.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SessionTerminalTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, so the next test does not find a session
    // still active.
    void TearDown() override { SessionTerminal::instance().arreter(); }
};

TEST_F(SessionTerminalTest, ChaqueAttenteEcritLEcranDansLeDossier) {
    fs::path dossier =
        fs::temp_directory_path() / ("helvo-ecrans-" + std::to_string(::getpid())) / "sous";
    SessionTerminal& s = SessionTerminal::instance();
    std::string erreur;
    // Three names but two keys: Esc followed by 7 is read as F7. With the end of the input that
    // makes three waits, hence the files 001 to 003. The screen has 5 rows of 20 columns.
    ASSERT_TRUE(s.demarrerScript("Down,Esc,7", dossier.string(), erreur, 5, 20)) << erreur;
    s.terminal().ecrire(0, 0, "premier écran");
    EXPECT_EQ(s.lire(-1).touche.code, ToucheTerminal::BAS);
    s.terminal().effacer();
    s.terminal().ecrire(1, 2, "second");
    EXPECT_EQ(s.lire(-1).touche, ToucheTerminal::fonction(7));
    EXPECT_EQ(s.lire(-1).type, EvenementTerminal::FIN_ENTREE);
    EXPECT_TRUE(s.finie());
    // Once ended, the input stays ended and nothing more is recorded.
    EXPECT_EQ(s.lire(-1).type, EvenementTerminal::FIN_ENTREE);
    // One line per row, without the blanks at its end: the text and four empty rows give five line
    // ends.
    EXPECT_EQ(lireTout(dossier / "001.txt"), "premier écran\n\n\n\n\n");
    EXPECT_EQ(lireTout(dossier / "002.txt"), "\n  second\n\n\n\n");
    EXPECT_TRUE(fs::exists(dossier / "003.txt"));
    EXPECT_FALSE(fs::exists(dossier / "004.txt"));
    EXPECT_EQ(s.ecrans().size(), 3u);
    fs::remove_all(dossier.parent_path());
}

TEST_F(SessionTerminalTest, SansGarderLesEcransIlsNeVontQueDansLeDossierDesQuIlsSontMontres) {
    fs::path dossier = fs::temp_directory_path() / ("helvo-ecrans-" + std::to_string(::getpid()));
    SessionTerminal& s = SessionTerminal::instance();
    std::string erreur;
    // The last argument turns off the copies kept in memory. The first file is read between the
    // two waits, so it must be complete when lire returns.
    ASSERT_TRUE(s.demarrerScript("Down,Down", dossier.string(), erreur, 3, 10, false)) << erreur;
    s.terminal().ecrire(0, 0, "un");
    s.lire(-1);
    EXPECT_EQ(lireTout(dossier / "001.txt"), "un\n\n\n");
    s.lire(-1);
    EXPECT_TRUE(fs::exists(dossier / "002.txt"));
    EXPECT_TRUE(s.ecrans().empty());
    fs::remove_all(dossier);
}

TEST_F(SessionTerminalTest, UnScriptFautifEstRefuseSansDemarrer) {
    SessionTerminal& s = SessionTerminal::instance();
    std::string erreur;
    EXPECT_FALSE(s.demarrerScript("Down,Tab", "", erreur));
    EXPECT_NE(erreur.find("'Tab'"), std::string::npos);
    EXPECT_FALSE(s.active());
}

TEST_F(SessionTerminalTest, SansSessionLEntreeEstFinieDEmblee) {
    SessionTerminal& s = SessionTerminal::instance();
    EXPECT_FALSE(s.active());
    EXPECT_EQ(s.lire(-1).type, EvenementTerminal::FIN_ENTREE);
}

TEST_F(SessionTerminalTest, UnRedimensionnementEstSignaleAvantLesTouches) {
    SessionTerminal& s = SessionTerminal::instance();
    s.demarrerMemoire({"\r"}, 24, 80);
    // The Enter key was supplied before the size changed, yet the resize is reported first and the
    // key is still there for the next call.
    s.memoire()->redimensionner(30, 100);
    EXPECT_EQ(s.lire(-1).type, EvenementTerminal::REDIMENSION);
    EXPECT_EQ(s.terminal().colonnes(), 100);
    EXPECT_EQ(s.lire(-1).touche.code, ToucheTerminal::ENTREE);
}

TEST_F(SessionTerminalTest, UnDemandeDeFinArreteLEntree) {
    SessionTerminal& s = SessionTerminal::instance();
    s.demarrerMemoire({"\r", "\r"});
    // Both keys are still unread: the request to end goes ahead of them, with its own event type
    // rather than the end of the input.
    s.terminer();
    EXPECT_EQ(s.lire(-1).type, EvenementTerminal::QUITTER);
}

} // namespace
