// What runs of the helvo program leave in the trace folder, and how a trace that cannot be
// written is told: one line on standard error once the screens are closed, and exit code 4.
#include "LancerHelvo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program runs in travail and gets etat as its XDG_STATE_HOME, so the time-stamped traces land
// inside the test's folder and not in the state folder of the user. Arguments and environment are
// built apart from lancer() because some tests call lancerProgramme directly, with one of these
// pieces changed.
class TracesDesLancements : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dossier = fs::path(::testing::TempDir()) /
                    (std::string("helvo_traces_") + info->name() + std::to_string(::getpid()));
        fs::remove_all(m_dossier);
        // Only travail is made here. The state folder is left for the program to create, which the
        // first run of a test therefore exercises too.
        fs::create_directories(travail());
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", travail() / "helvo.db");
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "samples/classique.bin",
                      travail() / "classique.bin");
        // With nothing under [Fichiers], no trace is named and the time-stamped ones are used.
        ecrireReglages("");
    }
    void TearDown() override { fs::remove_all(m_dossier); }

    fs::path travail() const { return m_dossier / "travail"; }
    fs::path etat() const { return m_dossier / "etat"; }
    // Where the time-stamped traces go.
    fs::path traces() const { return etat() / "helvo"; }

    // Rewrites the whole file, so a line given by an earlier call does not remain.
    void ecrireReglages(const std::string& fichiers) {
        std::ofstream(travail() / "helvo.ini")
            << "[Journal]\nFichier = classique.bin\n"
            << "[Bases]\nDefauts = helvo.db\nFullCan = helvo.db\nThesau = helvo.db\n"
            << "Table = JDD_DEFAUTS\n"
            << "[Fichiers]\n"
            << fichiers << "\n";
    }

    std::vector<std::string> arguments(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--config", "helvo.ini", "--keys", "Enter,F7"});
        return args;
    }
    // The work folder holds no phrases here, so the data folder is passed through the environment.
    std::vector<std::pair<std::string, std::optional<std::string>>> environnement() const {
        return {{"HELVO_CONFIG", std::nullopt},
                {"HELVO_DATA_DIR", HELVO_DATA_DIR},
                {"XDG_STATE_HOME", etat().string()}};
    }

    // Runs helvo in the work folder on the classic sample: the list, then F7.
    ResultatProgramme lancer(std::vector<std::string> args = {}, const std::string& sorties = "") {
        // Runs that overlap need different output folders, or they would share one stderr.txt.
        fs::path s = sorties.empty() ? m_dossier : m_dossier / sorties;
        fs::create_directories(s);
        return lancerProgramme(HELVO_BIN, travail(), arguments(std::move(args)), s,
                               environnement());
    }

    // Counting also checks: each name must match in full, with groups of 8, 6 and 3 digits, and
    // each file must be valid JSON. A temporary or half-written file left in the folder fails the
    // test that counts.
    std::set<std::string> tracesHorodatees() const {
        std::set<std::string> n;
        // No folder yet means no trace; iterating over a missing folder would throw.
        if (!fs::exists(traces()))
            return n;
        static const std::regex nom(R"(trace-\d{8}-\d{6}-\d{3}\.json)");
        for (const auto& e : fs::directory_iterator(traces())) {
            const std::string f = e.path().filename().string();
            EXPECT_TRUE(std::regex_match(f, nom)) << f;
            EXPECT_TRUE(nlohmann::json::accept(lireTout(e.path()))) << f;
            n.insert(f);
        }
        return n;
    }

    fs::path m_dossier;
};

TEST_F(TracesDesLancements, EveryRunKeepsItsTrace) {
    // One after the other, most of them within the same second.
    for (int i = 0; i < 5; ++i) {
        ResultatProgramme r = lancer();
        ASSERT_EQ(r.code, 0) << r.erreurs;
        EXPECT_EQ(r.erreurs, "");
    }
    // Two runs that picked the same name would leave fewer than five files.
    EXPECT_EQ(tracesHorodatees().size(), 5u);

    // Two started together, classic and FullCAN.
    fs::remove_all(traces());
    fs::copy_file(fs::path(HELVO_DATA_DIR) / "samples/fullcan.bin", travail() / "fullcan.bin");
    ResultatProgramme resultats[2];
    std::vector<pid_t> enfants;
    for (int i = 0; i < 2; ++i) {
        pid_t pid = ::fork();
        // The child leaves through _exit, so it never returns into the test framework nor runs
        // TearDown, which would delete the folder under the other run.
        if (pid == 0) {
            std::vector<std::string> args;
            if (i == 1)
                args = {"--fullcan", "--vehicle", "BERLINE_2010", "fullcan.bin"};
            fs::create_directories(m_dossier / std::to_string(i));
            ResultatProgramme r = lancerProgramme(HELVO_BIN, travail(), arguments(args),
                                                  m_dossier / std::to_string(i), environnement());
            ::_exit(r.code);
        }
        enfants.push_back(pid);
    }
    // Waiting in a second loop lets both children be started before the first is awaited.
    for (std::size_t i = 0; i < enfants.size(); ++i) {
        int statut = 0;
        ::waitpid(enfants[i], &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0)
            << lireTout(m_dossier / std::to_string(i) / "stderr.txt");
    }
    const std::set<std::string> deux = tracesHorodatees();
    ASSERT_EQ(deux.size(), 2u);
    std::set<std::string> fullcan;
    for (const std::string& n : deux)
        fullcan.insert(
            nlohmann::json::parse(lireTout(traces() / n))["journal"]["parametres"]["FullCan"]);
    // One value from each run: neither trace has replaced the other.
    EXPECT_EQ(fullcan, (std::set<std::string>{"OUI", "NON"}));
}

TEST_F(TracesDesLancements, ANamedTraceIsReplacedAndNeverCountedAmongTheKeptOnes) {
    ecrireReglages("TracesGardees = 2");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(lancer().code, 0);
    // Three runs with a limit of two: the third must remove one trace.
    EXPECT_EQ(tracesHorodatees().size(), 2u) << "the newest two are kept";

    // This text is not JSON, so the check below passes only if the file was really replaced.
    std::ofstream(travail() / "mienne.json") << "old";
    for (int i = 0; i < 2; ++i) {
        ResultatProgramme r = lancer({"--trace", "mienne.json"});
        ASSERT_EQ(r.code, 0) << r.erreurs;
    }
    EXPECT_TRUE(nlohmann::json::accept(lireTout(travail() / "mienne.json")));
    EXPECT_EQ(tracesHorodatees().size(), 2u);

    ecrireReglages("TracesGardees = 0");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(lancer().code, 0);
    // The two already there plus two new ones. Were 0 taken as a limit, none would be left.
    EXPECT_EQ(tracesHorodatees().size(), 4u) << "0 keeps them all";
}

TEST_F(TracesDesLancements, ATraceThatCannotBeWrittenIsToldAndExitsWith4) {
    // A path that goes through a regular file fails with "Not a directory" whatever the user's
    // rights, so the cases hold for root as well.
    std::ofstream(travail() / "un-fichier") << "x";
    struct Cas {
        std::vector<std::string> options;
        std::string fichiers; // the [Fichiers] lines
        std::string ligne;    // standard error, whole
    };
    const std::string etatFichier = (m_dossier / "etat-fichier").string();
    const Cas cas[] = {
        {{"--trace", "un-fichier/trace.json"},
         "",
         "helvo: cannot write the trace un-fichier/trace.json: Not a directory\n"},
        {{},
         "Trace = un-fichier/t.json",
         "helvo: cannot write the trace un-fichier/t.json: Not a directory\n"},
        {{"--trace", "/proc/helvo/trace.json"},
         "",
         "helvo: cannot write the trace /proc/helvo/trace.json: No such file or directory\n"},
    };
    for (const Cas& c : cas) {
        ecrireReglages(c.fichiers);
        ResultatProgramme r = lancer(c.options);
        EXPECT_EQ(r.code, 4) << r.erreurs;
        EXPECT_EQ(r.erreurs, c.ligne);
    }
    // The state folder cannot be made: its parent is a file.
    ecrireReglages("");
    std::ofstream(etatFichier) << "x";
    // Called directly because environnement() gives the usual state folder.
    ResultatProgramme r = lancerProgramme(HELVO_BIN, travail(), arguments({}), m_dossier,
                                          {{"HELVO_CONFIG", std::nullopt},
                                           {"HELVO_DATA_DIR", HELVO_DATA_DIR},
                                           {"XDG_STATE_HOME", etatFichier}});
    EXPECT_EQ(r.code, 4);
    // The rest of the name depends on the time, so the message is checked in two pieces.
    EXPECT_NE(r.erreurs.find("helvo: cannot write the trace " + etatFichier + "/helvo/trace-"),
              std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find(": Not a directory\n"), std::string::npos) << r.erreurs;
    // A log that cannot be read writes no trace, and so fails nothing.
    r = lancer({"--trace", "un-fichier/trace.json", "absent.bin"});
    EXPECT_EQ(r.code, 0) << r.erreurs;
}

TEST_F(TracesDesLancements, TheDebugLogIsNeverWrittenThroughALink) {
    std::ofstream(travail() / "cible.txt") << "precious";
    // The target is relative to the link's own folder, hence the bare name.
    fs::create_symlink("cible.txt", travail() / "debug.log");
    ResultatProgramme r = lancer({"--debug-log", "debug.log"});
    // Code 3, not 4: the refusal comes before the screens, which is also why no trace exists.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.erreurs, "helvo: cannot open the debug log debug.log: it is a symbolic link\n");
    EXPECT_EQ(lireTout(travail() / "cible.txt"), "precious");
    EXPECT_FALSE(fs::exists(traces())) << "nothing written";
}

TEST_F(TracesDesLancements, TracesGardeesIsAWholeNumber) {
    // The empty value is refused although leaving the key out is accepted, as the settings of
    // SetUp show.
    for (const char* valeur : {"-1", "deux", "2.5", ""}) {
        ecrireReglages(std::string("TracesGardees = ") + valeur);
        ResultatProgramme r = lancer();
        EXPECT_EQ(r.code, 3) << valeur;
        EXPECT_NE(r.erreurs.find("TracesGardees must be a whole number"), std::string::npos)
            << r.erreurs;
    }
}

} // namespace
