// The texts the screens take from the dictionary exist in every language, and display codes
// reach the screen on one line.
#include <phrasebook/DictionnairePhrases.h>
#include <screenbase/DisplayText.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(PhrasesEcrans, ChaqueNumeroDesEcransExisteEnFrancaisEtEnAnglais) {
    const fs::path sources = fs::path(HELVO_SOURCE_DIR) / "platform";
    // The screens' own phrases: numbers 91000 to 91099, wherever the sources name them (most by
    // their names in phrasebook/Phrases.h).
    std::regex numero(R"(\b(910[0-9][0-9])\b)");
    std::set<long> cites;
    std::vector<fs::path> fichiers = {sources / "phrasebook" / "Phrases.h"};
    for (const char* dossier : {"screenbase", "logscreens", "notifkit"})
        for (const auto& e : fs::directory_iterator(sources / dossier))
            fichiers.push_back(e.path());
    for (const fs::path& chemin : fichiers) {
        std::ifstream f(chemin);
        std::string ligne;
        while (std::getline(f, ligne))
            for (std::sregex_iterator it(ligne.begin(), ligne.end(), numero), fin; it != fin; ++it)
                cites.insert(std::stol((*it)[1]));
    }
    ASSERT_GT(cites.size(), 30u);
    for (const char* langue : {"fr", "en"}) {
        DictionnairePhrases d;
        std::string erreur;
        ASSERT_TRUE(
            d.charger((fs::path(HELVO_SOURCE_DIR) / "data" / "phrases").string(), langue, erreur))
            << erreur;
        for (long n : cites)
            EXPECT_NE(d.chercher(n, "DIAGPH"), nullptr) << n << " missing in " << langue;
    }
}

TEST(PhrasesEcrans, GetDisplayTextRendUneSeuleLigne) {
    EXPECT_EQ(GetDisplayText("@P3126-DIAGPH"), "Tension batterie");
    EXPECT_EQ(GetDisplayText("@Tun\ttexte\nsur deux lignes"), "un texte sur deux lignes");
    EXPECT_EQ(GetDisplayText(""), "");
}

} // namespace
