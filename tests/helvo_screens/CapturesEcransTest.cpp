// The screens shown in docs/screens and in the README are those of the built program: each one
// is taken again with a key script and compared. HELVO_UPDATE_SCREENS=1 rewrites the captures
// and the README blocks instead:
//
//   HELVO_UPDATE_SCREENS=1 build/bin/test_helvo_screens
#include "LancerHelvo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kDossierCaptures = fs::path(HELVO_SOURCE_DIR) / "docs/screens";
const fs::path kReadme = fs::path(HELVO_SOURCE_DIR) / "README.md";

void ecrireTout(const fs::path& p, const std::string& texte) {
    std::ofstream(p, std::ios::binary) << texte;
}

bool miseAJour() {
    const char* v = std::getenv("HELVO_UPDATE_SCREENS");
    return v && std::string(v) == "1";
}

struct Capture {
    const char* fichier;           // in docs/screens
    const char* reglages;          // settings file of the build
    const char* touches;           // the script ends on the screen to capture
    const char* titre;             // what the screen must show, so that a changed sample log cannot
                                   // silently turn a capture into another screen
    const char* journal = nullptr; // LOGFILE, or null for the one of the settings
    const char* precedent = nullptr; // --previous FILE, in the build, or null for none
};

const Capture kCaptures[] = {
    {"menu.txt", "helvo.ini", "Down,Up", "Choose a presentation"},
    {"chronological-list.txt", "helvo.ini", "Enter", "Fault log: chronological order"},
    {"event-context.txt", "helvo.ini", "Enter,Down,F6", "Fault context"},
    {"timeline.txt", "helvo.ini", "Enter,Down,F8", "Fault timeline"},
    {"event-context-speeds.txt", "helvo.ini", "Enter,Down,Down,F6", "rpm"},
    {"quantity-list.txt", "helvo.ini", "Down,Enter", "Faults by number of appearances"},
    {"significance.txt", "helvo.ini", "Down,Enter,F6", "Significant context"},
    {"filter-choice.txt", "helvo.ini", "Enter,F1,Enter,F1", "Mileage filter                On"},
    {"mileage-filter.txt", "helvo.ini", "Enter,F1,Enter", "Minimum mileage"},
    {"context-filter.txt", "helvo.ini", "Enter,F1,Down,Enter,Enter,Enter,Down,Enter",
     "Low (12 to 12.9 V)"},
    {"notification.txt", "helvo.ini", "Down", "The fault log is empty or could not be read.",
     "absent.bin"},
    {"fullcan-list.txt", "helvo-fullcan.ini", "Enter", "Events in reverse chronological order"},
    {"help.txt", "helvo-fullcan.ini", "Enter,F2", "Help: keys of this screen"},
    {"fullcan-context.txt", "helvo-fullcan.ini", "Enter,F6", "F6 Load shedding"},
    {"load-shedding.txt", "helvo-fullcan.ini", "Enter,F6,F6", "Full load shedding"},
    {"fullcan-quantity-list.txt", "helvo-fullcan.ini", "Down,Enter",
     "Faults by number of appearances"},
    {"fullcan-summary.txt", "helvo-fullcan.ini", "Down,Enter,Down,Down,F6",
     "Number of occurrences"},
    // Small logs of their own (written by SetUp) for what the samples do not show.
    {"mileage-filter-typed.txt", "helvo.ini", "Enter,F1,Enter,4", "[4      ]"},
    {"notification-cut.txt", "helvo.ini", "Down", "coupe.bin: the file is cut at byte 9",
     "coupe.bin"},
    {"list-mileage-not-captured.txt", "helvo.ini", "Enter", "Fault log: chronological order",
     "sans-km.bin"},
    {"context-mileage-not-captured.txt", "helvo.ini", "Enter,F6",
     "First disappearance: Not available", "sans-km.bin"},
    {"fullcan-context-no-variable.txt", "helvo-fullcan.ini", "Enter,F6", "No associated variable",
     "sans-va.bin"},
    {"changes-list.txt", "helvo.ini", "Down,Down,Enter,Down,Down",
     "Changes since the previous read", nullptr, "data/samples/classique-precedent.bin"},
};

// A classic log of one fault that appeared at a mileage not captured and never disappeared,
// a FullCAN log of one event without variables, and a log cut inside its first record.
const std::pair<const char*, std::string> kJournaux[] = {
    {"sans-km.bin", std::string("\x00\xE8\x03\x00\x00\x01\x00"
                                "\x2B\x03\x00\xFF\xFF\xFF\xFF\x00",
                                15)},
    {"sans-va.bin", std::string("\x00\x10\x27\x00\x00\x01\x00"
                                "\x00\x01\x06\x12\x00\x10\x27\x00\x00\x00",
                                17)},
    {"coupe.bin", std::string("\x00\xE8\x03\x00\x00\x01\x00\x2B\x03", 9)},
};

class CapturesEcrans : public ::testing::Test {
protected:
    void SetUp() override {
        m_dossier =
            fs::path(::testing::TempDir()) / ("helvo_captures_" + std::to_string(::getpid()));
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier);
        for (const auto& [nom, octets] : kJournaux)
            ecrireTout(m_dossier / nom, octets);
    }
    void TearDown() override { fs::remove_all(m_dossier); }

    // The last screen of the run: the one on which the script ended.
    std::string prendre(const Capture& c) {
        fs::path ecrans = m_dossier / fs::path(c.fichier).stem();
        std::vector<std::string> args{"--config",  std::string(HELVO_BINARY_DIR) + "/" + c.reglages,
                                      "--lang",    "en",
                                      "--keys",    c.touches,
                                      "--screens", ecrans.string()};
        if (c.precedent) {
            args.push_back("--previous");
            args.push_back(std::string(HELVO_BINARY_DIR) + "/" + c.precedent);
        }
        if (c.journal)
            args.push_back(c.journal);
        const ResultatProgramme r = lancerProgramme(HELVO_BIN, m_dossier, args, m_dossier,
                                                    {{"HELVO_CONFIG", std::nullopt}});
        EXPECT_EQ(r.code, 0) << c.fichier << r.erreurs;
        fs::path dernier;
        for (const auto& e : fs::directory_iterator(ecrans))
            if (dernier.empty() || e.path().filename() > dernier.filename())
                dernier = e.path();
        return dernier.empty() ? std::string() : lireTout(dernier);
    }

    fs::path m_dossier;
};

// The README block that follows "<!-- screen: NAME -->": a ```text fence. Gives the position
// and length of its content, or false when the README shows no such block.
bool blocReadme(const std::string& readme, const std::string& nom, std::size_t& debut,
                std::size_t& longueur) {
    std::string marque = "<!-- screen: " + nom + " -->\n```text\n";
    std::size_t p = readme.find(marque);
    if (p == std::string::npos)
        return false;
    debut = p + marque.size();
    std::size_t fin = readme.find("```\n", debut);
    if (fin == std::string::npos)
        return false;
    longueur = fin - debut;
    return true;
}

TEST_F(CapturesEcrans, LesCapturesSontCellesDuProgramme) {
    std::string readme = lireTout(kReadme);
    const std::string readmeAvant = readme;
    for (const Capture& c : kCaptures) {
        SCOPED_TRACE(c.fichier);
        std::string ecran = prendre(c);
        ASSERT_NE(ecran.find(c.titre), std::string::npos)
            << "the keys " << c.touches << " no longer end on the screen to capture:\n"
            << ecran;
        fs::path capture = kDossierCaptures / c.fichier;
        std::size_t debut = 0, longueur = 0;
        bool dansReadme = blocReadme(readme, c.fichier, debut, longueur);
        if (miseAJour()) {
            fs::create_directories(kDossierCaptures);
            ecrireTout(capture, ecran);
            if (dansReadme)
                readme.replace(debut, longueur, ecran);
            continue;
        }
        EXPECT_EQ(lireTout(capture), ecran)
            << "docs/screens/" << c.fichier
            << " is out of date; rewrite it with "
               "HELVO_UPDATE_SCREENS=1 build/bin/test_helvo_screens";
        if (dansReadme) {
            EXPECT_EQ(readme.substr(debut, longueur), ecran)
                << "the README block of " << c.fichier << " is out of date";
        }
    }
    if (miseAJour() && readme != readmeAvant)
        ecrireTout(kReadme, readme);
}

TEST_F(CapturesEcrans, LeReadmeNeMontreQueDesCapturesConnues) {
    std::string readme = lireTout(kReadme);
    const std::string marque = "<!-- screen: ";
    for (std::size_t p = readme.find(marque); p != std::string::npos;
         p = readme.find(marque, p + 1)) {
        std::string nom =
            readme.substr(p + marque.size(), readme.find(" -->", p) - p - marque.size());
        bool connue = false;
        for (const Capture& c : kCaptures)
            connue = connue || nom == c.fichier;
        EXPECT_TRUE(connue) << "the README shows " << nom << ", which no capture takes";
        std::size_t debut, longueur;
        EXPECT_TRUE(blocReadme(readme, nom, debut, longueur))
            << "no ```text block after the mark of " << nom;
    }
}

} // namespace
