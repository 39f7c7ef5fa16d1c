#pragma once

// Runs helvo in a work folder as the tests of this folder need it: with a time limit, some
// standard streams possibly closed, and the peak memory of the run.

#include "LancerHelvo.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Lancement {
    std::vector<std::string> args;
    std::set<int> fermes;    // standard streams closed before helvo starts
    int limiteSecondes = 20; // past it the run is killed and reads 128 + SIGKILL
};

using Issue = ResultatProgramme;

// sortieVers: standard output opened on this file (a device such as /dev/full) instead of being
// gathered.
inline Issue lancerHelvo(const std::filesystem::path& dossier, const std::filesystem::path& sorties,
                         Lancement l, std::optional<std::filesystem::path> sortieVers = {}) {
    return lancerProgramme(
        HELVO_BIN, dossier, std::move(l.args), sorties,
        OptionsLancement{{{"HELVO_DATA_DIR", HELVO_DATA_DIR}, {"HELVO_CONFIG", std::nullopt}},
                         std::move(l.fermes),
                         l.limiteSecondes,
                         std::move(sortieVers)});
}
