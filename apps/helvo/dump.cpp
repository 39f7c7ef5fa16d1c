// helvo dump: loads a fault log as the loading state does and prints what the journal holds.
#include "Commandes.h"

#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <export/EcritureParallele.h>
#include <export/EcrivainEvenements.h>
#include <export/LibellesPartages.h>
#include <export/SortieFlux.h>
#include <export/TexteJson.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Forme { json, texte, resume, resumeTexte, csv, ndjson };

// A long log's events are written by several threads, in slices of this many events.
constexpr std::size_t kParTranche = 256;
constexpr unsigned kFilsMax = 8;

// Writes every event with ecrireUn(writer, output, index), in the order of the log. Each thread
// has a writer of its own; the writers share the labels, each rendered once by the first writer
// that meets it.
template <class EcrireUn>
void ecrireEvenements(SortieFlux& sortie, EcrivainEvenements& ecrivain,
                      const TableauEvenements& liste, EcrireUn ecrireUn) {
    const unsigned fils = liste.size() > kParTranche
                              ? std::clamp(std::thread::hardware_concurrency(), 1u, kFilsMax)
                              : 1u;
    if (fils <= 1) {
        for (std::size_t i = 0; i < liste.size(); ++i)
            ecrireUn(ecrivain, sortie, i);
        return;
    }
    // A few thousand labels for a long log: like the journal, they are left to the end of the
    // process rather than freed one by one. The command writes one journal.
    static LibellesPartages* const partages = new LibellesPartages(liste.size());
    std::vector<EcrivainEvenements> ecrivains(fils);
    for (EcrivainEvenements& e : ecrivains)
        e.partager(partages);
    EcritureParallele::ecrire(
        sortie, liste.size(), kParTranche, fils,
        [&](SortieFlux& tampon, std::size_t debut, std::size_t fin, unsigned fil) {
            for (std::size_t i = debut; i < fin; ++i)
                ecrireUn(ecrivains[fil], tampon, i);
        });
}

// Writes the document of the chosen form while it walks the journal: nothing is built before it
// is written, and what is written is sent out in large blocks.
bool imprimer(const JddObj& jdd, bool charge, bool fullCAN, Forme forme, std::string& erreur) {
    const TableauEvenements& liste = jdd.listeEvenement();
    const EnTeteExport entete = EnTeteExport::de(jdd, charge);
    // The writer keeps the labels it rendered, a few thousand for a long log: like the journal,
    // it is left to the end of the process rather than freed label by label.
    static EcrivainEvenements* const rendus = new EcrivainEvenements;
    EcrivainEvenements& ecrivain = *rendus;
    SortieFlux sortie;
    std::string s;
    switch (forme) {
    case Forme::texte:
    case Forme::resumeTexte: {
        char groupes[8];
        std::snprintf(groupes, sizeof groupes, "0x%02X", entete.groupesPresents);
        s += "loaded: ";
        s += charge ? "yes" : "no";
        s += "  log full: ";
        ajouterNaturel(s, entete.jddPlein);
        s += "  total km: ";
        ajouterNaturel(s, entete.kmTotal);
        s += "  groups: ";
        s += groupes;
        s += "  events: ";
        ajouterNaturel(s, liste.size());
        s += '\n';
        sortie.ajouter(s);
        if (forme == Forme::texte)
            ecrireEvenements(sortie, ecrivain, liste,
                             [&](EcrivainEvenements& w, SortieFlux& t, std::size_t i) {
                                 w.texte(t, i + 1, *liste[i], fullCAN);
                             });
        break;
    }
    case Forme::csv:
        ecrivain.enteteCsv(sortie);
        ecrireEvenements(
            sortie, ecrivain, liste,
            [&](EcrivainEvenements& w, SortieFlux& t, std::size_t i) { w.csv(t, *liste[i]); });
        break;
    case Forme::ndjson:
        ecrireEvenements(sortie, ecrivain, liste,
                         [&](EcrivainEvenements& w, SortieFlux& t, std::size_t i) {
                             w.ndjson(t, {}, entete, *liste[i]);
                         });
        break;
    case Forme::json:
    case Forme::resume:
        s += "{\n  \"charge\": ";
        s += charge ? "true" : "false";
        s += ",\n  \"jddPlein\": ";
        ajouterNaturel(s, entete.jddPlein);
        s += ",\n  \"kmTotal\": ";
        ajouterNaturel(s, entete.kmTotal);
        s += ",\n  \"groupesPresents\": ";
        ajouterNaturel(s, entete.groupesPresents);
        if (forme == Forme::resume) {
            s += ",\n  \"nbEvenements\": ";
            ajouterNaturel(s, liste.size());
            s += "\n}\n";
            sortie.ajouter(s);
            break;
        }
        if (liste.empty()) {
            s += ",\n  \"evenements\": []\n}\n";
            sortie.ajouter(s);
            break;
        }
        s += ",\n  \"evenements\": [\n";
        sortie.ajouter(s);
        ecrireEvenements(sortie, ecrivain, liste,
                         [&](EcrivainEvenements& w, SortieFlux& t, std::size_t i) {
                             if (i > 0)
                                 t.ajouter(",\n");
                             w.json(t, *liste[i]);
                         });
        sortie.ajouter("\n  ]\n}\n");
        break;
    }
    if (!sortie.vider()) {
        erreur = "cannot write the output: " + sortie.erreur();
        return false;
    }
    return true;
}

// The journal of the command. Freeing a long log's events one by one takes milliseconds, and the
// process ends right after the dump, giving all its memory back at once: the journal is left to
// the end of the process. Held here, it stays reachable for the leak checkers.
JddObj& journalDuProcessus(const std::string& nomTable) {
    static JddObj* const jdd = new JddObj(nomTable);
    return *jdd;
}

int executerDump(const OptionsCommunes& options, Forme forme) {
    std::string erreur;
    if (int r = appliquerOptions(options, erreur); r != kSortieNormale) {
        std::cerr << "helvo: " << erreur << "\n";
        return r;
    }
    // The same table, flag, vehicle and association text as the run gives the automaton: the
    // settings, with the command line over them.
    const ReglagesHote& r = ReglagesHote::instance();
    JddObj& jdd = journalDuProcessus(r.nomTable);
    const bool charge = jdd.initialiserJdd(r.fullCAN, r.nomVehicule, r.assoc);
    // The layout the journal read, as it chooses it.
    const bool fullCAN = r.fullCAN && !r.nomVehicule.empty();
    const bool imprime = imprimer(jdd, charge, fullCAN, forme, erreur);
    // A database that failed is told below, in its own words.
    if (const std::string raison = jdd.texteEchec();
        !raison.empty() && jdd.causeEchec() != JddObj::ECHEC_BASE)
        std::cerr << "helvo: " << raison << "\n";
    if (const std::string& echec = ConnexionSqlite::derniereErreur(); !echec.empty())
        std::cerr << "helvo: " << echec << "\n";
    if (!imprime) {
        std::cerr << "helvo: " << erreur << "\n";
        return 1;
    }
    return charge ? kSortieNormale : 1;
}

} // namespace

std::string celluleCsv(const std::string& texte) {
    std::string cellule(2 * texte.size() + 2, '\0');
    cellule.resize(
        static_cast<std::size_t>(ecrireCelluleCsv(cellule.data(), texte) - cellule.data()));
    return cellule;
}

void enregistrerDump(CLI::App& app, OptionsCommunes& options) {
    CLI::App* dump = app.add_subcommand(
        "dump", "decode and label a fault log as the screens would, print it as JSON");
    ajouterOptionsCommunes(*dump, options);
    auto texte = std::make_shared<bool>(false);
    auto resume = std::make_shared<bool>(false);
    auto csv = std::make_shared<bool>(false);
    auto ndjson = std::make_shared<bool>(false);
    CLI::Option* optionTexte =
        dump->add_flag("--text", *texte, "print a readable table instead of JSON");
    CLI::Option* optionResume = dump->add_flag(
        "--summary", *resume, "print only the header fields and the number of events");
    CLI::Option* optionCsv =
        dump->add_flag("--csv", *csv,
                       "print one line per event, with the columns of the JSON, for a spreadsheet")
            ->excludes(optionTexte)
            ->excludes(optionResume);
    dump->add_flag("--ndjson", *ndjson,
                   "print one JSON object per event and line, the header fields in each")
        ->excludes(optionTexte)
        ->excludes(optionResume)
        ->excludes(optionCsv);
    dump->callback([&options, texte, resume, csv, ndjson] {
        const Forme forme = *csv      ? Forme::csv
                            : *ndjson ? Forme::ndjson
                            : *texte  ? (*resume ? Forme::resumeTexte : Forme::texte)
                            : *resume ? Forme::resume
                                      : Forme::json;
        codeSortieCommande() = executerDump(options, forme);
    });
}
