/*
 * Adds the mklog subcommand, which reads a JSON description, builds the whole log in memory and
 * writes it to the named file. Its callback runs while main parses the command line and leaves the
 * exit code in codeSortieCommande(), which main looks at straight after parsing.
 */
#include "Commandes.h"

#include <logwriter/DescriptionJson.h>
#include <utilkit/SortieNommee.h>

#include <CLI/CLI.hpp>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

int executerMklog(const std::string& entree, const std::string& sortie) {
    std::ifstream fichier(entree, std::ios::binary);
    if (!fichier) {
        std::cerr << "helvo mklog: cannot read " << entree << "\n";
        return 1;
    }
    std::stringstream texte;
    // An empty file puts texte in a failed state, but str() still works and gives an empty text to
    // lireDescriptionJdd.
    texte << fichier.rdbuf();
    DescriptionJdd description;
    try {
        description = lireDescriptionJdd(texte.str());
    } catch (const ErreurDescription& e) {
        std::cerr << "helvo mklog: " << entree << ": " << e.what() << "\n";
        return 1;
    }
    // Through a temporary file renamed when complete, so that a build that stops half-way never
    // leaves a cut log that looks like a sample.
    const std::vector<std::uint8_t> octets = ecrireJdd(description);
    std::string erreur;
    // The size is passed with the pointer, so zero bytes in the log do not end it.
    if (!SortieNommee::ecrireEntier(
            sortie, {reinterpret_cast<const char*>(octets.data()), octets.size()}, erreur)) {
        std::cerr << "helvo mklog: cannot write " << sortie << ": " << erreur << "\n";
        return 1;
    }
    return 0;
}

} // namespace

void enregistrerMklog(CLI::App& app) {
    CLI::App* commande =
        app.add_subcommand("mklog", "write a classic or FullCAN fault-log file from a JSON "
                                    "description (format in the README)");
    // The options and the callback use these strings after this function has returned; the
    // callback's copies of the pointers keep them alive.
    auto entree = std::make_shared<std::string>();
    auto sortie = std::make_shared<std::string>();
    commande->add_option("INPUT", *entree, "JSON description of the log")
        ->required()
        ->type_name("FILE");
    commande->add_option("OUTPUT", *sortie, "fault-log file to write")
        ->required()
        ->type_name("FILE");
    commande->callback(
        [entree, sortie] { codeSortieCommande() = executerMklog(*entree, *sortie); });
}
