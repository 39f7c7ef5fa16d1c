/*
 * Declares the command-line options and turns them into the process-wide settings a command runs
 * with. The ajouter functions bind CLI11 options to the fields of one OptionsCommunes, so those
 * fields are filled only once the line is parsed. appliquerOptions then layers the sources in
 * order, settings file first and command line over it, into the ReglagesHote singleton, and
 * prepares the debug log, the dictionaries and the debug INI check from the result. It stops at
 * the first failure with a message in erreur, so what comes after that step has not been prepared.
 */
#include "Commandes.h"

#include <debugout/DebugStream.h>
#include <debugout/FileDebugSink.h>
#include <phrasebook/PhraseBook.h>
#include <utilkit/CheminLocal.h>
#include <utilkit/DebugINI.h>
#include <utilkit/ReglagesHote.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The settings file to read, and whether it was named (a named file must exist).
std::pair<std::string, bool> fichierReglages(const OptionsCommunes& o) {
    // The order is the precedence: --config, then HELVO_CONFIG, then helvo.ini in the working
    // directory. A variable set to an empty string counts as not set.
    if (!o.config.empty())
        return {o.config, true};
    if (const char* env = std::getenv("HELVO_CONFIG"); env && *env)
        return {env, true};
    return {"helvo.ini", false};
}

} // namespace

void ajouterOptionsCommunes(CLI::App& app, OptionsCommunes& o) {
    app.add_option("--config", o.config,
                   "host settings file (default: $HELVO_CONFIG, else ./helvo.ini if present)")
        ->type_name("FILE");
    app.add_flag("--fullcan", o.fullcan, "the log is in the FullCAN layout");
    app.add_option("--vehicle", o.vehicule, "vehicle name (FullCAN label lookup)")
        ->type_name("NAME");
    app.add_option("--assoc", o.assoc, "association text (FullCAN label lookup)")
        ->type_name("TEXT");
    app.add_option("--table", o.table, "name of the classic fault table")->type_name("NAME");
    app.add_option("--db", o.db, "one SQLite file for the three fault databases")
        ->type_name("FILE");
    app.add_option("--lang", o.langue, "language of the texts")
        ->check(CLI::IsMember({"fr", "en"}))
        ->type_name("LANG");
    app.add_option("--debug-log", o.debugLog, "write the debug log to FILE")->type_name("FILE");
    app.add_option("LOGFILE", o.fichierJdd, "fault-log file (default: [Journal] Fichier)")
        ->type_name("FILE");
}

void ajouterOptionsRun(CLI::App& app, OptionsCommunes& o) {
    // Option names count from 1 and the array from 0: --zone1 fills zones[0] and --zone4 fills
    // zones[3].
    for (int i = 0; i < 4; ++i)
        app.add_option("--zone" + std::to_string(i + 1), o.zones[i],
                       "header zone " + std::to_string(i + 1))
            ->type_name("TEXT");
    app.add_option("--trace", o.trace, "write the diagnostic trace to FILE")->type_name("FILE");
    app.add_option("--keys", o.keys,
                   "run on the in-memory terminal with these keys (comma-separated, or @FILE)")
        ->type_name("SCRIPT");
    app.add_option("--screens", o.screens, "write each screen awaiting a key to DIR/NNN.txt")
        ->type_name("DIR");
}

// Empty until a sub-command callback stores its code, which tells "no sub-command ran" apart from
// a code of 0.
std::optional<int>& codeSortieCommande() {
    static std::optional<int> code;
    return code;
}

int appliquerOptions(const OptionsCommunes& o, std::string& erreur) {
    ReglagesHote& r = ReglagesHote::instance();

    auto [config, nomme] = fichierReglages(o);
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined is reported as not
    // found.
    if (nomme && !std::filesystem::exists(config, ec)) {
        erreur = "settings file " + config + " not found";
        return kSortieInstallation;
    }
    if (!r.lireFichier(config, erreur))
        return kSortieInstallation;

    // The overrides must follow the file read, or the file would win over the command line.
    if (!o.fichierJdd.empty())
        r.fichierJdd = o.fichierJdd;
    if (!o.db.empty())
        r.baseDefauts = r.baseFullCan = r.baseThesau = o.db;
    if (!o.table.empty())
        r.nomTable = o.table;
    if (o.langue)
        r.langue = *o.langue;
    if (!o.debugLog.empty())
        r.fichierDebug = o.debugLog;
    if (!o.trace.empty())
        r.fichierTrace = o.trace;
    // The flag can only switch the layout on: without it, a fullCAN already set in the settings
    // stays.
    if (o.fullcan)
        r.fullCAN = true;
    if (!o.vehicule.empty())
        r.nomVehicule = o.vehicule;
    if (!o.assoc.empty())
        r.assoc = o.assoc;

    // The debug log first, so that what follows is in it.
    if (r.fichierDebug.empty()) {
        DebugStream::desactiver();
    } else {
        std::string chemin = cheminLocal(r.fichierDebug);
        auto sink = std::make_shared<FileDebugSink>(chemin);
        if (!sink->ok()) {
            erreur = "cannot open the debug log " + chemin;
            return kSortieInstallation;
        }
        DebugStream::setSink(sink);
    }

    PHRASEBOOK_GlobalExternalData::gObj().ordreUnites = r.ordreUnites;
    std::string dossier = r.dossierPhrases.empty() ? dossierPhrasesParDefaut() : r.dossierPhrases;
    // Needs the final r.langue, so it has to run after the --lang override.
    if (!chargerDictionnaires(dossier, r.langue, erreur))
        return kSortieInstallation;

    // The library reads it later, in the middle of the run: a malformed file is reported now.
    if (!DebugINI().verifier(erreur))
        return kSortieInstallation;
    return kSortieNormale;
}
