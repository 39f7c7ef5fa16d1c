#pragma once

// The generated logs of the benchmarks and a run's data loaded from one of them. The build makes
// the 65,535-record logs of both layouts and their database into data/bench/; bench/run.sh adds
// the smaller logs there (classique_N.bin, fullcan_N.bin) and may point HELVO_BENCH_DATA at
// another folder holding the same files.
#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <helvo/JddObj.h>
#include <logscreens/AffichageContexte.h>
#include <sqlkit/ConnexionSqlite.h>
#include <tracerec/TraceRecorder.h>
#include <utilkit/ReglagesHote.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace banc {

constexpr unsigned kEnregistrementsMax = 65535;
// The names the generator gives its table and its vehicle, and its association text
// (assocGeneree), which names every unit family of that vehicle.
inline const std::string kTable = "JDD_GENERE";
inline const std::string kVehicule = "VEHICULE_GENERE";
inline const std::string kAssoc = "BSI:NEW_VERSION|MOTEUR:NEW_VERSION|BVA:NEW_VERSION|"
                                  "ABS:NEW_VERSION|AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|"
                                  "RADIO:NEW_VERSION|";

inline std::string dossier() {
    if (const char* d = std::getenv("HELVO_BENCH_DATA"); d && *d)
        return d;
    return std::string(HELVO_DATA_DIR) + "/bench";
}

inline std::string fichierJdd(bool fullCAN, unsigned nbEnregistrements) {
    return dossier() + (fullCAN ? "/fullcan_" : "/classique_") + std::to_string(nbEnregistrements) +
           ".bin";
}

inline bool existe(bool fullCAN, unsigned nbEnregistrements) {
    std::error_code ec;
    return std::filesystem::is_regular_file(fichierJdd(fullCAN, nbEnregistrements), ec);
}

// The host's settings of a run on a generated log, the debug stream off.
inline void reglerHote(bool fullCAN, unsigned nbEnregistrements) {
    DebugStream::desactiver();
    ReglagesHote& r = ReglagesHote::instance();
    r.fichierJdd = fichierJdd(fullCAN, nbEnregistrements);
    r.baseDefauts = r.baseFullCan = r.baseThesau = dossier() + "/generee.db";
    r.nomTable = kTable;
    r.fichierDebugIni.clear();
    r.dossierPhrases = std::string(HELVO_DATA_DIR) + "/phrases";
    r.langue = "fr";
    r.fullCAN = fullCAN;
    r.nomVehicule = fullCAN ? kVehicule : std::string();
    r.assoc = fullCAN ? kAssoc : std::string();
}

// Loads a generated log into a journal, as the loading state does.
inline bool charger(JddObj& journal, bool fullCAN) {
    return journal.initialiserJdd(fullCAN, fullCAN ? kVehicule : std::string(),
                                  fullCAN ? kAssoc : std::string());
}

// A run's data with a generated log loaded and, as after the presentation menu, the whole log
// as the filter result.
class Run {
public:
    Run(bool fullCAN, unsigned nbEnregistrements = kEnregistrementsMax)
        : m_donnees(kTable, "Helvo", "", "", "", fullCAN, fullCAN ? kVehicule : "",
                    fullCAN ? kAssoc : "") {
        reglerHote(fullCAN, nbEnregistrements);
        m_charge = charger(*m_donnees.journalDftCom(), fullCAN);
        TableauEvenements tout = m_donnees.listeEvenement();
        m_donnees.journalDftCom()->setResultatFiltre(tout);
    }
    bool charge() const { return m_charge; }
    DonneesAutomateJdd& donnees() { return m_donnees; }

    // Drops the record that a search handed over, as the context display does.
    void viderContexte() {
        delete m_donnees.contexte();
        m_donnees.contexte(nullptr);
    }

private:
    DonneesAutomateJdd m_donnees;
    bool m_charge = false;
};

// Ends a benchmark whose generated log is missing or did not load.
inline bool verifier(benchmark::State& state, bool ok) {
    if (!ok)
        state.SkipWithError(("the generated log " + ReglagesHote::instance().fichierJdd +
                             " did not load (bench/run.sh makes it)")
                                .c_str());
    return ok;
}

// Peak resident memory of the process so far, in MiB.
inline double picMio() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// A trace file of the process in the temporary folder, removed at the end.
class TraceTemporaire {
public:
    TraceTemporaire()
        : m_chemin((std::filesystem::temp_directory_path() /
                    ("helvo-bench-trace-" + std::to_string(getpid()) + ".json"))
                       .string()) {
        TraceRecorder::instance().fichier(m_chemin);
    }
    ~TraceTemporaire() { std::remove(m_chemin.c_str()); }
    const std::string& chemin() const { return m_chemin; }

private:
    std::string m_chemin;
};

} // namespace banc
