/*
 * Refuses a run whose debug log or trace would overwrite one of its own inputs.
 * verifierSortiesEntrees takes the identity of each output that already exists and looks for it
 * among the files gathered by entrees, comparing device and inode instead of path text. It expects
 * settings with the command-line options already applied, and must be called before an output is
 * opened.
 */
#include "SortiesEntrees.h"

#include <utilkit/CheminLocal.h>
#include <utilkit/DebugINI.h>
#include <utilkit/ReglagesHote.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct Fichier {
    std::string chemin;
    std::string quoi;    // "debug log", "database", ...
    std::string reglage; // where it was set: the option or the setting
};

// Device and inode of an existing file, links followed.
std::optional<std::pair<dev_t, ino_t>> identite(const std::string& chemin) {
    // stat, unlike lstat, follows links, so a link and its target give the same pair. An empty
    // path or a failed stat gives no identity.
    struct stat etat {};
    if (chemin.empty() || ::stat(chemin.c_str(), &etat) != 0)
        return std::nullopt;
    return std::make_pair(etat.st_dev, etat.st_ino);
}

// Unset or missing files may be in the list: they have no identity and so match nothing. A new
// kind of input has to be added here to be protected.
std::vector<Fichier> entrees(const OptionsCommunes& o, const ReglagesHote& r,
                             const std::string& config, const std::string& dossierPhrases) {
    std::vector<Fichier> e;
    e.push_back({cheminLocal(r.fichierJdd), "fault-log file",
                 o.fichierJdd.empty() ? "[Journal] Fichier" : "LOGFILE"});
    e.push_back({cheminLocal(r.fichierPrecedent), "previous read",
                 o.precedent.empty() ? "[Journal] Precedent" : "--previous"});
    // The debug settings may have the library read the simulated log instead.
    if (DebugINI().LireFichierINI("General", "ModeJDD", "Reel") == "Simule")
        e.push_back(
            {cheminLocal("c:\\tmp\\jddtest.bin"), "simulated fault-log file", "[General] ModeJDD"});
    // The database paths are used as they stand, without cheminLocal, just as defautBase opens
    // them.
    const std::pair<const std::string&, const char*> bases[] = {{r.baseDefauts, "[Bases] Defauts"},
                                                                {r.baseFullCan, "[Bases] FullCan"},
                                                                {r.baseThesau, "[Bases] Thesau"}};
    for (const auto& [chemin, reglage] : bases)
        e.push_back({chemin, "database", o.db.empty() ? reglage : "--db"});
    // Follows the same order as fichierReglages, so that the message names the source that really
    // supplied config.
    const char* env = std::getenv("HELVO_CONFIG");
    const char* sourceConfig = !o.config.empty() ? "--config"
                               : env && *env     ? "HELVO_CONFIG"
                                                 : "the working folder";
    e.push_back({config, "settings file", sourceConfig});
    e.push_back({cheminLocal(r.fichierDebugIni), "debug settings file", "[Fichiers] DebugIni"});
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception, and so
    // adds no dictionaries.
    for (const auto& entree : fs::directory_iterator(fs::path(dossierPhrases) / r.langue, ec))
        e.push_back({entree.path().string(), "phrase dictionary", "[Langue] Dictionnaires"});
    return e;
}

} // namespace

bool verifierSortiesEntrees(const OptionsCommunes& o, const ReglagesHote& r,
                            const std::string& config, const std::string& dossierPhrases,
                            std::string& erreur) {
    const Fichier sorties[] = {
        {cheminLocal(r.fichierDebug), "debug log",
         o.debugLog.empty() ? "[Fichiers] Debug" : "--debug-log"},
        {cheminLocal(r.fichierTrace), "trace file",
         o.trace.empty() ? "[Fichiers] Trace" : "--trace"},
    };
    std::vector<Fichier> lus;
    // The list is built when the first existing output is met and reused for the second. A run
    // whose outputs are unset or new never scans the dictionary folder.
    bool lusConnus = false;
    for (const Fichier& sortie : sorties) {
        auto ecrite = identite(sortie.chemin);
        // An output that does not exist yet cannot be one of the inputs.
        if (!ecrite)
            continue;
        if (!lusConnus) {
            lus = entrees(o, r, config, dossierPhrases);
            lusConnus = true;
        }
        for (const Fichier& entree : lus) {
            // ecrite holds a value here, so an input without an identity compares as different and
            // is skipped.
            if (identite(entree.chemin) != ecrite)
                continue;
            erreur = sortie.quoi + " " + sortie.chemin + " (" + sortie.reglage + ") is the " +
                     entree.quoi + " " + entree.chemin + " (" + entree.reglage +
                     "): writing it would destroy what the run reads";
            return false;
        }
    }
    return true;
}
