/*
 * Registers the command that turns a JSON description into a binary fault-log file, and runs it.
 * CLI11 fills the two paths while parsing, then the callback reads the JSON, has it encoded as
 * bytes and writes them out. The exit code does not travel through the parser: it goes into
 * codeSortieCommande(), where main looks once parsing is over.
 */
#include "Commandes.h"

#include <logwriter/DescriptionJson.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// Writes to a temporary file beside the output and renames it, so that a build that stops
// half-way never leaves a cut log that looks like a sample.
bool ecrireFichier(const std::string& chemin, const std::vector<std::uint8_t>& octets,
                   std::string& erreur) {
    // Same folder as the output, because a rename cannot replace a file across file systems.
    const std::string temporaire = chemin + ".tmp";
    {
        std::ofstream sortie(temporaire, std::ios::binary | std::ios::trunc);
        if (!sortie) {
            erreur = "cannot create " + temporaire;
            return false;
        }
        sortie.write(reinterpret_cast<const char*>(octets.data()),
                     static_cast<std::streamsize>(octets.size()));
        // Closing flushes the buffer, so a full disk may only show here; the stream is tested
        // after it.
        sortie.close();
        if (!sortie) {
            erreur = "cannot write " + temporaire;
            std::remove(temporaire.c_str());
            return false;
        }
    }
    if (std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
        erreur = "cannot rename " + temporaire + " to " + chemin;
        std::remove(temporaire.c_str());
        return false;
    }
    return true;
}

// Returns 0 on success and 1 on any handled failure, with the reason on the error stream.
int executerMklog(const std::string& entree, const std::string& sortie) {
    std::ifstream fichier(entree, std::ios::binary);
    if (!fichier) {
        std::cerr << "helvo mklog: cannot read " << entree << "\n";
        return 1;
    }
    std::stringstream texte;
    texte << fichier.rdbuf();
    DescriptionJdd description;
    try {
        description = lireDescriptionJdd(texte.str());
    } catch (const ErreurDescription& e) {
        std::cerr << "helvo mklog: " << entree << ": " << e.what() << "\n";
        return 1;
    }
    std::string erreur;
    if (!ecrireFichier(sortie, ecrireJdd(description), erreur)) {
        std::cerr << "helvo mklog: " << erreur << "\n";
        return 1;
    }
    return 0;
}

} // namespace

void enregistrerMklog(CLI::App& app) {
    CLI::App* commande =
        app.add_subcommand("mklog", "write a classic or FullCAN fault-log file from a JSON "
                                    "description (format in the README)");
    // Shared ownership keeps both strings alive after this function returns; the options write
    // into them and the callback reads them later.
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
