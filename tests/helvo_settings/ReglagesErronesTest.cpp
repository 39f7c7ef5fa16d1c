// Settings that cannot work are told in one line before any screen opens: exit code 3, the
// setting named, and no file written (no debug log, no trace, no screen).
#include "LancerHelvo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Resultat = ResultatProgramme;

// Gives the paths of everything under the folder, at any depth and relative to it, subfolders
// included. Only names are kept: comparing two of these sets shows a file added or removed, not
// one rewritten in place.
std::set<std::string> contenu(const fs::path& dossier) {
    std::set<std::string> noms;
    for (const auto& e : fs::recursive_directory_iterator(dossier))
        noms.insert(fs::relative(e.path(), dossier).string());
    return noms;
}

// Each test works in its own folder: helvo runs in travail, while what it prints is captured in
// sorties, beside it. That split matters, since a capture file inside travail would count as
// something the run had written.
class ReglagesErrones : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps the tests of one process apart, the process number keeps
        // simultaneous runs apart.
        m_dossier = fs::path(::testing::TempDir()) /
                    (std::string("helvo_reglages_") + info->name() + std::to_string(::getpid()));
        // Leftovers of an interrupted run must go first: copy_file fails when its target already
        // exists.
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier / "travail");
        m_sorties = m_dossier / "sorties";
        fs::create_directories(m_sorties);
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", travail() / "helvo.db");
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "samples/classique.bin",
                      travail() / "classique.bin");
        // Dictionaries of one language only.
        fs::create_directories(travail() / "phrases");
        // The recursive copy creates phrases/fr but not its parent, hence the folder made just
        // before.
        fs::copy(fs::path(HELVO_DATA_DIR) / "phrases/fr", travail() / "phrases/fr",
                 fs::copy_options::recursive);
        // Plain text under a database name: the file exists and can be read, so only a look at its
        // content can refuse it.
        std::ofstream(travail() / "texte.db") << "LID;NUM_ABSOLU;PHRASE\n0x1a;3;@P1-DIAGPH\n";
        // Opening the stream is enough to create a file of zero bytes. SQLite itself accepts such
        // a file as an empty database, so opening it without an error proves nothing.
        std::ofstream(travail() / "vide.db");
        // Used in turn as a database, a fault log, a trace and a debug log.
        fs::create_directories(travail() / "un-dossier");
    }
    void TearDown() override { fs::remove_all(m_dossier); }

    fs::path travail() const { return m_dossier / "travail"; }

    // helvo.ini in the work folder: the sample settings with one line replaced or added.
    void ecrireReglages(const std::string& bases, const std::string& langue = "Langue = fr",
                        const std::string& journal = "classique.bin") {
        // The stream is a temporary: it replaces the earlier settings and is closed at the end of
        // the statement, so helvo reads a complete file. Debug and Trace are relative names, which
        // puts their files in the folder that the tests inspect.
        std::ofstream(travail() / "helvo.ini")
            << "[Journal]\nFichier = " << journal << "\n"
            << "[Bases]\n"
            << bases << "\n"
            << "[Langue]\n"
            << langue << "\nDictionnaires = phrases\n"
            << "[Fichiers]\nDebug = debug.log\nTrace = trace.json\n";
    }

    // Runs helvo in the work folder with a key script, so that a run that gets past the
    // checks writes its debug log, trace and screens there.
    Resultat lancer(std::vector<std::string> args) {
        // The common options go in front, so that a LOGFILE given by a case stays last on the
        // command line.
        args.insert(args.begin(), {"--config", "helvo.ini", "--keys", "F9", "--screens", "ecrans"});
        return lancerProgramme(HELVO_BIN, travail(), std::move(args), m_sorties,
                               {{"HELVO_CONFIG", std::nullopt}, {"HELVO_DATA_DIR", std::nullopt}});
    }

    fs::path m_dossier;
    fs::path m_sorties;
};

// The members with a default come last, so a row can stop after its message. A row that changes
// only the log must still spell out the language before it.
struct Cas {
    const char* nom;
    std::string bases;                // the [Bases] lines
    std::vector<std::string> options; // added to the command line
    std::string message;              // what the one line says
    std::string langue = "Langue = fr";
    std::string journal = "classique.bin"; // [Journal] Fichier
};

// Cases that test an option, the language or the log start from these lines, so that the databases
// cannot be the cause of the refusal.
const std::string kBasesJustes = "Defauts = helvo.db\nFullCan = helvo.db\nThesau = helvo.db\n"
                                 "Table = JDD_DEFAUTS";

TEST_F(ReglagesErrones, ChaqueReglageFauxEstDitEnUneLigneSansRienEcrire) {
    // The same mistake is made in the settings file and on the command line where both exist,
    // because the message must name the source: absente.db is blamed on "[Bases] Defauts",
    // ailleurs/absente.db on "--db".
    const Cas cas[] = {
        {"base absente",
         "Defauts = absente.db\nTable = JDD_DEFAUTS",
         {},
         "database absente.db ([Bases] Defauts) does not exist"},
        {"base absente par --db",
         kBasesJustes,
         {"--db", "ailleurs/absente.db"},
         "database ailleurs/absente.db (--db) does not exist"},
        {"base qui n'est pas SQLite",
         "Defauts = helvo.db\nThesau = texte.db",
         {},
         "texte.db ([Bases] Thesau) is not an SQLite database"},
        {"base vide",
         "FullCan = vide.db",
         {},
         "vide.db ([Bases] FullCan) is not an SQLite database"},
        {"base qui est un dossier",
         "Defauts = un-dossier",
         {},
         "un-dossier ([Bases] Defauts) is not a file"},
        {"langue sans dictionnaires",
         kBasesJustes,
         {},
         "no phrase dictionaries for language \"en\"",
         "Langue = en"},
        {"langue sans dictionnaires par --lang",
         kBasesJustes,
         {"--lang", "en"},
         "no phrase dictionaries for language \"en\""},
        {"table qui n'est pas un identifiant",
         "Defauts = helvo.db\nTable = 1JDD",
         {},
         "table name \"1JDD\" ([Bases] Table) is not an SQL identifier"},
        {"table par --table",
         kBasesJustes,
         {"--table", "JDD_DEFAUTS; DROP TABLE JDD_DEFAUTS"},
         "table name \"JDD_DEFAUTS; DROP TABLE JDD_DEFAUTS\" (--table) is not an SQL identifier"},
        {"journal qui est un dossier",
         kBasesJustes,
         {"un-dossier"},
         "fault-log file un-dossier (LOGFILE) is a directory"},
        {"journal des réglages qui est un dossier",
         kBasesJustes,
         {},
         "fault-log file un-dossier ([Journal] Fichier) is a directory",
         "Langue = fr",
         "un-dossier"},
        {"trace qui est un dossier",
         kBasesJustes,
         {"--trace", "un-dossier"},
         "trace file un-dossier (--trace) is a directory"},
        {"journal de débogage qui est un dossier",
         kBasesJustes,
         {"--debug-log", "un-dossier"},
         "debug log un-dossier (--debug-log) is a directory"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Written before the folder is listed, otherwise helvo.ini itself would appear as a new
        // file in the first case.
        ecrireReglages(c.bases, c.langue, c.journal);
        std::set<std::string> avant = contenu(travail());
        Resultat r = lancer(c.options);
        // EXPECT rather than ASSERT: a failing case does not hide the following ones, and the
        // trace above gives its name.
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.erreurs.find("helvo: "), std::string::npos) << r.erreurs;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        // One line, and nothing else in the folder: no debug log, trace or screen.
        EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1) << r.erreurs;
        // The folder is shared by all the cases, so a stray file is reported by the case that
        // created it and then belongs to the next one's starting list.
        EXPECT_EQ(contenu(travail()), avant);
    }
}

// The counterpart of the refusals: the same folder and the same launch succeed once the settings
// are right, and do leave the files whose absence is checked above.
TEST_F(ReglagesErrones, DesReglagesJustesLaissentPasserLeLancement) {
    ecrireReglages(kBasesJustes);
    Resultat r = lancer({});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(fs::exists(travail() / "debug.log"));
    EXPECT_TRUE(fs::exists(travail() / "ecrans/001.txt"));
    // An empty table name is allowed: the classic labels are then the default ones.
    ecrireReglages("Defauts = helvo.db");
    EXPECT_EQ(lancer({}).code, 0);
}

} // namespace
