// Labels of a full log: 65,535 classic events over 5,000 distinct faults, and 65,535 FullCAN
// events of which two thirds go through the satellite search. Each iteration is one load: a
// read run, whose cache starts empty. "par_evenement" is the time per event.
#include <debugout/DebugStream.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>
#include <utilkit/ReglagesHote.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Times the label lookup of each event of a large log, once for classic faults and once for
// FullCAN codes. BaseBanc fills a temporary SQLite file and points the host settings at it, so it
// has to exist before the lookups start. The events are drawn beforehand from a fixed seed, with
// the same number formulas that filled the tables. Only the lookups are timed, and parEvenement
// turns the total into a time per event.
constexpr int kEvenements = 65535;
constexpr int kDefautsClassiques = 5000;
constexpr int kCodesFullCan = 3000;
// MOTEUR goes with CMM here, and BaseBanc writes the same CMM in the label rows of unit 07. Change
// the two together.
const char* const kAssoc = "BSI:NEW_VERSION|MOTEUR:CMM|BVA:NEW_VERSION|ABS:NEW_VERSION|"
                           "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";
// Parallel to kFamilles: index 1 is unit 07 of family MOTEUR. Index 0 is the body computer and 1
// to 6 are the satellites, and the loop bound 7 and the "% 6" below rely on that.
const char* const kUnites[] = {"12", "07", "2C", "08", "02", "1E", "84"};
const char* const kFamilles[] = {"BSI", "MOTEUR", "BVA", "ABS", "AIRBAG", "CLIM", "RADIO"};

std::string hexa(int valeur, const char* format) {
    char texte[16];
    std::snprintf(texte, sizeof texte, format, valeur);
    return texte;
}

// A database file with the tables of the sample databases, removed at the end.
class BaseBanc {
public:
    // mkstemp creates the file and writes its name over the X's, hence the writable array. Its
    // descriptor is closed at once because SQLite opens the file by name.
    BaseBanc() {
        char modele[] = "/tmp/helvo-bench-XXXXXX";
        const int fd = mkstemp(modele);
        if (fd >= 0)
            close(fd);
        m_chemin = modele;
        sqlite3* base = nullptr;
        sqlite3_open(m_chemin.c_str(), &base);
        copierSchema(base);
        std::stringstream sql;
        // One transaction for all the rows, so SQLite does not commit after each INSERT.
        sql << "BEGIN;";
        // Each i gives its own pair of LID and number: i = 4999 gives LID 0x64 and number 50, with
        // label @P90999-DIAGPH. Classique computes its pairs in the same way, so each of its
        // events has a row.
        for (int i = 0; i < kDefautsClassiques; ++i) {
            sql << "INSERT INTO JDD_DEFAUTS VALUES ('" << hexa(i / 50 + 1, "0x%x") << "', "
                << i % 50 + 1 << ", 'D" << i << "', 'F', '@P" << 90000 + i % 1000 << "-DIAGPH', '"
                << static_cast<char>('A' + i % 6) << "');";
        }
        for (int u = 0; u < 7; ++u)
            sql << "INSERT INTO FULLCAN_FAMILLE VALUES ('BANC', '" << kUnites[u] << "', '"
                << kFamilles[u] << "');"
                << "INSERT INTO FAMILLE_THESAU VALUES ('" << kFamilles[u] << "', '@P" << 90901 + u
                << "-DIAGPH');";
        // A third of the codes is known on the body computer, a third on one satellite, a third
        // nowhere.
        for (int i = 0; i < kCodesFullCan; ++i) {
            const std::string code = hexa(i, "%04X");
            if (i % 3 == 2)
                continue;
            // Code 0003 (i % 3 == 0) goes to unit 12. Code 0004 gives u = 1 + (4 / 3) % 6 = 2,
            // which is unit 2C.
            const int u = i % 3 == 0 ? 0 : 1 + (i / 3) % 6;
            sql << "INSERT INTO FULLCAN_LIBELLE VALUES ('BANC', '" << kUnites[u] << "', '" << code
                << "', '" << (u == 1 ? "CMM" : "") << "', '@P" << 90100 + i % 100 << "-DIAGPH');";
        }
        sql << "COMMIT;";
        sqlite3_exec(base, sql.str().c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(base);
        ReglagesHote& r = ReglagesHote::instance();
        r.baseDefauts = r.baseFullCan = r.baseThesau = m_chemin;
    }
    // The connections are closed before the file is removed. The next benchmark builds a new file
    // under another name.
    ~BaseBanc() {
        ConnexionSqlite::fermerToutes();
        std::remove(m_chemin.c_str());
    }

private:
    // Replays the CREATE statements of helvo.db in the new file, without its rows. The indexes
    // SQLite makes by itself have a null sql column, which the WHERE clause leaves out.
    static void copierSchema(sqlite3* base) {
        sqlite3* modele = nullptr;
        sqlite3_open_v2((std::string(HELVO_DATA_DIR) + "/helvo.db").c_str(), &modele,
                        SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(modele, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL", -1, &stmt,
                           nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            sqlite3_exec(base, reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), nullptr,
                         nullptr, nullptr);
        sqlite3_finalize(stmt);
        sqlite3_close(modele);
    }

    std::string m_chemin;
};

// A rate is the count divided by the time, and kInvert turns it into time per event: 10 iterations
// are 655,350 events, so 0.65535 s reads as 1 µs.
void parEvenement(benchmark::State& state) {
    state.counters["par_evenement"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEvenements,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Classique(benchmark::State& state) {
    DebugStream::desactiver();
    BaseBanc base;
    std::mt19937 aleatoire(7);
    std::vector<Evenement> evenements(kEvenements);
    for (Evenement& e : evenements) {
        const int i = static_cast<int>(aleatoire() % kDefautsClassiques);
        e.numLID(i / 50 + 1);
        e.numAbsolu(i % 50 + 1);
    }
    // Declared after base, so it is destroyed before the database file is removed.
    JddObj jdd("JDD_DEFAUTS");
    for (auto _ : state) {
        PorteeLecture lecture;
        for (Evenement& e : evenements)
            jdd.recupererInformationsTable(e);
        benchmark::DoNotOptimize(evenements.data());
    }
    parEvenement(state);
}

void FullCan(benchmark::State& state) {
    DebugStream::desactiver();
    BaseBanc base;
    std::mt19937 aleatoire(11);
    std::vector<Evenement> modeles(kEvenements);
    for (Evenement& e : modeles) {
        const int i = static_cast<int>(aleatoire() % kCodesFullCan);
        e.codeDefaut(hexa(i, "%04X"));
        // Most events are logged by the body computer, the others by their own unit.
        e.codeUCE(aleatoire() % 4 == 0 ? kUnites[1 + i % 6] : "12");
    }
    JddObj jdd("JDD_DEFAUTS");
    std::vector<Evenement> evenements;
    for (auto _ : state) {
        state.PauseTiming();
        evenements = modeles; // the search rewrites the unit code
        state.ResumeTiming();
        PorteeLecture lecture;
        for (Evenement& e : evenements)
            jdd.recupererInformationsTableFullCAN(e, "BANC", kAssoc);
        benchmark::DoNotOptimize(evenements.data());
    }
    parEvenement(state);
}

} // namespace

BENCHMARK(Classique)->Unit(benchmark::kMillisecond);
BENCHMARK(FullCan)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
