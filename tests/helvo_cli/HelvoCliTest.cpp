// Runs the helvo program: usage errors exit 2, setup errors exit 3 with a message naming what is
// wrong, a normal start exits 0.
#include "LancerHelvo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Resultat = ResultatProgramme;

// Gives each test a folder of its own, named after the test, so that settings and logs written by
// one run cannot affect another.
class HelvoCli : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dossier = fs::path(::testing::TempDir()) / (std::string("helvo_cli_") + info->name());
        // Clears what an interrupted run may have left, since a stale helvo.ini here would be
        // picked up. Parameterised names contain a slash, as in SortA2AvecUnMessage/0, so the path
        // can be nested and needs create_directories.
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier);
    }
    void TearDown() override { fs::remove_all(m_dossier); }

    std::string ecrire(const std::string& nom, const std::string& texte) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // helvo is started.
        std::ofstream(m_dossier / nom) << texte;
        return (m_dossier / nom).string();
    }

    // Runs helvo in the test's folder, without HELVO_CONFIG, with the dictionaries of the
    // sources.
    Resultat lancer(std::vector<std::string> args) {
        // The nullopt entry keeps a HELVO_CONFIG set in the caller's environment from choosing the
        // settings. Relative names in the arguments are looked up in m_dossier.
        return lancerProgramme(
            HELVO_BIN, m_dossier, std::move(args), m_dossier,
            {{"HELVO_CONFIG", std::nullopt}, {"HELVO_DATA_DIR", HELVO_SOURCE_DIR "/data"}});
    }

    fs::path m_dossier;
};

TEST_F(HelvoCli, AideEtVersionSortentAZero) {
    Resultat aide = lancer({"--help"});
    EXPECT_EQ(aide.code, 0);
    for (const char* option :
         {"--config", "--fullcan", "--vehicle", "--assoc", "--table", "--db", "--zone1", "--zone4",
          "--lang", "--debug-log", "--trace", "--keys", "--screens", "LOGFILE", "dump", "mklog"})
        EXPECT_NE(aide.sortie.find(option), std::string::npos) << option;
    Resultat version = lancer({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(version.sortie.rfind("helvo ", 0), 0u) << version.sortie;
}

// One bad command line and the fragment that must show which argument was refused.
struct CasUsage {
    std::vector<std::string> args;
    const char* message; // part of the message on standard error
};

class ErreurUsage : public HelvoCli, public ::testing::WithParamInterface<CasUsage> {};

TEST_P(ErreurUsage, SortA2AvecUnMessage) {
    Resultat r = lancer(GetParam().args);
    // The program's error output is attached to each check, as the exit code alone would not
    // explain a failure.
    EXPECT_EQ(r.code, 2) << r.erreurs;
    EXPECT_NE(r.erreurs.find(GetParam().message), std::string::npos) << r.erreurs;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ErreurUsage,
    ::testing::Values(CasUsage{{"--bogus"}, "--bogus"}, CasUsage{{"--lang", "de"}, "de"},
                      CasUsage{{"a.bin", "b.bin"}, "b.bin"}, CasUsage{{"--zone1"}, "--zone1"},
                      CasUsage{{"run", "--nope"}, "--nope"}, CasUsage{{"--db"}, "--db"}));

TEST_F(HelvoCli, ReglagesMalFormesSortentA3EnNommantFichierEtLigne) {
    // The unclosed bracket is on the third line, hence the ":3:" expected after the file name.
    std::string ini = ecrire("helvo.ini", "[Journal]\nFichier = x.bin\n[Langue\n");
    Resultat r = lancer({"--config", ini});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.erreurs.find(ini + ":3:"), std::string::npos) << r.erreurs;

    // The same file found in the working folder, without --config.
    r = lancer({});
    // ecrire left helvo.ini in the working folder, so a run without arguments meets the same
    // fault. Only the file name is matched, leaving the form of its path open.
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.erreurs.find("helvo.ini:3:"), std::string::npos) << r.erreurs;
}

TEST_F(HelvoCli, ErreursDInstallationSortentA3) {
    std::string sansPhrases = ecrire("a.ini", "[Langue]\nDictionnaires = /nonexistent/phrases\n");
    std::string debugIni = ecrire("debug.ini", "[General\n");
    std::string avecDebugIni = ecrire("b.ini", "[Fichiers]\nDebugIni = debug.ini\n");
    struct {
        std::vector<std::string> args;
        std::string message;
    } cas[] = {
        {{"--config", "absent.ini"}, "absent.ini not found"},
        {{"--config", sansPhrases}, "/nonexistent/phrases"},
        {{"--config", avecDebugIni}, debugIni + ":1:"},
        {{"--debug-log", "/nonexistent/dir/debug.log"}, "/nonexistent/dir/debug.log"},
    };
    // Each case must fail during setup with code 3, distinct from the 2 given for a bad command
    // line.
    for (const auto& c : cas) {
        Resultat r = lancer(c.args);
        EXPECT_EQ(r.code, 3) << c.message << "\n" << r.erreurs;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
    }
}

TEST_F(HelvoCli, UnLancementNormalSortAZero) {
    std::string ini = ecrire("helvo.ini", "[Journal]\nFichier = c:\\tmp\\jdd.bin\n"
                                          "[Langue]\nLangue = en\n");
    // Scripted runs (no terminal here): the log cannot be read, F7 leaves the notification.
    EXPECT_EQ(lancer({"--config", ini, "--debug-log", "debug.log", "--keys", "F7", "x.bin"}).code,
              0);
    // The log was named without a folder, so finding it here also confirms the working folder of
    // the run.
    EXPECT_TRUE(fs::exists(m_dossier / "debug.log"));
    // A database named must be an SQLite file: the sample one.
    fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", m_dossier / "h.db");
    EXPECT_EQ(
        lancer({"run", "--fullcan", "--vehicle", "V1", "--db", "h.db", "--keys", "F9", "x.bin"})
            .code,
        0);
    // No --config is passed, but the helvo.ini written above is still in the working folder and
    // applies to this run too.
    EXPECT_EQ(lancer({"--lang", "en", "--keys", "F7"}).code, 0);
}

// helvo report: the page written under the name given and nothing else beside it, or no page
// at all with the reason on standard error and its own exit code (1 for a log not loaded, 5 for
// a page that cannot be written).
TEST_F(HelvoCli, RapportEcritLaPageOuDitPourquoiNon) {
    fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", m_dossier / "h.db");
    const std::string echantillon = HELVO_DATA_DIR "/samples/classique.bin";
    const std::vector<std::string> options = {"report",      "--db",   "h.db", "--table",
                                              "JDD_DEFAUTS", "--lang", "en"};
    auto avec = [&options](std::vector<std::string> plus) {
        std::vector<std::string> args = options;
        args.insert(args.end(), plus.begin(), plus.end());
        return args;
    };

    Resultat r = lancer(avec({echantillon, "-o", "page.html"}));
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(r.erreurs.empty()) << r.erreurs;
    const std::string page = lireTout(m_dossier / "page.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(page.find("Cylinder 1 injector: open circuit"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    std::size_t fichiers = 0;
    for (const auto& e : fs::directory_iterator(m_dossier))
        fichiers += e.path().filename().string().starts_with("page.html") ? 1 : 0;
    EXPECT_EQ(fichiers, 1u); // no temporary file left

    // With an earlier read: the changes since it, one block per class.
    r = lancer(
        avec({echantillon, "--previous", HELVO_DATA_DIR "/samples/classique-precedent.bin"}));
    EXPECT_EQ(r.code, 0) << r.erreurs;
    for (const char* attendu : {"<h2>Changes since the previous read</h2>", ">New (1)</div>",
                                ">Cleared (2)</div>", ">Active again (8)</div>"})
        EXPECT_NE(r.sortie.find(attendu), std::string::npos) << attendu;

    // Standard output without -o.
    r = lancer(avec({echantillon}));
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.sortie.starts_with("<!DOCTYPE html>"));

    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } erreurs[] = {
        {{"absent.bin", "-o", "rien.html"}, 1, "absent.bin: not loaded"},
        {{echantillon, "-o", "."}, 5, "report file .: is a directory"},
        {{echantillon, "-o", "pas/de/dossier.html"}, 5, "report file pas/de/dossier.html"},
        {{echantillon, "--previous", "absent.bin", "-o", "rien.html"},
         1,
         "previous read absent.bin cannot be read"},
    };
    for (const auto& c : erreurs) {
        r = lancer(avec(c.args));
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_TRUE(r.sortie.empty());
    }
    EXPECT_FALSE(fs::exists(m_dossier / "rien.html"));
}

// The language of the screens: --lang, then the setting, then the locale of the environment
// (LC_ALL, LC_MESSAGES, LANG: the first set and not empty; "fr..." is French, any other English),
// then French.
struct CasLangue {
    const char* nom;
    const char* reglage; // [Langue] Langue, or none
    const char* option;  // --lang, or none
    std::optional<std::string> lcAll, lcMessages, lang;
    bool francais;
};

const CasLangue kCasLangue[] = {
    {"rien nulle part", nullptr, nullptr, {}, {}, {}, true},
    {"LANG anglais", nullptr, nullptr, {}, {}, "en_GB.UTF-8", false},
    {"LANG C", nullptr, nullptr, {}, {}, "C.UTF-8", false},
    {"LANG français", nullptr, nullptr, {}, {}, "fr_FR.UTF-8", true},
    {"LC_ALL avant LANG", nullptr, nullptr, "fr_CA.UTF-8", {}, "en_US.UTF-8", true},
    {"LC_ALL vide, LC_MESSAGES avant LANG", nullptr, nullptr, "", "de_DE.UTF-8", "fr_FR.UTF-8",
     false},
    {"le réglage avant l'environnement", "fr", nullptr, "en_US.UTF-8", {}, {}, true},
    {"l'option avant le réglage", "en", "fr", {}, {}, {}, true},
    {"l'option avant l'environnement", nullptr, "en", {}, {}, "fr_FR.UTF-8", false},
};

TEST_F(HelvoCli, LaLangueSuitOptionReglageEnvironnementPuisFrancais) {
    for (const CasLangue& c : kCasLangue) {
        SCOPED_TRACE(c.nom);
        std::string ini =
            ecrire("langue.ini", c.reglage ? std::string("[Langue]\nLangue = ") + c.reglage + "\n"
                                           : std::string());
        std::vector<std::string> args{"--config", ini, "--keys", "F7", "--screens", "ecrans"};
        if (c.option) {
            args.push_back("--lang");
            args.push_back(c.option);
        }
        args.push_back("absent.bin");
        fs::remove_all(m_dossier / "ecrans");
        Resultat r = lancerProgramme(HELVO_BIN, m_dossier, args, m_dossier,
                                     {{"HELVO_CONFIG", std::nullopt},
                                      {"HELVO_DATA_DIR", HELVO_SOURCE_DIR "/data"},
                                      {"LC_ALL", c.lcAll},
                                      {"LC_MESSAGES", c.lcMessages},
                                      {"LANG", c.lang}});
        ASSERT_EQ(r.code, 0) << r.erreurs;
        const std::string ecran = lireTout(m_dossier / "ecrans/001.txt");
        EXPECT_NE(ecran.find(c.francais ? "Échap+chiffre" : "Esc+digit"), std::string::npos)
            << ecran;
    }
}

// The end of a key script acts as the quit message: the menu and a notification leave as by F7,
// the lists and the context screens leave without a key and the run ends as by F9, the filter
// choice takes F1 and the run goes on to the list. helvo exits with 0 either way.
TEST_F(HelvoCli, TheEndOfAKeyScriptEndsTheRun) {
    struct Cas {
        const char* touches;
        const char* journal;      // the log; empty: the classic sample of the settings
        const char* choixFiltres; // how the filter choice ended, when it ran
        const char* fin;
    };
    const Cas cas[] = {
        {"Home", "", nullptr, "par F7"},
        {"Home", "absent.bin", nullptr, "par F7"},
        {"Enter", "", nullptr, "par F9"},
        {"Enter,F6", "", nullptr, "par F9"},
        {"Down,Enter,F6", "", nullptr, "par F9"},
        {"Enter,F1", "", "Sortie de l'automate par F1", "par F9"},
        {"Enter,F1,Enter", "", "Sortie de l'automate par F1", "par F9"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.touches) + " " + c.journal);
        std::vector<std::string> args{"--config",    HELVO_BINARY_DIR "/helvo.ini",
                                      "--debug-log", "debug.log",
                                      "--keys",      c.touches};
        if (*c.journal)
            args.push_back(c.journal);
        fs::remove(m_dossier / "debug.log");
        ASSERT_EQ(lancer(args).code, 0);
        const std::string journal = lireTout(m_dossier / "debug.log");
        EXPECT_NE(journal.find(std::string("AutomateJdd::quitterAutomate : Sortie de l'automate du "
                                           "JDD ") +
                               c.fin),
                  std::string::npos)
            << journal;
        const bool choix =
            journal.find("AutomateChoixFiltres::quitterAutomate") != std::string::npos;
        EXPECT_EQ(choix, c.choixFiltres != nullptr);
        if (c.choixFiltres) {
            EXPECT_NE(journal.find(c.choixFiltres), std::string::npos);
        }
    }
}

} // namespace
