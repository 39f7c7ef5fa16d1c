// Fuzz target of the fault-log reader: every input is read as a classic log and as a FullCAN
// log, through the same file, settings and databases as a real load. Besides the sanitizers'
// findings, a load that fails and keeps events, or an event that does not match the file, stops
// the run.
#include <debugout/DebugStream.h>
#include <helvo/JddObj.h>
#include <utilkit/ReglagesHote.h>

#include "GestionnaireContexteJDDFullCan.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

const std::string kTable = "JDD_DEFAUTS";
const std::string kVehicule = "BERLINE_2010";
const std::string kAssoc = "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|"
                           "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";

std::string g_dossier;
std::string g_fichier;

void nettoyer() {
    std::error_code ec;
    std::filesystem::remove_all(g_dossier, ec);
}

void verifier(bool condition, const char* quoi) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_jdd: %s\n", quoi);
        std::abort();
    }
}

void lire(bool fullCAN, std::size_t taille) {
    JddObj jdd(kTable);
    const bool charge = jdd.initialiserJdd(fullCAN, kVehicule, kAssoc);
    const TableauEvenements& liste = jdd.listeEvenement();
    if (!charge) {
        verifier(liste.empty() && jdd.resultatFiltre().empty(), "a failed load kept events");
        return;
    }
    // Every record takes at least 8 bytes (classic) or 10 (FullCAN) after the 7 of the header.
    verifier(liste.size() <= (taille - 7) / (fullCAN ? 10 : 8), "more events than records fit");
    for (const Evenement* e : liste) {
        verifier(e != nullptr, "a null event in the list");
        verifier(e->apparition() || e->disparition(), "an event without any context");
        if (!fullCAN)
            continue;
        const ValeursContexte* c = e->apparition() ? e->apparition() : e->disparition();
        for (const VaJDD& va : c->lesVA())
            verifier(va.getNbOctetValeur() ==
                         GestionnaireContexteJDDFullCan::getNbOctetValeur(va.getTypeVA()),
                     "a variable whose size is not its type's");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string modele = std::string(base) + "/helvo-fuzz-XXXXXX";
    if (mkdtemp(modele.data()) == nullptr) {
        std::perror("fuzz_jdd: mkdtemp");
        std::exit(1);
    }
    g_dossier = modele;
    g_fichier = g_dossier + "/jdd.bin";
    std::atexit(nettoyer);

    ReglagesHote& r = ReglagesHote::instance();
    r.fichierJdd = g_fichier;
    r.baseDefauts = r.baseFullCan = r.baseThesau = std::string(HELVO_DATA_DIR) + "/helvo.db";
    r.fichierDebugIni.clear();
    // The debug lines are the tests' concern; building them here would halve the runs.
    DebugStream::desactiver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    std::FILE* f = std::fopen(g_fichier.c_str(), "wb");
    if (f == nullptr)
        return 0;
    if (taille > 0)
        std::fwrite(donnees, 1, taille, f);
    std::fclose(f);
    lire(false, taille);
    lire(true, taille);
    return 0;
}
