// Costs of the event model and the variable texts on a full log: copying events with FullCAN
// contexts, and formatting every variable of them.
#include "GestionnaireContexteJDDFullCan.h"

#include <helvo/Evenement.h>

#include <debugout/DebugStream.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kEvenementsMax = 65535;

// Builds a context holding one variable of each type from 1 to 16, so that every formatting case
// numbered in that range is met once.
ValeursContexte contexteFullCan() {
    ValeursContexte c;
    c.km(123456);
    for (unsigned char type = 1; type <= 16; ++type) {
        const unsigned n = GestionnaireContexteJDDFullCan::getNbOctetValeur(type);
        // The length comes from the type, and the fill byte too: type 5 gives bytes of 35. The
        // largest, 16 * 7 = 112, still fits a signed char.
        const std::string octets(n, static_cast<char>(type * 7));
        VaJDD va;
        va.setTypeVA(type);
        va.setNbOctetValeur(n);
        va.setValeurVA(octets.data(), n);
        c.addLesVA(va);
    }
    return c;
}

void BM_CopieEvenements(benchmark::State& state) {
    Evenement modele;
    modele.codeFullCan(0x8123, 0xD2, Evenement::CALCULATEUR_CODE_HEXA);
    const ValeursContexte c = contexteFullCan();
    modele.apparition(&c);
    for (auto _ : state) {
        // Building the vector copies the model once per element; its destruction at the end of the
        // pass is timed too.
        std::vector<Evenement> copies(static_cast<std::size_t>(state.range(0)), modele);
        benchmark::DoNotOptimize(copies.data());
    }
    // Items are events: 10 passes of 1024 count as 10,240.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopieEvenements)->Arg(1024)->Arg(kEvenementsMax)->Unit(benchmark::kMillisecond);

void BM_FormaterContextes(benchmark::State& state) {
    // Keeps debug output from weighing on the measured formatting.
    DebugStream::desactiver();
    const ValeursContexte c = contexteFullCan();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            // Fresh vectors for each context, so the texts do not pile up over the passes.
            StringVector libelles, valeurs;
            for (const VaJDD& va : c.lesVA())
                GestionnaireContexteJDDFullCan::formaterVA(
                    va.getTypeVA(), va.valeurVA(), va.getNbOctetValeur(), libelles, valeurs);
            benchmark::DoNotOptimize(valeurs.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormaterContextes)->Arg(1024)->Arg(kEvenementsMax)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
