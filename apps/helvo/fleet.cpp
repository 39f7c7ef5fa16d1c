// helvo fleet: loads the logs of many vehicles, several at a time, with the same settings, and
// prints one row per fault over them all and one row per log.
#include "Commandes.h"

#include "fleet/BilanFlotte.h"
#include "fleet/PoolChargement.h"

#include <export/SortieFlux.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct OptionsFlotte {
    std::vector<std::string> journaux; // LOG...
    std::string liste;                 // --list FILE
    unsigned jobs = 0;                 // --jobs N (0: the cores)
    bool csv = false;
    bool json = false;
    std::string evenements; // --events FILE
};

// The logs named on the command line: the paths themselves, the regular files of a single
// folder sorted by name, or the lines of the list file. False, with the reason, when the folder
// or the list cannot be read.
bool journauxDemandes(const OptionsFlotte& o, std::vector<std::string>& journaux,
                      std::string& erreur) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!o.liste.empty()) {
        if (fs::is_directory(o.liste, ec)) {
            erreur = "log list " + o.liste + " (--list) is a directory";
            return false;
        }
        std::ifstream in(o.liste);
        if (!in) {
            erreur = "cannot read the log list " + o.liste + " (--list): " + std::strerror(errno);
            return false;
        }
        for (std::string ligne; std::getline(in, ligne);)
            if (!ligne.empty())
                journaux.push_back(ligne);
        if (in.bad()) {
            erreur = "cannot read the log list " + o.liste + " (--list)";
            return false;
        }
        return true;
    }
    if (o.journaux.size() == 1 && fs::is_directory(o.journaux[0], ec)) {
        fs::directory_iterator it(o.journaux[0], ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec))
                journaux.push_back(it->path().string());
        if (ec) {
            erreur = "cannot read the folder " + o.journaux[0] + ": " + ec.message();
            return false;
        }
        std::sort(journaux.begin(), journaux.end());
        return true;
    }
    journaux = o.journaux;
    return true;
}

// The input that the events file would overwrite (it is truncated before any log is read): one
// of the logs or a fault database, recognised by device and inode so that a link to it counts
// too. Empty when it is none of them (or does not exist yet).
std::string entreeEcrasee(const std::string& sortie, const std::vector<std::string>& journaux,
                          const ReglagesHote& r) {
    struct stat s {};
    if (::stat(sortie.c_str(), &s) != 0)
        return {};
    const auto meme = [&s](const std::string& chemin) {
        struct stat e {};
        return !chemin.empty() && ::stat(chemin.c_str(), &e) == 0 && e.st_dev == s.st_dev &&
               e.st_ino == s.st_ino;
    };
    for (const std::string& j : journaux)
        if (meme(j))
            return "the log " + j;
    for (const std::string* base : {&r.baseDefauts, &r.baseFullCan, &r.baseThesau})
        if (meme(*base))
            return "the database " + *base;
    return {};
}

int executerFlotte(const OptionsCommunes& options, const OptionsFlotte& o) {
    std::string erreur;
    std::vector<std::string> journaux;
    if (!journauxDemandes(o, journaux, erreur)) {
        std::cerr << "helvo: " << erreur << "\n";
        return kSortieInstallation;
    }
    if (int r = appliquerOptions(options, erreur); r != kSortieNormale) {
        std::cerr << "helvo: " << erreur << "\n";
        return r;
    }
    // The checks of the settings read the databases: the workers open their own.
    ConnexionSqlite::fermerToutes();

    std::optional<SortieFlux> evenements;
    int fdEvenements = -1;
    if (!o.evenements.empty()) {
        if (const std::string entree =
                entreeEcrasee(o.evenements, journaux, ReglagesHote::instance());
            !entree.empty()) {
            std::cerr << "helvo: the events file " << o.evenements << " (--events) is " << entree
                      << ", which it would overwrite\n";
            return kSortieInstallation;
        }
        const int fd = fdEvenements =
            ::open(o.evenements.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            std::cerr << "helvo: cannot write the events file " << o.evenements
                      << " (--events): " << std::strerror(errno) << "\n";
            return kSortieInstallation;
        }
        evenements.emplace(fd);
    }

    const ReglagesHote& r = ReglagesHote::instance();
    BilanFlotte bilan(r.fullCAN && !r.nomVehicule.empty());
    const unsigned processeurs = std::max(1u, std::thread::hardware_concurrency());
    const unsigned jobs = o.jobs ? o.jobs : processeurs;
    PoolChargement pool(jobs, evenements.has_value());
    const bool execute = pool.executer(
        journaux,
        [&](std::size_t index, ResultatJournal&& resultat) {
            if (!resultat.charge)
                std::cerr << "helvo: " << journaux[index] << ": " << resultat.erreur << "\n";
            if (evenements)
                evenements->ecrireDirect(resultat.evenements);
            bilan.ajouter(journaux[index], resultat);
        },
        erreur);
    int code = kSortieNormale;
    if (!execute) {
        std::cerr << "helvo: " << erreur << "\n";
        return 1;
    }
    if (evenements) {
        std::string echec = evenements->vider() ? std::string() : evenements->erreur();
        if (::close(fdEvenements) != 0 && echec.empty())
            echec = std::strerror(errno);
        if (!echec.empty()) {
            std::cerr << "helvo: cannot write the events file " << o.evenements
                      << " (--events): " << echec << "\n";
            code = 1;
        }
    }
    std::string tables;
    bilan.ecrire(tables,
                 o.csv    ? BilanFlotte::Forme::csv
                 : o.json ? BilanFlotte::Forme::json
                          : BilanFlotte::Forme::table,
                 std::min(jobs, processeurs));
    SortieFlux sortie;
    sortie.ajouter(tables);
    if (!sortie.vider()) {
        std::cerr << "helvo: cannot write the output: " << sortie.erreur() << "\n";
        return 1;
    }
    return bilan.nbEchecs() > 0 ? 1 : code;
}

} // namespace

void enregistrerFleet(CLI::App& app, OptionsCommunes& options) {
    CLI::App* fleet = app.add_subcommand(
        "fleet", "load the logs of many vehicles in parallel, print their faults over the fleet");
    ajouterOptionsCommunes(*fleet, options);
    // Many logs instead of the single LOGFILE.
    fleet->remove_option(fleet->get_option("LOGFILE"));
    auto o = std::make_shared<OptionsFlotte>();
    CLI::Option* journaux =
        fleet->add_option("LOG", o->journaux, "fault-log files, or one folder of them")
            ->type_name("FILE");
    fleet->add_option("--list", o->liste, "read the fault-log paths from FILE, one per line")
        ->type_name("FILE")
        ->excludes(journaux);
    fleet->add_option("--jobs", o->jobs, "logs loaded at a time (default: the cores)")
        ->type_name("N")
        ->check(CLI::Range(1u, 1024u));
    CLI::Option* csv =
        fleet->add_flag("--csv", o->csv, "print the tables as CSV instead of a readable table");
    fleet->add_flag("--json", o->json, "print the tables as JSON instead of a readable table")
        ->excludes(csv);
    fleet
        ->add_option("--events", o->evenements,
                     "write every event of every log to FILE, as NDJSON with its file name")
        ->type_name("FILE");
    fleet->callback([&options, o] {
        if (o->journaux.empty() && o->liste.empty())
            throw CLI::RequiredError("LOG, a folder or --list");
        codeSortieCommande() = executerFlotte(options, *o);
    });
}
