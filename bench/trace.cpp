// The trace of a generated 65,535-record log of each layout, as the loading state records it.
// The state loads the log and then traces it; the time of the trace is the state's time less
// that of a load of the same log made just before it. The trace streams its fault items out, so
// the memory it needs beyond the loaded journal must stay small and must not grow with the log:
// the counters give the memory that the journal keeps, the peak of the load and the peak of the
// state (load and trace), counted by the allocator of this program and the library's pools of
// events and contexts.
#include "JournalGenere.h"

#include "EtatInitialiser.h"
#include "ReserveObjets.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Bytes of the C++ heap in use, and the most in use (with the pools) since the last mark.
std::size_t g_enUsage = 0;
std::size_t g_pic = 0;

// Bytes in use on the heap and in the pools.
std::size_t usage() {
    return g_enUsage + ReserveObjets::octetsOccupes();
}

void* allouer(std::size_t taille) {
    void* p = std::malloc(taille == 0 ? 1 : taille);
    if (!p)
        throw std::bad_alloc();
    g_enUsage += malloc_usable_size(p);
    if (usage() > g_pic)
        g_pic = usage();
    return p;
}

void liberer(void* p) noexcept {
    if (!p)
        return;
    g_enUsage -= malloc_usable_size(p);
    std::free(p);
}

void marquer() {
    g_pic = usage();
}

// The peak since the last mark: the pools take their room without this program's allocator,
// so what they hold now counts too.
std::size_t pic() {
    return std::max(g_pic, usage());
}

double mio(std::size_t octets) {
    return static_cast<double>(octets) / (1024.0 * 1024.0);
}

using Horloge = std::chrono::steady_clock;

double secondes(Horloge::time_point debut) {
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

void BM_Trace(benchmark::State& state, bool fullCAN, unsigned nbEnregistrements) {
    banc::reglerHote(fullCAN, nbEnregistrements);
    banc::TraceTemporaire trace;
    double journal = 0, picChargement = 0, picEtat = 0, etat = 0;
    const std::size_t depart = usage();
    for (auto _ : state) {
        std::size_t avant = usage();
        marquer();
        auto debut = Horloge::now();
        auto seul = std::make_unique<JddObj>(banc::kTable);
        if (!banc::verifier(state, banc::charger(*seul, fullCAN)))
            break;
        const double chargement = secondes(debut);
        journal = mio(usage() - avant);
        picChargement = mio(pic() - avant);
        seul.reset();

        auto donnees = std::make_unique<DonneesAutomateJdd>(banc::kTable, "Helvo", "", "", "",
                                                            fullCAN, fullCAN ? banc::kVehicule : "",
                                                            fullCAN ? banc::kAssoc : "");
        // A run writes a trace of its own (the default names carry the time): the trace of the
        // iteration before is not replaced, it goes before the clock starts.
        std::remove(trace.chemin().c_str());
        avant = usage();
        marquer();
        debut = Horloge::now();
        EtatInitialiser initialiser;
        const auto suivant = initialiser.activer(*donnees, EtatAutomateJdd::INITIALISER);
        etat = secondes(debut);
        picEtat = mio(pic() - avant);
        if (suivant != EtatAutomateJdd::CHOISIR_PRESENTATION) {
            state.SkipWithError("the loading state did not load the generated log");
            break;
        }
        state.SetIterationTime(etat - chargement);
        donnees.reset();
    }
    state.counters["state_ms"] = etat * 1000;
    state.counters["journal_MiB"] = journal;
    state.counters["load_peak_MiB"] = picChargement;
    state.counters["state_peak_MiB"] = picEtat;
    // What the trace needed on top of the load: the state's peak less the load's.
    state.counters["trace_extra_MiB"] = picEtat - picChargement;
    // What the runs left behind once their data were deleted: caches, or a leak.
    state.counters["kept_MiB"] = mio(usage() - depart);
    ConnexionSqlite::fermerToutes();
}

void enregistrer() {
    for (bool fullCAN : {false, true})
        for (unsigned n : {8192u, banc::kEnregistrementsMax})
            if (n == banc::kEnregistrementsMax || banc::existe(fullCAN, n))
                benchmark::RegisterBenchmark(
                    (std::string(fullCAN ? "Trace/FullCan/" : "Trace/Classique/") +
                     std::to_string(n))
                        .c_str(),
                    BM_Trace, fullCAN, n)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
}

} // namespace

void* operator new(std::size_t taille) {
    return allouer(taille);
}
void* operator new[](std::size_t taille) {
    return allouer(taille);
}
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    try {
        return allouer(taille);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept {
    try {
        return allouer(taille);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    liberer(p);
}
void operator delete[](void* p) noexcept {
    liberer(p);
}
void operator delete(void* p, std::size_t) noexcept {
    liberer(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    liberer(p);
}

int main(int argc, char** argv) {
    enregistrer();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
