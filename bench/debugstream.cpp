// Cost of a debug line: switched off (the library's normal case) and written to a log file.
#include <debugout/DebugStream.h>
#include <debugout/FileDebugSink.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>

namespace {

// Mixes text, an integer and a float, and std::endl ends and flushes each line.
void ecrireLigne(unsigned long i) {
    DebugStream::acqFlux("src\\JDDOBJ")
        << "JddObj::lireKmTotal : " << i << ", tension " << 12.5f << std::endl;
}

void LigneDesactivee(benchmark::State& state) {
    // The sink is shared by the whole process, so it is kept here and put back at the end for the
    // next benchmark.
    auto precedent = DebugStream::sink();
    DebugStream::desactiver();
    unsigned long i = 0;
    for (auto _ : state) {
        ecrireLigne(i++);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    DebugStream::setSink(precedent);
}
BENCHMARK(LigneDesactivee);

void LigneEcriteDansUnFichier(benchmark::State& state, const char* chemin) {
    auto precedent = DebugStream::sink();
    auto sink = std::make_shared<FileDebugSink>(chemin);
    // Leaves before setSink(), so the previous sink is still in place and needs no restoring.
    if (!sink->ok()) {
        state.SkipWithError("cannot open the log file");
        return;
    }
    DebugStream::setSink(sink);
    unsigned long i = 0;
    for (auto _ : state)
        ecrireLigne(i++);
    // Runs after the timed loop, while the file sink is still the current one.
    DebugStream::flush();
    state.SetItemsProcessed(state.iterations());
    DebugStream::setSink(precedent);
}
// The null device shows the cost without storage, the second case that of a real file.
BENCHMARK_CAPTURE(LigneEcriteDansUnFichier, dev_null, "/dev/null");
BENCHMARK_CAPTURE(LigneEcriteDansUnFichier, tmp, "/tmp/helvo_bench_debug.log");

} // namespace

BENCHMARK_MAIN();
