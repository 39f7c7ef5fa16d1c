// A database that cannot serve is never taken for a database that lacks the faults: a missing
// table or column is a setup error, a locked file is waited for, a read-only medium is read, and
// a failure during the load is told (exit 4 after the screens, exit 1 for helvo dump).
#include "BaseEssai.h"
#include "LancerHelvo.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Resultat = ResultatProgramme;

// Overwrites the pages of the classic table and of its index: the schema still reads, the first
// lookup does not.
void abimerTableClassique(const fs::path& base) {
    // The page numbers and the page size are read through SQLite first; the file itself is
    // overwritten only once the connection is closed.
    std::vector<long long> pages;
    long long taillePage = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // tbl_name holds the owning table for an index as well as for the table itself, so one
        // query gives the root pages of both.
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE tbl_name = 'JDD_DEFAUTS'",
                           -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            pages.push_back(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            taillePage = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    ASSERT_FALSE(pages.empty());
    ASSERT_GT(taillePage, 0);
    // Opening with in and out together keeps the existing content; out alone would empty the file.
    std::fstream f(base, std::ios::in | std::ios::out | std::ios::binary);
    for (long long page : pages) {
        // Page 1 holds the database header and the schema. Overwriting it would make the database
        // fail when the schema is read, not at the first lookup.
        ASSERT_GT(page, 1);
        // SQLite numbers pages from 1: with pages of 4096 bytes, page 3 starts at byte 8192.
        f.seekp((page - 1) * taillePage);
        // The first byte of a b-tree page gives its kind, and 0xFF is not a valid one, so SQLite
        // reports the page as malformed instead of returning no row.
        f << std::string(static_cast<std::size_t>(taillePage), '\xff');
    }
}

// Every test works on its own copy of the database, the sample logs and the French phrases, so a
// case may alter, lock or ruin them without touching the data folder. The program runs in
// travail(), and m_sorties lies beside it, outside the folder where the tests look for screens and
// logs.
class BasesDefaillantes : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number keeps two runs of the same test at the same time out of each other's
        // folder.
        m_dossier = fs::path(::testing::TempDir()) /
                    (std::string("helvo_bases_") + info->name() + std::to_string(::getpid()));
        fs::remove_all(m_dossier);
        fs::create_directories(travail() / "bases");
        m_sorties = m_dossier / "sorties";
        fs::create_directories(m_sorties);
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", base());
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "samples/classique.bin",
                      travail() / "classique.bin");
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "samples/fullcan.bin", travail() / "fullcan.bin");
        // The recursive copy creates phrases/fr but not its parent, which must exist beforehand.
        fs::create_directories(travail() / "phrases");
        fs::copy(fs::path(HELVO_DATA_DIR) / "phrases/fr", travail() / "phrases/fr",
                 fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_dossier); }

    fs::path travail() const { return m_dossier / "travail"; }
    fs::path base() const { return travail() / "bases/helvo.db"; }

    // The caller supplies all the lines of [Bases], so that a case can leave a key out. The paths
    // are relative to travail(), and the expected messages quote them in that form.
    void ecrireReglages(const std::string& bases) {
        std::ofstream(travail() / "helvo.ini")
            << "[Journal]\nFichier = classique.bin\n"
            << "[Bases]\n"
            << bases << "\n"
            << "[Langue]\nLangue = fr\nDictionnaires = phrases\n"
            << "[Fichiers]\nDebug = debug.log\nTrace = trace.json\n";
    }

    // helvo (with a key script and its screens in the work folder) or helvo dump; devant goes
    // before the program (a command that runs it).
    Resultat lancer(bool dump, std::vector<std::string> options,
                    std::vector<std::string> devant = {}) {
        std::vector<std::string> args = {"--config", "helvo.ini"};
        // The word dump must come before the options. Without it the program gets a one-key
        // script, and its screens go to ecrans, where the test looks for them.
        if (dump)
            args.insert(args.begin(), "dump");
        else
            args.insert(args.end(), {"--keys", "F9", "--screens", "ecrans"});
        args.insert(args.end(), options.begin(), options.end());
        std::string programme = HELVO_BIN;
        // The first word of devant becomes the program to run; its other words and then HELVO_BIN
        // go before the arguments. With the read-only prefix this gives unshare -m ... sh -c "..."
        // sh HELVO_BIN dump --config helvo.ini. devant is a copy, so the caller's list does not
        // grow.
        if (!devant.empty()) {
            programme = devant.front();
            devant.push_back(HELVO_BIN);
            args.insert(args.begin(), devant.begin() + 1, devant.end());
        }
        return lancerProgramme(programme, travail(), std::move(args), m_sorties,
                               {{"HELVO_CONFIG", std::nullopt}, {"HELVO_DATA_DIR", std::nullopt}});
    }

    fs::path m_dossier;
    fs::path m_sorties;
};

// The wait of 300 milliseconds is also the shortest duration the test accepts when the database
// stays locked; change both together.
const std::string kBases = "Defauts = bases/helvo.db\nFullCan = bases/helvo.db\n"
                           "Thesau = bases/helvo.db\nTable = JDD_DEFAUTS\nAttenteVerrou = 300";

// Runs the folder bases/ mounted read-only in a mount namespace of its own.
const std::vector<std::string> kSupportLectureSeule = {
    "/usr/bin/unshare",
    "-m",
    "--propagation",
    "private",
    "sh",
    "-c",
    "mount --bind -o ro bases bases && exec \"$@\"",
    "sh"};

// One row of the table of failures. The last two members have defaults, so most rows end at the
// message.
struct Cas {
    const char* nom;
    // Called on a fresh copy of the database just before each run. It may leave an open connection
    // in verrou to hold a lock during the run; the loop closes it.
    std::function<void(const fs::path& base, sqlite3*& verrou)> preparer;
    std::vector<std::string> options; // added to the command line
    // These codes also choose the extra checks in the loop: 3 expects no screens at all, 4 expects
    // the error in the debug log, and a dump code of 0 expects labels from the database.
    int codeRun;
    int codeDump;
    std::string message; // the one line on standard error, after "helvo: "; empty for none
    std::vector<std::string> devant = {};
    std::string reglages = kBases; // the [Bases] lines
};

// Each case runs twice, with the screens and as a dump, and each run must give its exact exit code
// and standard error.
TEST_F(BasesDefaillantes, UneBaseQuiEchoueNEstPasUnDefautAbsent) {
    bool lectureSeulePossible = true;
    {
        ecrireReglages(kBases);
        // The trial runs /bin/true in place of helvo. The script joins mount and exec with &&, so
        // exit code 0 means that the mount itself worked. The last "sh" of the prefix becomes $0,
        // which leaves the whole command in "$@".
        std::vector<std::string> essai = kSupportLectureSeule;
        essai.push_back("/bin/true");
        lectureSeulePossible =
            lancerProgramme(essai.front(), travail(), {essai.begin() + 1, essai.end()}, m_sorties)
                .code == 0;
    }
    const Cas cas[] = {
        {"table absente",
         [](const fs::path&, sqlite3*&) {},
         {"--table", "JDD_DEFAUT"},
         3,
         3,
         "database bases/helvo.db ([Bases] Defauts) has no table JDD_DEFAUT"},
        {"colonne absente",
         [](const fs::path& b, sqlite3*&) {
             // Renaming keeps the table and its rows, so only a check of the columns can notice
             // the change.
             executerSql(b, "ALTER TABLE JDD_DEFAUTS RENAME COLUMN GROUPE TO GROUP_");
         },
         {},
         3,
         3,
         "database bases/helvo.db ([Bases] Defauts): table JDD_DEFAUTS has no column GROUPE"},
        {"table sans base",
         [](const fs::path&, sqlite3*&) {},
         {},
         3,
         3,
         "table JDD_DEFAUTS has no database: [Bases] Defauts is empty",
         {},
         "Thesau = bases/helvo.db\nTable = JDD_DEFAUTS"},
        {"table FullCAN absente",
         [](const fs::path& b, sqlite3*&) { executerSql(b, "DROP TABLE FAMILLE_THESAU"); },
         {"fullcan.bin", "--fullcan", "--vehicle", "BERLINE_2010"},
         3,
         3,
         "database bases/helvo.db ([Bases] Thesau) has no table FAMILLE_THESAU"},
        {"base verrouillée tout le temps de l'attente",
         [](const fs::path& b, sqlite3*& verrou) {
             ASSERT_EQ(sqlite3_open(b.c_str(), &verrou), SQLITE_OK);
             // Outside WAL mode an exclusive transaction keeps other connections from reading;
             // BEGIN IMMEDIATE would still let them in.
             ASSERT_EQ(sqlite3_exec(verrou, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         {},
         3,
         3,
         "database bases/helvo.db ([Bases] Defauts) cannot be read: database is locked"},
        {"erreur pendant le chargement",
         [](const fs::path& b, sqlite3*&) { abimerTableClassique(b); },
         {},
         4,
         1,
         "database bases/helvo.db: database disk image is malformed"},
        {"base WAL sur un support en lecture seule",
         [](const fs::path& b, sqlite3*&) { executerSql(b, "PRAGMA journal_mode = WAL"); },
         {},
         0,
         0,
         "",
         kSupportLectureSeule},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Only this case is passed over, with a note; GTEST_SKIP would leave the whole test and
        // lose the others.
        if (!c.devant.empty() && !lectureSeulePossible) {
            std::cout << "[  SKIPPED ] " << c.nom
                      << ": no private read-only bind mount here (needs unshare and mount)\n";
            continue;
        }
        for (bool dump : {false, true}) {
            SCOPED_TRACE(dump ? "helvo dump" : "helvo");
            // The database is copied again for each of the two runs, because a change such as DROP
            // TABLE would fail the second time. copy_file refuses an existing target, hence the
            // removal first.
            fs::remove(base());
            fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", base());
            // Screens or a log left by the previous run would falsify the checks on their absence
            // and on their text.
            fs::remove_all(travail() / "ecrans");
            fs::remove(travail() / "debug.log");
            ecrireReglages(c.reglages);
            sqlite3* verrou = nullptr;
            c.preparer(base(), verrou);
            // The clock starts once the lock is held. The measure includes starting the program,
            // so it can only serve as a lower bound on the wait.
            const auto debut = std::chrono::steady_clock::now();
            Resultat r = lancer(dump, c.options, c.devant);
            const auto duree = std::chrono::steady_clock::now() - debut;
            // Closing rolls back the open transaction and frees the lock before the file is
            // replaced. With no lock the pointer is null, which sqlite3_close accepts.
            sqlite3_close(verrou);

            EXPECT_EQ(r.code, dump ? c.codeDump : c.codeRun) << r.erreurs;
            if (c.message.empty()) {
                EXPECT_EQ(r.erreurs, "");
            } else {
                // The whole stream is compared, so a second line of error would fail the case.
                EXPECT_EQ(r.erreurs, "helvo: " + c.message + "\n");
            }
            if (verrou) {
                EXPECT_GE(duree, std::chrono::milliseconds(300)) << "the lock was waited for";
            }
            if (c.codeRun == 3) {
                EXPECT_FALSE(fs::exists(travail() / "ecrans")) << "refused before any screen";
                continue;
            }
            // Only the WAL case on the read-only mount gets here. Exit code 0 alone would not show
            // that the lookups found their rows.
            if (dump && c.codeDump == 0) {
                // Labels from the database, not the defaults.
                EXPECT_NE(r.sortie.find("\"codeDefaut\": \"D3003\""), std::string::npos);
            }
            // Both forms must log the SQLite error. The dump still prints its JSON, with charge at
            // false, although it exits with 1.
            if (c.codeRun == 4) {
                const std::string journal = lireTout(travail() / "debug.log");
                EXPECT_NE(journal.find("database disk image is malformed"), std::string::npos);
                if (dump) {
                    EXPECT_NE(r.sortie.find("\"charge\": false"), std::string::npos);
                } else {
                    // The screens ran: the load failed and said so.
                    EXPECT_NE(lireTout(travail() / "ecrans/001.txt").find("n'a pas pu être lu"),
                              std::string::npos);
                }
            }
        }
    }
}

// The counterpart of the locked case above: the lock goes after 500 milliseconds, far below the
// wait of 10000, so the load must succeed.
TEST_F(BasesDefaillantes, UnVerrouLeveAvantLaFinDeLAttenteLaisseLireLaBase) {
    ecrireReglages("Defauts = bases/helvo.db\nTable = JDD_DEFAUTS\nAttenteVerrou = 10000");
    sqlite3* verrou = nullptr;
    ASSERT_EQ(sqlite3_open(base().c_str(), &verrou), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(verrou, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // While the program runs, this thread alone uses the connection. It captures the pointer by
    // value.
    std::thread leve([verrou] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(verrou, "COMMIT", nullptr, nullptr, nullptr);
    });
    Resultat r = lancer(true, {});
    // The thread must have finished with the connection before it is closed.
    leve.join();
    sqlite3_close(verrou);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    // This code comes from the database, so finding it shows that the table was read after the
    // wait and that no default took its place.
    EXPECT_NE(r.sortie.find("\"codeDefaut\": \"D3003\""), std::string::npos);
}

// The value must be entirely a number: 5s is refused for its unit rather than read as 5, and -1
// for its sign. A bad wait is a setup error, hence code 3.
TEST_F(BasesDefaillantes, UneAttenteQuiNEstPasUnNombreEstRefusee) {
    for (const char* valeur : {"-1", "5s", ""}) {
        SCOPED_TRACE(valeur);
        ecrireReglages("Defauts = bases/helvo.db\nTable = JDD_DEFAUTS\nAttenteVerrou = " +
                       std::string(valeur));
        Resultat r = lancer(true, {});
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.erreurs.find("AttenteVerrou must be a whole number of milliseconds"),
                  std::string::npos)
            << r.erreurs;
    }
}

} // namespace
