// helvo report: loads a fault log as helvo dump does and writes its report page.
#include "Commandes.h"

#include <helvo/ComparaisonJdd.h>
#include <helvo/JddObj.h>
#include <helvo/LectureJdd.h>
#include <helvo/RapportHtml.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>
#include <utilkit/SortieNommee.h>

#include <export/SortieFlux.h>

#include <ctime>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Exit code of a report that could not be written.
constexpr int kSortieEcriture = 5;

struct OptionsRapport {
    std::string sortie;     // -o FILE; standard output when empty
    std::string precedente; // --previous FILE: the earlier read to compare with; none when empty
};

std::string dateDuJour() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%d %H:%M", &local);
    return texte;
}

int executerRapport(const OptionsCommunes& options, const OptionsRapport& rapport) {
    std::string erreur;
    if (int r = appliquerOptions(options, erreur); r != kSortieNormale) {
        std::cerr << "helvo: " << erreur << "\n";
        return r;
    }
    const ReglagesHote& r = ReglagesHote::instance();
    JddObj jdd(r.nomTable);
    const bool charge = jdd.initialiserJdd(r.fullCAN, r.nomVehicule, r.assoc);
    // A database that failed during the load stopped it: told as the run tells it, no page.
    if (const std::string& echec = ConnexionSqlite::derniereErreur(); !echec.empty()) {
        std::cerr << "helvo: " << echec << "; no report written\n";
        return kSortieEchecExecution;
    }
    if (!charge) {
        // A page of an unread log would look like an empty one.
        std::cerr << "helvo: fault-log file " << r.fichierJdd
                  << ": not loaded (unreadable, malformed or without events); no report written\n";
        return 1;
    }
    // The earlier read, loaded with the same settings; one that cannot be read writes no page.
    LectureJdd lecturePrecedente(r.nomTable);
    std::unique_ptr<ComparaisonJdd> comparaison;
    if (!rapport.precedente.empty()) {
        const std::string echecAvant = ConnexionSqlite::derniereErreur();
        if (!lecturePrecedente.charger(rapport.precedente, r.fullCAN, r.nomVehicule, r.assoc)) {
            const std::string& echec = ConnexionSqlite::derniereErreur();
            std::cerr << "helvo: previous read " << rapport.precedente << " cannot be read: "
                      << (echec != echecAvant && !echec.empty()
                              ? echec
                              : std::string("the file is missing, unreadable or damaged"))
                      << "; no report written\n";
            return 1;
        }
        comparaison = std::make_unique<ComparaisonJdd>(lecturePrecedente.journal(), jdd,
                                                       r.fullCAN && !r.nomVehicule.empty());
    }
    RapportHtml::Entete entete;
    entete.comparaison = comparaison.get();
    entete.fichierPrecedent = rapport.precedente;
    entete.fichierJdd = r.fichierJdd;
    zonesParDefaut(options, entete.zones);
    entete.date = dateDuJour();
    entete.fullCAN = r.fullCAN && !r.nomVehicule.empty();
    const std::string page = RapportHtml::ecrire(jdd, entete);

    if (rapport.sortie.empty()) {
        SortieFlux sortie;
        sortie.ecrireDirect(page);
        if (!sortie.vider()) {
            std::cerr << "helvo: report: cannot write to standard output: " << sortie.erreur()
                      << "\n";
            return kSortieEcriture;
        }
        return kSortieNormale;
    }
    if (!SortieNommee::ecrireEntier(rapport.sortie, page, erreur)) {
        std::cerr << "helvo: report file " << rapport.sortie << ": " << erreur << "\n";
        return kSortieEcriture;
    }
    return kSortieNormale;
}

} // namespace

void enregistrerRapport(CLI::App& app, OptionsCommunes& options) {
    CLI::App* report = app.add_subcommand(
        "report", "write the report page of a fault log: timeline, faults and events, as HTML");
    ajouterOptionsCommunes(*report, options);
    auto rapport = std::make_shared<OptionsRapport>();
    report
        ->add_option("-o,--output", rapport->sortie,
                     "the HTML file to write (default: standard output)")
        ->type_name("FILE");
    report
        ->add_option("--previous", rapport->precedente,
                     "an earlier read of the same vehicle's log: adds the changes since it")
        ->type_name("FILE");
    for (int i = 0; i < 4; ++i)
        report
            ->add_option("--zone" + std::to_string(i + 1), options.zones[i],
                         "header zone " + std::to_string(i + 1) + " of the page")
            ->type_name("TEXT");
    report->callback(
        [&options, rapport] { codeSortieCommande() = executerRapport(options, *rapport); });
}
