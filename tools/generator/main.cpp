// helvo_generer: writes a large fault log and the fault database that labels it.
#include <generator/GenerateurJdd.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Writes the log of the parameters, whole or not at all.
bool ecrire(const ParametresGenerateur& p, const std::string& log) {
    const std::vector<std::uint8_t> octets = ecrireJdd(genererJdd(p));
    const std::string temporaire = log + ".tmp";
    // A failed open, write or close leaves its mark on the stream, and later calls on it do
    // nothing, so the single test after close covers them all.
    std::ofstream sortie(temporaire, std::ios::binary | std::ios::trunc);
    sortie.write(reinterpret_cast<const char*>(octets.data()),
                 static_cast<std::streamsize>(octets.size()));
    // Closing flushes the last buffered bytes. It has to come before the test, or a disk that
    // fills up at that point would go unnoticed.
    sortie.close();
    // The rename runs only when the stream is good, so a failed write leaves a log already at this
    // path as it was.
    if (!sortie || std::rename(temporaire.c_str(), log.c_str()) != 0) {
        std::cerr << "helvo_generer: cannot write " << log << "\n";
        return false;
    }
    return true;
}

} // namespace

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
    unsigned vehicules = 0;
    app.add_option("--log", log, "fault-log file to write (with --vehicles: the folder)")
        ->type_name("FILE");
    app.add_option("--vehicles", vehicules,
                   "write this many logs into the folder of --log, vehicule_00001.bin and on, "
                   "each with a seed of its own and the faults of --seed")
        ->check(CLI::Range(1u, 99999u));
    app.add_option("--db", base, "SQLite file to write with the labels")->type_name("FILE");
    // Returns from main on a bad option or on --help. The bound variables hold the user's values
    // only after this line.
    CLI11_PARSE(app, argc, argv);
    p.fullCAN = format == "fullcan";

    if (vehicules > 0 && log.empty()) {
        std::cerr << "helvo_generer: --vehicles needs --log DIR\n";
        return 2;
    }
    if (vehicules > 0) {
        // With an error code the call does not throw; a folder that could not be made shows up as
        // a failed write in ecrire.
        std::error_code ec;
        std::filesystem::create_directories(log, ec);
        for (unsigned i = 1; i <= vehicules; ++i) {
            ParametresGenerateur v = p;
            // The faults stay tied to --seed while the log seed moves on: with --seed 7 and
            // --vehicles 3 the logs use seeds 8, 9 and 10, all with the faults of seed 7.
            v.graineDefauts = p.graine;
            v.graine = p.graine + i;
            char nom[32];
            std::snprintf(nom, sizeof nom, "vehicule_%05u.bin", i);
            if (!ecrire(v, (std::filesystem::path(log) / nom).string()))
                return 1;
        }
    } else if (!log.empty() && !ecrire(p, log)) {
        return 1;
    }
    // The database is built from p, not from a vehicle's copy. Its graineDefauts is unset, so its
    // faults follow graine, the same seed the vehicles were given for theirs. Without --log the
    // database is written alone.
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
