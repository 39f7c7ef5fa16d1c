// helvo fleet over sets of logs whose answers are known: crafted classic and FullCAN logs (a
// fault on some vehicles, active on a few, bad logs among them), the same output whatever the
// number of workers, and a memory that does not grow with the number of logs.
#include "LancerHelvo.h"
#include "SousSanitiseur.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// A bar closes each UNIT:VARIANT pair. reglages() passes the whole string as one argument after
// --assoc, for FullCAN runs alone.
const char* const kAssocEchantillon = "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|"
                                      "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";

// A classic record of the sample table: LID 16, absolute number 1 or 2 (their groups read
// these four values), or LID 26 absolute 1.
std::string classique(int lid, int absolu, bool apparition, long km) {
    // The absolute number is tested before the LID: classique(16, 2, ...) takes the first list,
    // classique(16, 1, ...) the last. The order of the four values matters, since the fault's
    // group reads them by position.
    const char* valeurs =
        absolu == 2 ? R"([{"type": 4, "valeur": 11.8}, {"type": 1, "valeur": 3}, )"
                      R"({"type": 2, "valeur": 17}, {"type": 3, "valeur": 800}])"
        : lid == 26 ? R"([{"type": 4, "valeur": 13.4}, {"type": 1, "valeur": 0}, )"
                      R"({"type": 4, "valeur": 15.1}, {"type": 2, "valeur": 101}])"
                    : R"([{"type": 4, "valeur": 11.9}, {"type": 1, "valeur": 0}, )"
                      R"({"type": 4, "valeur": 28.4}, {"type": 1, "valeur": 83}])";
    std::ostringstream s;
    // The JSON is put together as text: valeurs is already an array and goes in without quotes,
    // while the kind is quoted here.
    s << R"({"numLID": )" << lid << R"(, "numAbsolu": )" << absolu << R"(, "genre": ")"
      << (apparition ? "apparition" : "disparition") << R"(", "km": )" << km << R"(, "valeurs": )"
      << valeurs << "}";
    return s.str();
}

// The code and the unit are strings, so that "07" and "0101" keep their leading zeros. They are
// inserted unescaped and must hold no quote or backslash.
std::string fullcan(const char* code, const char* unite, bool apparition, long km) {
    std::ostringstream s;
    s << R"({"typeCalculateur": "hexa", "codeDefaut": ")" << code << R"(", "octetUCE": ")" << unite
      << R"(", "genre": ")" << (apparition ? "apparition" : "disparition") << R"(", "km": )" << km
      << R"(, "valeurs": [{"type": 1, "valeur": 12.6}]})";
    return s.str();
}

// The text of plus lands after the closing bracket of the records and before the last brace, so it
// has to begin with a comma, as in R"(, "longueur": 12)". With no records the array is simply
// empty, which describes a valid log without faults.
std::string description(bool fullCAN, long kmTotal, const std::vector<std::string>& records,
                        const std::string& plus = {}) {
    std::string d = std::string(R"({"format": ")") + (fullCAN ? "fullcan" : "classique") +
                    R"(", "kmTotal": )" + std::to_string(kmTotal) + R"(, "enregistrements": [)";
    for (std::size_t i = 0; i < records.size(); ++i)
        d += (i ? ", " : "") + records[i];
    return d + "]" + plus + "}";
}

// Gives each test a folder of its own. journal() turns a description into a log under logs/,
// flotte() runs helvo fleet with the sample settings, and helvo() runs any command, for the tests
// that bring their own database.
class Flotte : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name keep apart tests that run at the same time in
        // several processes. A folder left under the same name by an earlier run is emptied first,
        // because a stale log in logs/ would add rows to the runs that take the whole folder.
        m_dossier = fs::temp_directory_path() /
                    ("helvo-fleet-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier / "sorties");
        // The fleet runs name this empty file with --config, so their settings come from the
        // options on the command line.
        std::ofstream(m_dossier / "vide.ini") << "";
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(m_dossier, ec);
    }

    // Writes the log of the description with helvo mklog; returns its path.
    fs::path journal(const std::string& nom, const std::string& json) {
        // The description stays outside logs/, so that a run given that folder finds the logs
        // without their JSON sources.
        const fs::path source = m_dossier / (nom + ".json");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before mklog reads it.
        std::ofstream(source) << json;
        const fs::path log = m_dossier / "logs" / (nom + ".bin");
        fs::create_directories(log.parent_path());
        const auto r = helvo({"mklog", source.string(), log.string()});
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a path cannot do. The path is returned even when mklog failed.
        EXPECT_EQ(r.code, 0) << r.erreurs;
        return log;
    }

    // Runs in m_dossier, which is why the tests can pass bare names such as liste.txt, vide.ini or
    // ev.ndjson.
    ResultatProgramme helvo(std::vector<std::string> args) {
        return lancerProgramme(HELVO_BIN, m_dossier, std::move(args), m_dossier / "sorties");
    }

    // The options of the sample databases, classic or FullCAN.
    std::vector<std::string> reglages(bool fullCAN) const {
        std::vector<std::string> o{"--config", (m_dossier / "vide.ini").string(),
                                   "--db",     std::string(HELVO_DATA_DIR) + "/helvo.db",
                                   "--table",  "JDD_DEFAUTS",
                                   "--lang",   "en"};
        if (fullCAN)
            o.insert(o.end(),
                     {"--fullcan", "--vehicle", "BERLINE_2010", "--assoc", kAssocEchantillon});
        return o;
    }

    // The common settings come first, then the arguments of the case. A test that needs another
    // database has to call helvo() directly, since --db is already given here.
    ResultatProgramme flotte(bool fullCAN, std::vector<std::string> args) {
        std::vector<std::string> tout{"fleet"};
        for (const std::string& o : reglages(fullCAN))
            tout.push_back(o);
        tout.insert(tout.end(), args.begin(), args.end());
        return helvo(tout);
    }

    fs::path m_dossier;
};

// The pointer leads into the document, which must outlive it; null means that no row matches. It
// suits classic logs only: FullCAN rows all have 0 and 0 for these two numbers and differ by code
// and unit.
const Json* defaut(const Json& document, int lid, int absolu) {
    for (const Json& d : document.at("defauts"))
        if (d.at("numLID") == lid && d.at("numAbsolu") == absolu)
            return &d;
    return nullptr;
}

// Fault A (LID 16/1): on v1 (open), v2 (closed), v3 (closed, then open again), v6 (open): four
// logs, three active. Fault B (16/2): on v1 closed, on v4 as a lone disappearance only. An
// empty log is a vehicle without fault; a cut log and a missing one fail without stopping the
// others.
TEST_F(Flotte, RowsOfACraftedFleet) {
    // The positions matter: logs[4] is the cut log and logs[5] the path that is never written, and
    // the table of expected rows below follows the same order.
    std::vector<fs::path> logs{
        journal("v1", description(false, 9000,
                                  {classique(16, 1, true, 1000), classique(16, 2, true, 1500),
                                   classique(16, 2, false, 1600)})),
        journal("v2", description(false, 8000,
                                  {classique(16, 1, true, 3000), classique(16, 1, false, 3100)})),
        journal("v3", description(false, 7000,
                                  {classique(16, 1, true, 2000), classique(16, 1, false, 2100),
                                   classique(16, 1, true, 5000)})),
        journal("v4", description(false, 6000, {classique(16, 2, false, 800)})),
        journal("coupe",
                description(false, 1000, {classique(16, 1, true, 500)}, R"(, "longueur": 12)")),
        m_dossier / "logs" / "absent.bin",
        journal("vide", description(false, 500, {})),
        journal("v6", description(false, 9500, {classique(16, 1, true, 4000)})),
    };
    std::ofstream liste(m_dossier / "liste.txt");
    // A blank line follows each path. The run must skip them: sixteen lines have to give eight
    // rows.
    for (const fs::path& p : logs)
        liste << p.string() << "\n\n";
    // Closed before the run, or the paths could still be in the stream's buffer when helvo reads
    // the list.
    liste.close();

    const auto r = flotte(false, {"--json", "--jobs", "3", "--list", "liste.txt"});
    // Two logs out of eight fail, so the exit code is 1, yet the document on the standard output
    // is complete and the messages go to the error output.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find(logs[4].string() + ": the file is cut at byte 12\n"),
              std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find(logs[5].string() + ": the file does not exist\n"), std::string::npos)
        << r.erreurs;
    const Json doc = Json::parse(r.sortie);

    ASSERT_EQ(doc.at("defauts").size(), 2u) << r.sortie;
    // Held by the most logs first.
    EXPECT_EQ(doc["defauts"][0].at("numAbsolu"), 1);
    const Json* a = defaut(doc, 16, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->at("codeDefaut"), "D1001");
    EXPECT_EQ(a->at("libelleDefaut"), "Cylinder 1 injector: open circuit");
    EXPECT_EQ(a->at("nbJournaux"), 4);
    // In a classic log an appearance and the disappearance that follows make one event. v1, v2 and
    // v6 give one each and v3 gives two (2000 to 2100, then 5000), hence 5.
    EXPECT_EQ(a->at("nbEvenements"), 5);
    // Counts logs, not events: v1, v3 and v6 end with the fault open, v2 closed it at 3100. The
    // second appearance on v3, at 5000, stays out of the mileages below, whose maximum is 4000.
    EXPECT_EQ(a->at("nbActifs"), 3);
    // First appearances 1000, 3000, 2000, 4000: the median of an even count is the lower
    // middle value.
    EXPECT_EQ(a->at("kmPremiereApparition"), Json::parse(R"({"min": 1000, "mediane": 2000,
                                                             "max": 4000})"));
    const Json* b = defaut(doc, 16, 2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->at("nbJournaux"), 2);
    // One event from v1 (1500 to 1600) and one from v4, where the disappearance at 800 counts
    // although nothing opened it.
    EXPECT_EQ(b->at("nbEvenements"), 2);
    EXPECT_EQ(b->at("nbActifs"), 0);
    // The lone disappearance has no appearance to give a mileage.
    EXPECT_EQ(b->at("kmPremiereApparition"),
              Json::parse(R"({"min": 1500, "mediane": 1500, "max": 1500})"));

    // The counts are Json values so that a row can expect null. A log that failed has null, while
    // the empty log has real zeros: the two must not be confused.
    struct Ligne {
        const char* nom;
        Json kmTotal, nbEvenements, nbDefauts, nbActifs;
        bool charge;
    };
    const Ligne attendues[] = {
        {"v1", 9000, 2, 2, 1, true},
        {"v2", 8000, 1, 1, 0, true},
        {"v3", 7000, 2, 1, 1, true},
        {"v4", 6000, 1, 1, 0, true},
        {"coupe", nullptr, nullptr, nullptr, nullptr, false},
        {"absent", nullptr, nullptr, nullptr, nullptr, false},
        {"vide", 500, 0, 0, 0, true},
        {"v6", 9500, 1, 1, 1, true},
    };
    const Json& journaux = doc.at("journaux");
    // Fatal on a difference, because the loop uses the same index in the rows, the expected values
    // and the paths.
    ASSERT_EQ(journaux.size(), std::size(attendues));
    for (std::size_t i = 0; i < journaux.size(); ++i) {
        const Ligne& l = attendues[i];
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(journaux[i].at("fichier"), logs[i].string());
        // The format is given for the failed logs too, even the one that does not exist.
        EXPECT_EQ(journaux[i].at("format"), "classic");
        EXPECT_EQ(journaux[i].at("charge"), l.charge);
        EXPECT_EQ(journaux[i].at("kmTotal"), l.kmTotal);
        EXPECT_EQ(journaux[i].at("nbEvenements"), l.nbEvenements);
        EXPECT_EQ(journaux[i].at("nbDefauts"), l.nbDefauts);
        EXPECT_EQ(journaux[i].at("nbActifs"), l.nbActifs);
        EXPECT_EQ(journaux[i].at("erreur").is_null(), l.charge);
    }

    // The readable table says the same.
    const auto t = flotte(false, {"--list", "liste.txt"});
    // Run without --json, the same list gives the table and the same exit code. The searched lines
    // include their padding, so a change of column width fails here; a dash stands where the JSON
    // has null.
    EXPECT_EQ(t.code, 1);
    EXPECT_NE(t.sortie.find("faults: 2  logs: 8  failed: 2\n"), std::string::npos) << t.sortie;
    EXPECT_NE(t.sortie.find("  16    1 D1001          4       5       3     1000     2000     "
                            "4000  Cylinder 1 injector: open circuit\n"),
              std::string::npos)
        << t.sortie;
    EXPECT_NE(t.sortie.find("        -       -       -       - classic " + logs[5].string() +
                            "  error: the file does not exist\n"),
              std::string::npos)
        << t.sortie;
}

// FullCAN: a fault is its code on its unit; active when its last record is an appearance.
TEST_F(Flotte, FullCanFaultsAreCodesOnUnits) {
    // The returned paths are not needed: the run below takes the whole folder and must list f1
    // before f2.
    journal("f1", description(true, 500,
                              {fullcan("0101", "12", true, 100), fullcan("0101", "12", false, 200),
                               fullcan("0101", "07", true, 250)}));
    journal("f2", description(true, 900,
                              {fullcan("0101", "12", true, 300), fullcan("0101", "12", false, 350),
                               fullcan("0101", "12", true, 400)}));
    const auto r = flotte(true, {"--csv", (m_dossier / "logs").string()});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    const std::string logs = (m_dossier / "logs").string();
    // In FullCAN each record counts as an event: unit 12 has two on f1 and three on f2, so 5. It
    // is active on f2 alone, whose last record for it is an appearance. Its first appearances are
    // 100 and 300, so the lower middle value, 100, is the median. Unit 07 comes second because a
    // single log holds it. An empty line parts the two tables.
    EXPECT_EQ(r.sortie,
              "numLID,numAbsolu,codeDefaut,codeUCE,libelleDefaut,libelleUCE,nbJournaux,"
              "nbEvenements,nbActifs,kmMin,kmMediane,kmMax\n"
              "0,0,0101,12,BSI: supply voltage too low,Built-in systems interface,2,5,1,100,100,"
              "300\n"
              "0,0,0101,07,Undefined - Fault not in the database,Engine management,1,1,1,250,250,"
              "250\n"
              "\n"
              "fichier,format,charge,kmTotal,nbEvenements,nbDefauts,nbActifs,erreur\n" +
                  logs + "/f1.bin,fullcan,true,500,3,2,1,\n" + logs +
                  "/f2.bin,fullcan,true,900,3,1,1,\n");
}

// The options that cannot run tell it before any log is read.
TEST_F(Flotte, UsageAndSetupErrors) {
    const fs::path log = journal("v", description(false, 10, {classique(16, 1, true, 5)}));
    std::ofstream(m_dossier / "liste.txt") << log.string() << "\n";
    struct Cas {
        // In the cases below, code 2 goes with arguments that are absent, invalid or exclude one
        // another, and code 3 with a file that cannot be read or written or that is also an input.
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    fs::create_symlink(log, m_dossier / "lien.bin");
    const Cas cas[] = {
        {{}, 2, "LOG, a folder or --list"},
        {{"--list", "liste.txt", log.string()}, 2, "excludes"},
        {{"--jobs", "0", log.string()}, 2, "--jobs"},
        {{"--csv", "--json", log.string()}, 2, "excludes"},
        {{"--list", "absente.txt"}, 3, "cannot read the log list absente.txt (--list)"},
        {{"--events", (m_dossier / "pas" / "la.ndjson").string(), log.string()},
         3,
         "cannot write the events file"},
        // An input is never overwritten, even through a link.
        {{"--events", "lien.bin", log.string()}, 3, "is the log " + log.string()},
    };
    // Taken before the runs: opening lien.bin for writing would empty the log it points to, and
    // the size compared after the loop would show it.
    const auto taille = fs::file_size(log);
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto r = flotte(false, c.args);
        EXPECT_EQ(r.code, c.code) << r.erreurs;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_EQ(r.sortie, "");
    }
    EXPECT_EQ(fs::file_size(log), taille);

    const fs::path base = m_dossier / "copie.db";
    // A copy, so that a run that did write over its database would not damage the sample one that
    // other tests read.
    fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", base);
    const auto tailleBase = fs::file_size(base);
    // Calls helvo() because flotte() would name the sample database instead of the copy.
    const auto r = helvo({"fleet", "--config", "vide.ini", "--db", base.string(), "--table",
                          "JDD_DEFAUTS", "--events", base.string(), log.string()});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.erreurs.find("is the database " + base.string()), std::string::npos) << r.erreurs;
    EXPECT_EQ(fs::file_size(base), tailleBase);
}

// The workers finish in any order; what is printed follows the order of the logs.
TEST_F(Flotte, EightJobsPrintWhatOneJobPrints) {
    // The fixed seed gives the same logs each time: 48 vehicles of 40 records, with the database
    // that describes their faults.
    const auto g = lancerProgramme(HELVO_GENERER, m_dossier,
                                   {"--records", "40", "--faults", "60", "--seed", "3",
                                    "--vehicles", "48", "--log", "logs", "--db", "generee.db"},
                                   m_dossier / "sorties");
    ASSERT_EQ(g.code, 0) << g.erreurs;
    // Sorts after the generated vehicule_ names. It brings a failed row to each output, so the
    // exit code is 1 in all six runs, and it adds no event.
    journal("zz_coupe",
            description(false, 1000, {classique(16, 1, true, 500)}, R"(, "longueur": 12)"));
    const std::vector<std::string> base{"fleet",      "--config", "vide.ini",   "--db",
                                        "generee.db", "--table",  "JDD_GENERE", "logs"};
    std::size_t lignes = 0;
    for (const char* forme : {"", "--csv", "--json"}) {
        SCOPED_TRACE(forme);
        std::string sorties[2];
        std::string evenements[2];
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> args = base;
            args.insert(args.end(), {"--jobs", i == 0 ? "1" : "8", "--events", "ev.ndjson"});
            // The empty form stands for the table, which has no option; passing it on would hand
            // helvo an empty argument.
            if (*forme)
                args.push_back(forme);
            const auto r = helvo(args);
            EXPECT_EQ(r.code, 1) << r.erreurs;
            sorties[i] = r.sortie;
            // Read before the next run, which writes its events under the same name.
            evenements[i] = lireTout(m_dossier / "ev.ndjson");
        }
        // Compared whole, without printing megabytes on a difference.
        EXPECT_TRUE(sorties[0] == sorties[1]);
        EXPECT_TRUE(evenements[0] == evenements[1]);
        EXPECT_NE(sorties[0].find("zz_coupe.bin"), std::string::npos);
        // One line per event of the 48 good logs, each naming its file, in the order of the
        // logs.
        std::istringstream in(evenements[0]);
        // Starts empty, which is not greater than any name. Equal names are accepted, since the 40
        // lines of one log follow each other, and the zero-padded numbers make the order of the
        // texts that of the vehicles.
        std::string precedent;
        lignes = 0;
        for (std::string ligne; std::getline(in, ligne); ++lignes) {
            const std::string fichier = Json::parse(ligne).at("fichier");
            EXPECT_LE(precedent, fichier);
            precedent = fichier;
        }
        // 48 logs of 40 events make 1,920 lines; the cut log gives none.
        EXPECT_EQ(lignes, 48u * 40u);
    }
}

// Peak resident memory of a run of helvo and of every worker it started, in KiB.
long picMemoire(const fs::path& dossier, std::vector<std::string> args) {
    // Forks by hand because wait4() reports the usage of this one child and of the descendants it
    // waited for. On Linux ru_maxrss is in KiB and is the largest peak of a single process, not a
    // sum.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The arguments hold names relative to this folder. The child leaves with _exit(), which
        // neither flushes the stream buffers copied from the test program nor runs its exit
        // handlers.
        if (::chdir(dossier.c_str()) != 0)
            ::_exit(127);
        const int nul = ::open("/dev/null", O_WRONLY);
        ::dup2(nul, 1);
        ::dup2(nul, 2);
        // execv() takes pointers to non-const characters but does not change them. They point into
        // args, which stays alive until the call, and a null pointer has to end the list.
        std::vector<char*> argv{const_cast<char*>(HELVO_BIN)};
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(HELVO_BIN, argv.data());
        ::_exit(127);
    }
    int statut = 0;
    rusage usage{};
    ::wait4(pid, &statut, 0, &usage);
    // A run that crashed or failed gives -1, so that its small peak is not taken for a good
    // result; the caller requires a value above 0.
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? usage.ru_maxrss : -1;
}

// A log is released once its rows are taken: 2,000 logs need no more memory than 200.
TEST_F(Flotte, MemoryDoesNotGrowWithTheLogs) {
    const auto g = lancerProgramme(HELVO_GENERER, m_dossier,
                                   {"--records", "48", "--faults", "48", "--seed", "5",
                                    "--vehicles", "2000", "--log", "logs", "--db", "generee.db"},
                                   m_dossier / "sorties");
    ASSERT_EQ(g.code, 0) << g.erreurs;
    std::ofstream peu(m_dossier / "200.txt");
    for (int i = 1; i <= 200; ++i) {
        char nom[32];
        // Must match the names the generator gives, numbered from 1 on five digits:
        // logs/vehicule_00001.bin. That is 23 characters, within the buffer.
        std::snprintf(nom, sizeof nom, "logs/vehicule_%05d.bin", i);
        peu << nom << "\n";
    }
    peu.close();
    // The number of workers is fixed, so that the two peaks differ by the number of logs and not
    // by the number of threads or processes at work.
    const std::vector<std::string> base{"fleet",      "--config", "vide.ini",   "--db",
                                        "generee.db", "--table",  "JDD_GENERE", "--jobs",
                                        "4",          "--events", "ev.ndjson"};
    // Works on a copy of the base, so the second run does not inherit the list of the first.
    auto avec = [&base](std::vector<std::string> plus) {
        std::vector<std::string> a = base;
        a.insert(a.end(), plus.begin(), plus.end());
        return a;
    };
    // The order counts: both runs write ev.ndjson, and the size checked below has to be that of
    // the 2,000 logs, so their run comes last.
    const long pic200 = picMemoire(m_dossier, avec({"--list", "200.txt"}));
    const long pic2000 = picMemoire(m_dossier, avec({"logs"}));
    ASSERT_GT(pic200, 0);
    ASSERT_GT(pic2000, 0);
    // The events of the 2,000 logs alone are about 50 MiB; each log's row is some hundred
    // bytes.
    EXPECT_GT(fs::file_size(m_dossier / "ev.ndjson"), 40u << 20);
    // A sanitizer adds memory of its own, which would blur the comparison; the runs and the size
    // of the events are still checked.
    if (!kSousSanitiseur) {
        // The margin is 4 MiB for 1,800 more logs, about 2.3 KiB each: room for their rows, but a
        // tenth of the 40 MiB that the events file must exceed, so keeping the events in memory
        // would fail.
        EXPECT_LT(pic2000, pic200 + 4 * 1024) << pic200 << " KiB for 200 logs";
    }
}

} // namespace
