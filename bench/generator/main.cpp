// helvo_generer: writes a large fault log and the fault database that labels it.
#include "GenerateurJdd.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

// Turns the command line into one ParametresGenerateur, then writes the log, the label database or
// both from it. Both outputs take the same parameters, so the labels belong to the faults of the
// log. An empty path skips its output. A write that fails ends the run with code 1, before the
// table, vehicle and association text are printed.
int main(int argc, char** argv) {
    CLI::App app{"Write a generated fault log and, optionally, the fault database that labels it.",
                 "helvo_generer"};
    ParametresGenerateur p;
    std::string format = "classique";
    std::string log;
    std::string base;
    app.add_option("--format", format, "layout of the log")
        ->check(CLI::IsMember({"classique", "fullcan"}));
    app.add_option("--records", p.nbEnregistrements, "number of records")
        ->check(CLI::Range(0u, 65535u));
    app.add_option("--faults", p.nbDefauts, "number of distinct faults")
        ->check(CLI::Range(1u, 65535u));
    app.add_option("--seed", p.graine, "seed: the same seed gives the same files");
    app.add_option("--table", p.nomTable, "name of the classic fault table");
    app.add_option("--vehicle", p.vehicule, "vehicle name of the FullCAN tables");
    app.add_option("--satellites", p.partSatellites,
                   "share of the body computer's FullCAN faults known only on a satellite")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--log", log, "fault-log file to write")->type_name("FILE");
    app.add_option("--db", base, "SQLite file to write with the labels")->type_name("FILE");
    CLI11_PARSE(app, argc, argv);
    // Set after parsing because the option fills a string. The IsMember check lets only two values
    // through, so false means "classique".
    p.fullCAN = format == "fullcan";

    if (!log.empty()) {
        const std::vector<std::uint8_t> octets = ecrireJdd(genererJdd(p));
        // The bytes go to a side file that is renamed once complete, so a write that fails leaves
        // an earlier log in place.
        const std::string temporaire = log + ".tmp";
        std::ofstream sortie(temporaire, std::ios::binary | std::ios::trunc);
        sortie.write(reinterpret_cast<const char*>(octets.data()),
                     static_cast<std::streamsize>(octets.size()));
        // Closing flushes the last buffered bytes, so a full disk shows up in the stream state
        // tested next.
        sortie.close();
        if (!sortie || std::rename(temporaire.c_str(), log.c_str()) != 0) {
            std::cerr << "helvo_generer: cannot write " << log << "\n";
            return 1;
        }
    }
    if (!base.empty()) {
        std::string erreur;
        if (!genererBase(p, base, erreur)) {
            std::cerr << "helvo_generer: " << erreur << "\n";
            return 1;
        }
    }
    std::cout << "table " << p.nomTable << "\nvehicle " << p.vehicule << "\nassoc "
              << assocGeneree() << "\n";
    return 0;
}
