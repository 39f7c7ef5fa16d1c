/*
 * Declares the command-line options on a CLI11 application and turns them, once parsed, into the
 * settings a command runs with. The parser writes into an OptionsCommunes; appliquerOptions then
 * reads the settings file into the shared ReglagesHote instance and lays the options over it. The
 * checks in the unnamed namespace work on that merged result, and the raw options serve them to
 * name the source of a bad value. Reading, overriding, checking and opening the debug log must
 * stay in that order. The first failure stops the sequence with its message in erreur.
 */
#include "Commandes.h"
#include "SortiesEntrees.h"

#include <debugout/DebugStream.h>
#include <debugout/FileDebugSink.h>
#include <phrasebook/PhraseBook.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/SqlQuery.h>
#include <utilkit/CheminLocal.h>
#include <utilkit/DebugINI.h>
#include <utilkit/FichierLecture.h>
#include <utilkit/ReglagesHote.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The settings file to read, and whether it was named (a named file must exist).
std::pair<std::string, bool> fichierReglages(const OptionsCommunes& o) {
    if (!o.config.empty())
        return {o.config, true};
    // A variable that is set but empty counts as unset, so HELVO_CONFIG= falls through to
    // helvo.ini instead of naming an empty path.
    if (const char* env = std::getenv("HELVO_CONFIG"); env && *env)
        return {env, true};
    // The false lets appliquerOptions skip its existence test, so a working folder without
    // helvo.ini is not refused there.
    return {"helvo.ini", false};
}

bool estDossier(const std::string& chemin) {
    // The error_code overload does not throw: a path that is missing or cannot be examined gives
    // false, the same answer as a plain file.
    std::error_code ec;
    return !chemin.empty() && std::filesystem::is_directory(chemin, ec);
}

// The first 16 bytes of every SQLite 3 database file.
constexpr char kEnteteSqlite[] = "SQLite format 3";

// Why the file cannot serve as a fault database; empty when it can.
std::string defautBase(const std::string& chemin) {
    FichierLecture fichier(chemin);
    // Tested before ouvert() so that a folder gets its own wording instead of the general reason
    // for a failed open.
    if (fichier.etat() == FichierLecture::Etat::Dossier)
        return "is not a file";
    if (!fichier.ouvert())
        return fichier.raison();
    // sizeof counts the terminating zero: 15 characters plus the zero make the 16 bytes, and
    // memcmp below compares that zero too.
    char entete[sizeof kEnteteSqlite] = {};
    std::size_t lus = 0;
    // One lire may return fewer bytes than asked for, so the loop goes on from where the last one
    // stopped: 10 bytes, then the 6 left. A return of 0 ends it early, and lus then tells that the
    // file is too short.
    while (lus < sizeof entete) {
        long n = fichier.lire(entete + lus, sizeof entete - lus);
        if (n < 0)
            return "cannot be read";
        if (n == 0)
            break;
        lus += static_cast<std::size_t>(n);
    }
    // An empty or short file fails on the count before its bytes are compared.
    if (lus != sizeof entete || std::memcmp(entete, kEnteteSqlite, sizeof entete) != 0)
        return "is not an SQLite database";
    return {};
}

// The tables and columns that the lookups of the run read, each in the database that holds it:
// the classic table for a classic log, the FullCAN tables for a FullCAN one. A lookup without a
// table name runs no query and needs none.
bool verifierTables(const OptionsCommunes& o, const ReglagesHote& r, std::string& erreur) {
    if (r.nomTable.empty())
        return true;
    // base is a reference into the ReglagesHote passed in, so the entries must not outlive it. nom
    // is a copy because it is built from a literal in one branch and from a setting in the other.
    struct Table {
        const std::string& base;
        const char* reglage;
        std::string nom;
        std::vector<const char*> colonnes;
    };
    std::vector<Table> tables;
    // FullCAN without a vehicle name is checked as a classic log. executerCompare derives its
    // layout from the same two settings, so the conditions have to change together.
    if (r.fullCAN && !r.nomVehicule.empty()) {
        tables.push_back(
            {r.baseFullCan, "[Bases] FullCan", "FULLCAN_FAMILLE", {"VEHICULE", "UCE", "FAMILLE"}});
        tables.push_back({r.baseFullCan,
                          "[Bases] FullCan",
                          "FULLCAN_LIBELLE",
                          {"VEHICULE", "UCE", "CODE_DEFAUT", "ECU", "PHRASE"}});
        tables.push_back({r.baseThesau, "[Bases] Thesau", "FAMILLE_THESAU", {"FAMILLE", "PHRASE"}});
    } else {
        tables.push_back({r.baseDefauts,
                          "[Bases] Defauts",
                          r.nomTable,
                          {"LID", "NUM_ABSOLU", "CODE_DEFAUT", "PHRASE", "GROUPE"}});
    }
    for (const Table& t : tables) {
        const std::string reglage = o.db.empty() ? t.reglage : "--db";
        // verifierReglages passes over an empty path; here it is an error, because a lookup of
        // this run needs the table. The message can name the setting without looking at --db,
        // since a given --db fills all three paths.
        if (t.base.empty()) {
            erreur = "table " + t.nom + " has no database: " + t.reglage + " is empty";
            return false;
        }
        const std::string base = "database " + t.base + " (" + reglage + ")";
        std::string detail;
        switch (ConnexionSqlite::pour(t.base).verifierTable(t.nom, t.colonnes, detail)) {
        case ConnexionSqlite::Verification::OK:
            // This continue goes on to the next table of the enclosing loop, while the break of
            // the other cases leaves the switch and reaches the return false below it.
            continue;
        case ConnexionSqlite::Verification::TABLE_ABSENTE:
            erreur = base + " has no table " + t.nom;
            break;
        case ConnexionSqlite::Verification::COLONNE_ABSENTE:
            erreur = base + ": table " + t.nom + " has no column " + detail;
            break;
        case ConnexionSqlite::Verification::ILLISIBLE:
            erreur = base + " cannot be read: " + detail;
            break;
        }
        return false;
    }
    return true;
}

// The settings that would make the run fail in a way the technician cannot see on the screens
// (every label missing, a log that cannot be read, files written where they cannot be), told
// before anything is opened or written. o tells which values came from the command line, so
// that the message names the option the user typed.
bool verifierReglages(const OptionsCommunes& o, const ReglagesHote& r, std::string& erreur) {
    struct Base {
        const std::string& chemin;
        const char* reglage;
    };
    const Base bases[] = {{r.baseDefauts, "[Bases] Defauts"},
                          {r.baseFullCan, "[Bases] FullCan"},
                          {r.baseThesau, "[Bases] Thesau"}};
    // The headers are checked before verifierTables queries the files, so a file of another kind
    // is reported as such and not as a missing table. Unset databases are passed over.
    for (const Base& b : bases) {
        if (b.chemin.empty())
            continue;
        if (std::string defaut = defautBase(b.chemin); !defaut.empty()) {
            erreur =
                "database " + b.chemin + " (" + (o.db.empty() ? b.reglage : "--db") + ") " + defaut;
            return false;
        }
    }
    // Has to come before verifierTables, which hands this name to the database connection. By the
    // rule in the message, defauts_2 is accepted and 2_defauts is not.
    if (!r.nomTable.empty() && !SqlQuery::estIdentifiant(r.nomTable)) {
        erreur = "table name \"" + r.nomTable + "\" (" +
                 (o.table.empty() ? "[Bases] Table" : "--table") +
                 ") is not an SQL identifier: letters, digits and _, not starting with a digit";
        return false;
    }
    if (!verifierTables(o, r, erreur))
        return false;
    struct Fichier {
        std::string chemin;
        const char* quoi;
        const char* reglage;
        const char* option;
        bool optionDonnee;
    };
    // The paths go through cheminLocal first, so the test and the message both use the local form
    // of the path.
    const Fichier fichiers[] = {
        {cheminLocal(r.fichierJdd), "fault-log file", "[Journal] Fichier", "LOGFILE",
         !o.fichierJdd.empty()},
        {cheminLocal(r.fichierPrecedent), "previous read", "[Journal] Precedent", "--previous",
         !o.precedent.empty()},
        {cheminLocal(r.fichierDebug), "debug log", "[Fichiers] Debug", "--debug-log",
         !o.debugLog.empty()},
        {cheminLocal(r.fichierTrace), "trace file", "[Fichiers] Trace", "--trace",
         !o.trace.empty()},
    };
    for (const Fichier& f : fichiers) {
        // An unset or missing file passes: this loop refuses directories and leaves other failures
        // to the code that opens the file.
        if (estDossier(f.chemin)) {
            erreur = std::string(f.quoi) + " " + f.chemin + " (" +
                     (f.optionDonnee ? f.option : f.reglage) + ") is a directory";
            return false;
        }
    }
    return true;
}

// The dictionaries when neither the settings nor HELVO_DATA_DIR name them: those installed
// beside the program (PREFIX/share/helvo/phrases for PREFIX/bin/helvo), else the library's own
// default, the folder of the build.
std::string dossierPhrases(const ReglagesHote& r) {
    if (!r.dossierPhrases.empty())
        return r.dossierPhrases;
    // When HELVO_DATA_DIR holds a value, the installed folder is not tried and the choice is left
    // to dossierPhrasesParDefaut.
    if (const char* data = std::getenv("HELVO_DATA_DIR"); !data || !*data) {
        std::error_code ec;
        // On Linux this link leads to the running program, whatever the working folder or the name
        // it was called by. If it cannot be read, ec is set and the default folder is used.
        auto programme = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // Two parents up from the program is the prefix: /usr/local/bin/helvo gives
            // /usr/local, then /usr/local/share/helvo/phrases.
            auto installe = programme.parent_path().parent_path() / "share/helvo/phrases";
            if (std::filesystem::is_directory(installe, ec))
                return installe.string();
        }
    }
    return dossierPhrasesParDefaut();
}

} // namespace

void ajouterOptionsCommunes(CLI::App& app, OptionsCommunes& o) {
    ajouterOptionsReglages(app, o);
    app.add_option("LOGFILE", o.fichierJdd, "fault-log file (default: [Journal] Fichier)")
        ->type_name("FILE");
}

// CLI11 keeps references to the fields of o and fills them during parsing, so o must outlive the
// application's parse. A command with its own file arguments, such as compare, calls this directly
// to do without LOGFILE.
void ajouterOptionsReglages(CLI::App& app, OptionsCommunes& o) {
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
    // A value other than fr or en is refused while parsing. The field is an optional, so that
    // appliquerOptions can tell an option not given from a chosen language.
    app.add_option("--lang", o.langue, "language of the texts")
        ->check(CLI::IsMember({"fr", "en"}))
        ->type_name("LANG");
    app.add_option("--debug-log", o.debugLog, "write the debug log to FILE")->type_name("FILE");
}

void ajouterOptionsRun(CLI::App& app, OptionsCommunes& o) {
    // The bound must match the size of OptionsCommunes::zones; the option number is one above the
    // index, so --zone1 fills zones[0].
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
    app.add_option("--previous", o.precedent,
                   "an earlier read of the same vehicle's log: the menu offers the changes since")
        ->type_name("FILE");
}

// The value lives in a function static and is handed out by reference, so a sub-command's callback
// can assign it. It stays empty until one does, which sets "no sub-command stored a code" apart
// from exit code 0.
std::optional<int>& codeSortieCommande() {
    static std::optional<int> code;
    return code;
}

int appliquerOptions(const OptionsCommunes& o, std::string& erreur) {
    ReglagesHote& r = ReglagesHote::instance();

    auto [config, nomme] = fichierReglages(o);
    std::error_code ec;
    // With the error_code form, a path that cannot be examined is reported as not found instead of
    // throwing.
    if (nomme && !std::filesystem::exists(config, ec)) {
        erreur = "settings file " + config + " not found";
        return kSortieInstallation;
    }
    if (!r.lireFichier(config, erreur))
        return kSortieInstallation;

    // From here each given option replaces the value just read from the file, so these lines must
    // follow lireFichier. An empty string means not given, hence an option cannot blank a setting.
    if (!o.fichierJdd.empty())
        r.fichierJdd = o.fichierJdd;
    if (!o.precedent.empty())
        r.fichierPrecedent = o.precedent;
    if (!o.db.empty())
        r.baseDefauts = r.baseFullCan = r.baseThesau = o.db;
    if (!o.table.empty())
        r.nomTable = o.table;
    // Order of choice: --lang, then a language the settings file gave, then the environment.
    // langueLue is what tells a language read from the file from a mere default.
    if (o.langue)
        r.langue = *o.langue;
    else if (!r.langueLue)
        r.langue = ReglagesHote::langueEnvironnement();
    if (!o.debugLog.empty())
        r.fichierDebug = o.debugLog;
    if (!o.trace.empty())
        r.fichierTrace = o.trace;
    // The flag can turn FullCAN on but not off: without it, the value of the settings file stands.
    if (o.fullcan)
        r.fullCAN = true;
    if (!o.vehicule.empty())
        r.nomVehicule = o.vehicule;
    if (!o.assoc.empty())
        r.assoc = o.assoc;

    // Set before verifierReglages, whose table checks are the first use of the databases here, so
    // that they already follow the configured lock wait.
    ConnexionSqlite::attenteVerrou(r.attenteVerrou);
    // Everything is checked before the debug log is opened, so that a run refused for its
    // settings leaves no file behind.
    if (!verifierReglages(o, r, erreur))
        return kSortieInstallation;
    PHRASEBOOK_GlobalExternalData::gObj().ordreUnites = r.ordreUnites;
    const std::string phrases = dossierPhrases(r);
    if (!chargerDictionnaires(phrases, r.langue, erreur))
        return kSortieInstallation;
    // The library reads it later, in the middle of the run: a malformed file is reported now.
    if (!DebugINI().verifier(erreur))
        return kSortieInstallation;
    // Needs the final paths and the dictionary folder, and must precede the FileDebugSink below,
    // whose opening would already empty an input named as the debug log.
    if (!verifierSortiesEntrees(o, r, config, phrases, erreur))
        return kSortieInstallation;

    if (r.fichierDebug.empty()) {
        DebugStream::desactiver();
    } else {
        std::string chemin = cheminLocal(r.fichierDebug);
        auto sink = std::make_shared<FileDebugSink>(chemin);
        if (!sink->ok()) {
            erreur =
                "cannot open the debug log " + chemin + ": " +
                (sink->erreur() == ELOOP ? "it is a symbolic link" : std::strerror(sink->erreur()));
            return kSortieInstallation;
        }
        DebugStream::setSink(sink);
    }
    return kSortieNormale;
}
