// The folder of the traces: documents that never replace one another, temporary files that no
// link can redirect, what killed runs left behind, and the number of time-stamped traces kept.
#include "LireTout.h"

#include <debugout/EchecsExecution.h>
#include <tracerec/CItemJdd.h>
#include <tracerec/CTraceItemDefaut.h>
#include <tracerec/DossierTraces.h>
#include <tracerec/TraceRecorder.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// Links are listed under their own names, whether or not their targets exist. The folder must
// exist, or the iterator throws.
std::set<std::string> noms(const fs::path& dossier) {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(dossier))
        n.insert(e.path().filename().string());
    return n;
}

// Makes the file look written `secondes` ago.
void vieillir(const fs::path& p, int secondes) {
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= secondes;
    t[1] = t[0];
    // Sets the times of a link itself, not those of the file it points to.
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// One whole document with one fault item.
void tracer(const std::string& code = "A1") {
    // The journal is opened before the fault so that the fault has a document to go into. Its
    // destructor, run last when the function returns, ends the document, so callers can read the
    // finished file at once.
    CItemJdd journal("1", false);
    journal.AddTraceItem();
    CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
    defaut.SetCodeDef(code);
    defaut.AddTraceItem();
    defaut.ForcerCloture();
}

// Points XDG_STATE_HOME at a folder of the test's own, so traces without a chosen file name land
// in racine/helvo and not in the user's folder. That subfolder is not created here: the recorder
// makes it, or the test does.
class DossierTracesTest : public ::testing::Test {
protected:
    void SetUp() override {
        racine = fs::path(::testing::TempDir()) /
                 ("dossier-traces-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(racine);
        fs::create_directories(racine);
        const char* etat = std::getenv("XDG_STATE_HOME");
        if (etat)
            ancienEtat = etat;
        ::setenv("XDG_STATE_HOME", racine.c_str(), 1);
        dossier = racine / "helvo";
    }
    void TearDown() override {
        // Comes before the folder is removed and the variable put back, since a test that stopped
        // early may have left a document open.
        TraceRecorder::instance().abandonner();
        if (ancienEtat)
            ::setenv("XDG_STATE_HOME", ancienEtat->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        fs::remove_all(racine);
    }
    fs::path racine;
    fs::path dossier;
    // Empty when the variable was not set, which is not the same as set to an empty text: TearDown
    // then removes it instead of restoring it.
    std::optional<std::string> ancienEtat;
};

const std::regex kNomHorodate(R"(trace-\d{8}-\d{6}-\d{3}\.json)");

TEST_F(DossierTracesTest, DocumentsOfTheSameSecondEachKeepTheirOwnFile) {
    // Documents this small usually fall within one second, where only the number at the end of the
    // name tells them apart.
    for (int i = 0; i < 5; ++i)
        tracer("D" + std::to_string(i));
    const std::set<std::string> n = noms(dossier);
    ASSERT_EQ(n.size(), 5u) << "no document replaced another one";
    std::set<std::string> codes;
    for (const std::string& nom : n) {
        EXPECT_TRUE(std::regex_match(nom, kNomHorodate)) << nom;
        codes.insert(nlohmann::json::parse(lireTout(dossier / nom))["defauts"][0]["code"]);
    }
    // Five files could still hold the same document twice; five different codes rule that out.
    EXPECT_EQ(codes.size(), 5u);
    EXPECT_EQ(fs::path(TraceRecorder::instance().dernierFichier()).parent_path(), dossier);
    EXPECT_TRUE(n.count(fs::path(TraceRecorder::instance().dernierFichier()).filename()));
}

TEST_F(DossierTracesTest, ANumberTakenByAnyFileIsSkipped) {
    fs::create_directories(dossier);
    const std::string base = (dossier / "trace-20260101-120000").string();
    std::ofstream(DossierTraces::nomNumerote(base, 1)) << "kept";
    // The link leads nowhere, so a check that follows links would take number 2 for free. The name
    // is occupied all the same, and the document gets 3.
    fs::create_directory_symlink("/nonexistent", DossierTraces::nomNumerote(base, 2));
    std::ofstream(base + ".part-x") << "{}";
    std::string final;
    ASSERT_EQ(DossierTraces::placerSansRemplacer(base + ".part-x", base, final), 0);
    EXPECT_EQ(final, base + "-003.json");
    EXPECT_EQ(lireTout(base + "-001.json"), "kept");
    EXPECT_TRUE(fs::is_symlink(base + "-002.json"));
    EXPECT_EQ(lireTout(final), "{}");
    // Three digits are a minimum width, not a limit.
    EXPECT_EQ(DossierTraces::nomNumerote(base, 1000), base + "-1000.json");
}

TEST_F(DossierTracesTest, TheTemporaryFileIsNewUnguessableAndNeverALink) {
    const fs::path final = racine / "trace.json";
    TraceRecorder::instance().fichier(final.string());
    // Links planted at the names a run would have used before, and at an existing file.
    const fs::path cible = racine / "cible.txt";
    std::ofstream(cible) << "precious";
    // Writing through this link would overwrite the file it points to, whose content is checked at
    // the end.
    fs::create_symlink(cible, racine / ("trace.json.part-" + std::to_string(::getpid())));
    // Held by pointer so that the document can be looked at while open, then ended by the delete
    // below.
    CItemJdd* journal = new CItemJdd("1", false);
    journal->AddTraceItem();
    const std::string temporaire = TraceRecorder::instance().fichierTemporaire();
    EXPECT_TRUE(std::regex_match(fs::path(temporaire).filename().string(),
                                 std::regex(R"(trace\.json\.part-[A-Za-z0-9]{12})")))
        << temporaire;
    struct stat st;
    // lstat describes the name itself, so a link there would not pass for a regular file.
    ASSERT_EQ(::lstat(temporaire.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    delete journal;
    EXPECT_EQ(lireTout(cible), "precious");
    EXPECT_TRUE(nlohmann::json::accept(lireTout(final)));

    // Two documents open one after the other never share a temporary name.
    std::set<std::string> temporaires;
    // The files stay on disk after being closed, so each new name must also differ from those
    // already present.
    for (int i = 0; i < 20; ++i) {
        std::string nom;
        int fd = DossierTraces::creerTemporaire(final.string(), nom);
        ASSERT_GE(fd, 0);
        ::close(fd);
        temporaires.insert(nom);
    }
    EXPECT_EQ(temporaires.size(), 20u);
}

TEST_F(DossierTracesTest, WhatKilledRunsLeftIsRemovedOnceOldAndUnheld) {
    // One file of the folder and whether the cleaning must remove it. Removal takes all of these
    // together: a regular file, a suffix of letters and digits after .part-, a content that is
    // empty or begins like a trace, enough age, and no run holding it. The ages of 10 and 61
    // seconds lie on either side of the limit.
    struct Cas {
        const char* nom;
        const char* contenu; // nullptr: a symbolic link to a file outside
        int age;             // seconds since last written
        bool tenu;           // a run holds it open
        bool retire;
    };
    // The start of a trace cut off in the middle, as a killed run leaves it; it is not complete
    // JSON.
    const std::string debut = "{\"format\":\"helvo-trace\",\"version\":1,\"journal\":{";
    const Cas cas[] = {
        {"trace.json.part-Ab12Cd34Ef56", "", 120, false, true},
        {"a.json.part-Ab12Cd34Ef57", debut.c_str(), 61, false, true},
        {"b.json.part-1234", debut.c_str(), 3600, false, true}, // an older run's name
        {"c.json.part-Ab12Cd34Ef58", "", 10, false, false},     // maybe a run starting
        {"d.json.part-Ab12Cd34Ef59", debut.c_str(), 600, true, false},
        {"e.json.part-Ab12Cd34Ef60", "not a trace", 600, false, false},
        {"f.json.part-", "", 600, false, false},
        {"g.json.part-a.b", "", 600, false, false},
        {"h.json.part-Ab12Cd34Ef61", nullptr, 600, false, false},
        {"trace-20260101-120000-001.json", debut.c_str(), 600, false, false},
    };
    const fs::path dehors = racine / "dehors.txt";
    std::ofstream(dehors) << "";
    vieillir(dehors, 600);
    std::vector<int> tenus;
    for (const Cas& c : cas) {
        const fs::path p = racine / c.nom;
        if (c.contenu)
            std::ofstream(p) << c.contenu;
        else
            fs::create_symlink(dehors, p);
        // Done after the content is written, because writing sets the time to now.
        vieillir(p, c.age);
        if (c.tenu) {
            int fd = ::open(p.c_str(), O_RDONLY);
            // The lock belongs to this opening of the file, so it counts against another opening
            // even within the same process. It lasts until the descriptor is closed.
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            tenus.push_back(fd);
        }
    }
    DossierTraces::retirerAbandonnes(racine.string());
    // symlink_status does not follow links, so the link is judged by its own presence and not by
    // its target's.
    for (const Cas& c : cas)
        EXPECT_EQ(!fs::exists(fs::symlink_status(racine / c.nom)), c.retire) << c.nom;
    EXPECT_TRUE(fs::exists(dehors));
    for (int fd : tenus)
        ::close(fd);

    // A run writing in the folder does the same.
    TraceRecorder::instance().fichier((racine / "trace.json").string());
    // The locks were released just above: the d file, old enough from the start, now goes, while
    // the c file is still too recent.
    tracer();
    EXPECT_FALSE(fs::exists(racine / "d.json.part-Ab12Cd34Ef59")) << "no longer held";
    EXPECT_TRUE(fs::exists(racine / "c.json.part-Ab12Cd34Ef58"));
}

TEST_F(DossierTracesTest, NamesOfTimeStampedTracesAndTheirOrder) {
    // The date and time are read as one number of 14 digits, too large for 32 bits. A name without
    // a final number counts as 0 and so comes before 001 of the same second.
    struct Cas {
        const char* nom;
        bool horodate;
        unsigned long long horodatage;
        unsigned long numero;
    };
    const Cas cas[] = {
        {"trace-20261224-111956-001.json", true, 20261224111956ULL, 1},
        {"trace-20261224-111956-1000.json", true, 20261224111956ULL, 1000},
        {"trace-20261224-111956.json", true, 20261224111956ULL, 0},
        {"trace-20261224-111956-.json", false, 0, 0},
        {"trace-20261224-11195-001.json", false, 0, 0},
        {"trace-2026122a-111956-001.json", false, 0, 0},
        {"trace-20261224_111956.json", false, 0, 0},
        {"trace-20261224-111956-001.json.part-Ab12", false, 0, 0},
        {"Trace-20261224-111956.json", false, 0, 0},
        {"mine.json", false, 0, 0},
    };
    for (const Cas& c : cas) {
        unsigned long long h = 0;
        unsigned long n = 0;
        EXPECT_EQ(DossierTraces::estTraceHorodatee(c.nom, h, n), c.horodate) << c.nom;
        if (c.horodate) {
            EXPECT_EQ(h, c.horodatage) << c.nom;
            EXPECT_EQ(n, c.numero) << c.nom;
        }
    }
}

TEST_F(DossierTracesTest, TheFolderKeepsTheNewestTimeStampedTraces) {
    // From oldest to newest, an order the check below relies on. 1000 follows 999 as a number,
    // whereas sorting the names as text would put it first.
    const char* const anciens[] = {
        "trace-20250101-000000.json",     "trace-20250101-000000-002.json",
        "trace-20250101-000000-999.json", "trace-20250101-000000-1000.json",
        "trace-20250102-000000-001.json",
    };
    // Names close to the pattern that must survive every limit.
    const char* const autres[] = {"mine.json", "trace-notes.json", "trace-20240101-000000.txt",
                                  "trace-20240101-000000-001.json.part-Ab12Cd34Ef56"};
    struct Cas {
        std::size_t garder;
        std::string fichier; // empty: a time-stamped trace
        std::size_t anciensGardes;
    };
    // The new trace counts in the limit: 3 leaves room for two old ones, 5 for four, and 6 for all
    // five. Zero means no limit. A trace written to a named file leaves the time-stamped ones
    // alone, even with a limit of 1.
    const Cas cas[] = {
        {3, "", 2}, {1, "", 0}, {200, "", 5},         {0, "", 5},
        {6, "", 5}, {5, "", 4}, {1, "named.json", 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE("garder " + std::to_string(c.garder) + " " + c.fichier);
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        for (const char* n : anciens)
            std::ofstream(dossier / n) << "{}";
        for (const char* n : autres)
            std::ofstream(dossier / n) << "{}";
        // A link with a time-stamped name is not a trace of the folder.
        fs::create_symlink(dossier / "mine.json", dossier / "trace-20200101-000000-001.json");
        TraceRecorder::instance().garder(c.garder);
        TraceRecorder::instance().fichier(c.fichier.empty() ? "" : (dossier / c.fichier).string());
        tracer();
        const std::set<std::string> n = noms(dossier);
        for (const char* a : autres)
            EXPECT_TRUE(n.count(a)) << a;
        EXPECT_TRUE(n.count("trace-20200101-000000-001.json"));
        // The newest first: the new one, then the old ones from the last.
        std::size_t gardes = 0;
        for (std::size_t i = 0; i < std::size(anciens); ++i) {
            // Counts from the end of the list. With two to keep, index 3 gives 5 - 3 = 2 and
            // stays, index 2 gives 3 and goes.
            const bool attendu = std::size(anciens) - i <= c.anciensGardes;
            EXPECT_EQ(n.count(anciens[i]) == 1, attendu) << anciens[i];
            gardes += n.count(anciens[i]);
        }
        EXPECT_EQ(gardes, c.anciensGardes);
        EXPECT_TRUE(n.count(fs::path(TraceRecorder::instance().dernierFichier()).filename()));
    }
}

TEST_F(DossierTracesTest, ATraceThatCannotBeWrittenIsAFailureOfTheRun) {
    // A plain file standing where a folder is needed makes the path fail for any user, root
    // included.
    std::ofstream(racine / "un-fichier") << "x";
    struct Cas {
        std::string fichier;
        const char* cause;
    };
    const Cas cas[] = {
        {(racine / "un-fichier" / "trace.json").string(), "Not a directory"},
        {"/proc/helvo-no-such-dir/trace.json", "No such file or directory"},
    };
    for (const Cas& c : cas) {
        // Failures add up over the run, so the list is emptied for each case to count its own.
        EchecsExecution::instance().vider();
        TraceRecorder::instance().fichier(c.fichier);
        tracer();
        const auto echecs = EchecsExecution::instance().liste();
        ASSERT_EQ(echecs.size(), 1u) << c.fichier;
        EXPECT_EQ(echecs[0], "cannot write the trace " + c.fichier + ": " + c.cause);
        // The recorder and the list of the run must give the same text, with the path and the
        // system's reason.
        EXPECT_EQ(TraceRecorder::instance().erreur(), echecs[0]);
    }
}

} // namespace
