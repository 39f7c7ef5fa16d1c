// helvo compare on the sample logs and their previous reads: the outputs and the exit codes.
#include "LancerHelvo.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test runs the helvo program as a separate process through lancerProgramme and judges it by
// its exit code, its two output streams and, for the screens, the text files it writes. The
// fixture makes a folder named after the running test and passes it to lancerProgramme as both of
// its folder arguments, so relative paths such as absent.bin resolve there. comparer builds the
// command line of the compare command; the last test calls lancerProgramme directly because it
// drives the screens with its own settings file.
class CommandeCompare : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dossier = fs::path(::testing::TempDir()) / (std::string("helvo_compare_") + info->name());
        // Leftovers of an interrupted run would survive into this one. Removing a folder that does
        // not exist is not an error.
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier);
    }
    void TearDown() override { fs::remove_all(m_dossier); }

    // helvo compare with the settings of a sample, in English.
    ResultatProgramme comparer(const std::string& ini, std::vector<std::string> args) {
        // The command name comes first and the test's own arguments last. English is forced
        // because the tests look for English sentences.
        std::vector<std::string> tout{"compare", "--config",
                                      std::string(HELVO_BINARY_DIR "/") + ini, "--lang", "en"};
        tout.insert(tout.end(), args.begin(), args.end());
        // HELVO_CONFIG is passed without a value, so that the settings come from --config and not
        // from the shell that runs the tests.
        return lancerProgramme(HELVO_BIN, m_dossier, std::move(tout), m_dossier,
                               {{"HELVO_CONFIG", std::nullopt}});
    }

    // The path is absolute because the program runs in m_dossier, where a relative sample path
    // would not be found.
    static std::string echantillon(const std::string& nom) {
        return std::string(HELVO_DATA_DIR "/samples/") + nom;
    }

    fs::path m_dossier;
};

// The previous read is given first, the current one second. The classic counts add up to 1 + 2 + 8
// + 16 + 3 + 8 = 38 lines, the number that the CSV and screen tests also expect.
TEST_F(CommandeCompare, LeJsonTientLesDeuxEnTetesEtUneLigneParDefaut) {
    struct Attendu {
        const char* ini;
        const char* precedent;
        const char* courant;
        unsigned long kmPrecedent;
        unsigned long kmCourant;
        // A class without lines must be left out, not written as 0: the counting below creates a
        // key only when it meets the class. That is why the FullCAN case has no "inchange".
        std::map<std::string, int> classes;
    };
    const Attendu cas[] = {
        {"helvo.ini",
         "classique-precedent.bin",
         "classique.bin",
         100000,
         140255,
         {{"nouveau", 1},
          {"efface", 2},
          {"reapparu", 8},
          {"toujoursActif", 16},
          {"resolu", 3},
          {"inchange", 8}}},
        {"helvo-fullcan.ini",
         "fullcan-precedent.bin",
         "fullcan.bin",
         47000,
         55230,
         {{"nouveau", 8}, {"efface", 1}, {"reapparu", 2}, {"toujoursActif", 5}, {"resolu", 1}}},
    };
    for (const Attendu& c : cas) {
        SCOPED_TRACE(c.courant);
        ResultatProgramme r =
            comparer(c.ini, {"--json", echantillon(c.precedent), echantillon(c.courant)});
        // The output is parsed only after a successful run, since parse throws on text that is not
        // JSON.
        ASSERT_EQ(r.code, 0) << r.erreurs;
        const nlohmann::json j = nlohmann::json::parse(r.sortie);
        EXPECT_EQ(j["precedent"]["kmTotal"], c.kmPrecedent);
        EXPECT_EQ(j["courant"]["kmTotal"], c.kmCourant);
        EXPECT_EQ(j["compteurRecule"], false);
        std::map<std::string, int> classes;
        // Starting from the first class makes the first line pass the order check whatever its
        // class.
        std::string derniere = "nouveau";
        // The order check compares positions in this list. A class that is not in it gives end(),
        // which passes that comparison, but the comparison of the counts then fails on the extra
        // key.
        const std::vector<std::string> ordre{"nouveau",       "efface", "reapparu",
                                             "toujoursActif", "resolu", "inchange"};
        for (const auto& l : j["lignes"]) {
            const std::string classe = l["classe"];
            ++classes[classe];
            // Grouped by class, in the order of the classes.
            EXPECT_LE(std::find(ordre.begin(), ordre.end(), derniere),
                      std::find(ordre.begin(), ordre.end(), classe));
            derniere = classe;
        }
        EXPECT_EQ(classes, c.classes);
    }
}

// Swapping the two samples makes the mileage fall from 140255 to 100000 km. This is a warning
// above the table and not a failure, so the exit code stays 0.
TEST_F(CommandeCompare, LeTableauDitQuandLeCompteurRecule) {
    ResultatProgramme r = comparer(
        "helvo.ini", {echantillon("classique.bin"), echantillon("classique-precedent.bin")});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_NE(r.sortie.find("The current read's total mileage (100000 km) is below the previous "
                            "read's (140255 km)"),
              std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("Class "), std::string::npos);

    // The same two reads in the right order must not bring the warning.
    r = comparer("helvo.ini",
                 {echantillon("classique-precedent.bin"), echantillon("classique.bin")});
    EXPECT_EQ(r.sortie.find("is below"), std::string::npos);
}

TEST_F(CommandeCompare, LeCsvAUneLigneDEnTetePuisUneParDefaut) {
    ResultatProgramme r = comparer("helvo.ini", {"--csv", echantillon("classique-precedent.bin"),
                                                 echantillon("classique.bin")});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    std::vector<std::string> lignes;
    std::istringstream flux(r.sortie);
    // getline yields no extra empty line after the final newline, so the size counts real lines
    // only.
    for (std::string l; std::getline(flux, l);)
        lignes.push_back(l);
    // One header line and the 38 lines of the JSON test.
    ASSERT_EQ(lignes.size(), 39u);
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    EXPECT_EQ(lignes[0].rfind("classe,classeTexte,code,", 0), 0u) << lignes[0];
    // The class is written twice, as the fixed key "nouveau" and as the word in the chosen
    // language, "New".
    EXPECT_EQ(lignes[1].rfind("nouveau,New,31/7,", 0), 0u) << lignes[1];
}

// 1 stands for a read that cannot be read, 2 for wrong arguments, 3 for settings that cannot be
// used. The message for code 1 tells which of the two reads failed.
TEST_F(CommandeCompare, LesCodesDeSortie) {
    ResultatProgramme r =
        comparer("helvo.ini", {echantillon("classique-precedent.bin"), "absent.bin"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("current read absent.bin cannot be read"), std::string::npos)
        << r.erreurs;
    EXPECT_TRUE(r.sortie.empty());
    r = comparer("helvo.ini", {"absent.bin", echantillon("classique.bin")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("previous read absent.bin"), std::string::npos) << r.erreurs;

    EXPECT_EQ(comparer("helvo.ini", {echantillon("classique.bin")}).code, 2);
    // Neither a nor b exists, yet the code is 2 and not 1: contradictory options win over
    // unreadable reads. In the same way the missing settings file below gives 3 before a and b
    // matter.
    EXPECT_EQ(comparer("helvo.ini", {"--json", "--csv", "a", "b"}).code, 2);
    EXPECT_EQ(lancerProgramme(HELVO_BIN, m_dossier, {"compare", "--config", "absent.ini", "a", "b"},
                              m_dossier)
                  .code,
              3);
}

// The screens take the previous read from the settings as from --previous; a path that is a
// folder is refused before any screen.
TEST_F(CommandeCompare, LaLecturePrecedenteDesReglages) {
    // The stream is a temporary, destroyed at the end of the statement, so the file is complete
    // and closed before the program starts.
    std::ofstream(m_dossier / "helvo.ini")
        << "[Journal]\nFichier = " << echantillon("classique.bin")
        << "\nPrecedent = " << echantillon("classique-precedent.bin") << "\n[Bases]\nDefauts = "
        << HELVO_DATA_DIR "/helvo.db\nFullCan = " << HELVO_DATA_DIR "/helvo.db\nThesau = "
        << HELVO_DATA_DIR "/helvo.db\nTable = JDD_DEFAUTS\n";
    // No read is named on the command line: both come from the settings. 001.txt shows the menu
    // before any key, and the three keys lead to 004.txt, the list.
    ResultatProgramme r = lancerProgramme(
        HELVO_BIN, m_dossier,
        {"--config", "helvo.ini", "--lang", "en", "--keys", "Down,Down,Enter", "--screens", "e"},
        m_dossier, {{"HELVO_CONFIG", std::nullopt}});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_NE(
        lireTout(m_dossier / "e/001.txt").find("3. Changes since the previous read (100000 km)"),
        std::string::npos);
    const std::string liste = lireTout(m_dossier / "e/004.txt");
    EXPECT_NE(liste.find("> New            31/7"), std::string::npos) << liste;
    EXPECT_NE(liste.find("Line 1 / 38"), std::string::npos) << liste;

    // Reads in the wrong order: the list says so above its columns.
    r = lancerProgramme(HELVO_BIN, m_dossier,
                        {"--config", "helvo.ini", "--lang", "en", "--previous",
                         echantillon("classique.bin"), "--keys", "Down,Down,Enter", "--screens",
                         "recule", echantillon("classique-precedent.bin")},
                        m_dossier, {{"HELVO_CONFIG", std::nullopt}});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // The command line names the two reads the other way round from the settings. The warning
    // appears only if both --previous and the path given last win over the settings.
    const std::string recule = lireTout(m_dossier / "recule/004.txt");
    EXPECT_NE(recule.find(" The current read's total mileage (100000 km) is below the previous"),
              std::string::npos)
        << recule;

    // The folder really exists, so the refusal is about its kind and not about a missing path. The
    // message names --previous, where the path came from.
    fs::create_directories(m_dossier / "dossier");
    r = lancerProgramme(HELVO_BIN, m_dossier,
                        {"--config", "helvo.ini", "--previous", "dossier", "--keys", "F7"},
                        m_dossier, {{"HELVO_CONFIG", std::nullopt}});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.erreurs.find("previous read dossier (--previous) is a directory"),
              std::string::npos)
        << r.erreurs;
}

} // namespace
