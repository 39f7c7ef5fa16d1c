/*
 * Checks how a text of key names becomes the byte strings of those keys, one string per key. Each
 * test hands ScriptTouches::lire a text, a vector for the keys and a string for the error, and
 * looks at the returned boolean before the other two. Names stand in the text itself or in a file
 * given after @, and such a file may name a further one.
 */
#include <term/ScriptTouches.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(ScriptTouches, ChaqueNomDonneLesOctetsDeSaTouche) {
    std::vector<std::string> octets;
    std::string erreur;
    ASSERT_TRUE(ScriptTouches::lire("F1,F3,F4,F6,F7,F9,Enter,Up,Down,PgUp,PgDn,Home,End,Left,"
                                    "Right,Backspace,Esc,0,9",
                                    octets, erreur))
        << erreur;
    // Same order as the names above. F1, F3 and F4 are ESC O and a letter, while F6, F7 and F9 are
    // ESC [, a number and a tilde.
    std::vector<std::string> attendus = {"\x1bOP",   "\x1bOR", "\x1bOS", "\x1b[17~", "\x1b[18~",
                                         "\x1b[20~", "\r",     "\x1b[A", "\x1b[B",   "\x1b[5~",
                                         "\x1b[6~",  "\x1b[H", "\x1b[F", "\x1b[D",   "\x1b[C",
                                         "\x7f",     "\x1b",   "0",      "9"};
    EXPECT_EQ(octets, attendus);
}

TEST(ScriptTouches, LaCasseEtLesBlancsNeComptentPas) {
    std::vector<std::string> octets;
    std::string erreur;
    ASSERT_TRUE(ScriptTouches::lire(" down , ENTER,f7 ", octets, erreur)) << erreur;
    EXPECT_EQ(octets, (std::vector<std::string>{"\x1b[B", "\r", "\x1b[18~"}));
}

TEST(ScriptTouches, UnNomInconnuEstUneErreurQuiLeNomme) {
    // The starting value tells an untouched vector from an emptied one: Down is valid and comes
    // first, yet a refused script adds nothing.
    std::vector<std::string> octets{"avant"};
    std::string erreur;
    EXPECT_FALSE(ScriptTouches::lire("Down,F11,Enter", octets, erreur));
    EXPECT_NE(erreur.find("'F11'"), std::string::npos) << erreur;
    EXPECT_EQ(octets, std::vector<std::string>{"avant"});
    // A digit is a key by itself, but 12 is not split into 1 then 2.
    EXPECT_FALSE(ScriptTouches::lire("Down,12", octets, erreur));
    EXPECT_NE(erreur.find("'12'"), std::string::npos) << erreur;
}

TEST(ScriptTouches, UnFichierDonneSesTouchesEtPeutEnNommerUnAutre) {
    fs::path dossier = fs::temp_directory_path() / ("helvo-script-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    fs::path autre = dossier / "autre.keys";
    std::ofstream(autre) << "F9\n";
    fs::path principal = dossier / "session.keys";
    // Up comes from the text, the next four keys from this file and F9 from the file it names.
    // Blanks, commas and line ends all separate keys, and # drops the rest of its line.
    std::ofstream(principal) << "# menu\nDown Enter\n  Esc,7 # fin\n@" << autre.string() << "\n";
    std::vector<std::string> octets;
    std::string erreur;
    ASSERT_TRUE(ScriptTouches::lire("Up,@" + principal.string(), octets, erreur)) << erreur;
    EXPECT_EQ(octets,
              (std::vector<std::string>{"\x1b[A", "\x1b[B", "\r", "\x1b", "7", "\x1b[20~"}));
    EXPECT_FALSE(ScriptTouches::lire("@" + (dossier / "absent").string(), octets, erreur));
    EXPECT_NE(erreur.find("absent"), std::string::npos);
    // A file that names itself stops at the limit instead of looping.
    fs::path boucle = dossier / "boucle.keys";
    std::ofstream(boucle) << "@" << boucle.string() << "\n";
    EXPECT_FALSE(ScriptTouches::lire("@" + boucle.string(), octets, erreur));
    fs::remove_all(dossier);
}

} // namespace
