// The full load of a 65,535-record fault log (decode, label, pair), classic and FullCAN, over
// 5,000 distinct faults, with the database the generator made for them (build/data/bench/).
#include <debugout/DebugStream.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

namespace {

const std::string kDossier = std::string(HELVO_DATA_DIR) + "/bench";
const std::string kTable = "JDD_GENERE";
const std::string kVehicule = "VEHICULE_GENERE";
// The association text of the generator (assocGeneree).
const std::string kAssoc = "BSI:NEW_VERSION|MOTEUR:NEW_VERSION|BVA:NEW_VERSION|ABS:NEW_VERSION|"
                           "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";

double picMio() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void charger(benchmark::State& state, bool fullCAN) {
    DebugStream::desactiver();
    ReglagesHote& r = ReglagesHote::instance();
    r.fichierJdd = kDossier + (fullCAN ? "/fullcan_65535.bin" : "/classique_65535.bin");
    r.baseDefauts = r.baseFullCan = r.baseThesau = kDossier + "/generee.db";
    r.fichierDebugIni.clear();
    std::size_t evenements = 0;
    for (auto _ : state) {
        auto jdd = std::make_unique<JddObj>(kTable);
        if (!jdd->initialiserJdd(fullCAN, kVehicule, kAssoc)) {
            state.SkipWithError("the generated log did not load (built with the benchmarks on?)");
            break;
        }
        evenements = jdd->listeEvenement().size();
        benchmark::DoNotOptimize(evenements);
        // Freeing the journal is the end of a run, not part of the load.
        state.PauseTiming();
        jdd.reset();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(evenements);
    state.counters["peak_MiB"] = picMio();
    ConnexionSqlite::fermerToutes();
}

void BM_ChargementClassique(benchmark::State& state) {
    charger(state, false);
}
void BM_ChargementFullCan(benchmark::State& state) {
    charger(state, true);
}

} // namespace

BENCHMARK(BM_ChargementClassique)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ChargementFullCan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
