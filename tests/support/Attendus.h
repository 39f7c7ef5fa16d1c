#pragma once

// Outputs compared byte for byte with the files of a test's attendu/ folder. With
// HELVO_REECRIRE_ATTENDUS=1 the files are written from the current output instead.

#include "LireTout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline bool reecrireAttendus() {
    const char* v = std::getenv("HELVO_REECRIRE_ATTENDUS");
    return v && std::string(v) == "1";
}

// The first difference of two long texts, with its line and what surrounds it, in place of two
// whole documents; empty when they are the same.
inline std::string premiereDifference(const std::string& attendu, const std::string& obtenu) {
    std::size_t i = 0;
    while (i < attendu.size() && i < obtenu.size() && attendu[i] == obtenu[i])
        ++i;
    if (i == attendu.size() && i == obtenu.size())
        return {};
    const auto ligne =
        1 + std::count(attendu.begin(), attendu.begin() + static_cast<long>(i), '\n');
    const std::size_t debut = i < 60 ? 0 : i - 60;
    std::ostringstream s;
    s << "first difference at byte " << i << " (line " << ligne << ")\n  expected: ..."
      << attendu.substr(debut, 120) << "\n  actual:   ..." << obtenu.substr(debut, 120)
      << "\n  sizes: " << attendu.size() << " expected, " << obtenu.size() << " actual";
    return s.str();
}

// Compares obtenu with the file (or writes it when asked).
inline void comparerAttendu(const std::filesystem::path& fichier, const std::string& obtenu) {
    if (reecrireAttendus()) {
        std::filesystem::create_directories(fichier.parent_path());
        std::ofstream(fichier, std::ios::binary) << obtenu;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(fichier)) << fichier;
    const std::string d = premiereDifference(lireTout(fichier), obtenu);
    EXPECT_TRUE(d.empty()) << fichier.filename().string() << ": " << d;
}
