#pragma once

#include <logwriter/DescriptionJdd.h>

#include <cstdint>
#include <optional>
#include <string>

// Large fault logs for the benchmarks and the robustness runs, with a fault database that
// labels every event. Everything follows from the seed: the same parameters give the same bytes
// on every machine.
struct ParametresGenerateur {
    bool fullCAN = false;
    unsigned nbEnregistrements = 65535; // at most 65535
    unsigned nbDefauts = 5000;          // distinct faults (at most 65,535); the log uses each at
                                        // least once when it has as many records
    std::uint32_t graine = 1;
    // The seed of the distinct faults (and of the database that labels them) when it is not
    // graine: the logs of a fleet of vehicles draw from one set of faults, each with a seed of
    // its own.
    std::optional<std::uint32_t> graineDefauts;
    std::string nomTable = "JDD_GENERE";
    std::string vehicule = "VEHICULE_GENERE";
    // Share of the body computer's FullCAN faults that only a satellite unit knows, so that
    // their lookup goes through the satellite search.
    double partSatellites = 0.1;
};

// The association text that names every unit family of the generated vehicle.
std::string assocGeneree();

DescriptionJdd genererJdd(const ParametresGenerateur& parametres);

// Writes an SQLite file with the tables of data/db/schema.sql (the classic table under
// parametres.nomTable) holding the labels of the faults of genererJdd, for both layouts. False,
// with the reason, when it cannot be written.
bool genererBase(const ParametresGenerateur& parametres, const std::string& fichier,
                 std::string& erreur);
