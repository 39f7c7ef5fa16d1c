// helvo dump, compared byte for byte with the outputs of attendu/: JSON, --text, --csv and
// --summary of the two sample logs (kept here as they stood when the outputs were recorded) and
// of two generated logs with their databases. Any change to these files is a change of the
// dump's format. --ndjson is checked against the JSON document of the same log.
//
// HELVO_REECRIRE_ATTENDUS=1 writes the files of attendu/ from the current output instead.
#include "Attendus.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

const char* const kAssocEchantillon = "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|"
                                      "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";
const char* const kAssocGenere = "BSI:NEW_VERSION|MOTEUR:NEW_VERSION|BVA:NEW_VERSION|"
                                 "ABS:NEW_VERSION|AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|"
                                 "RADIO:NEW_VERSION|";

fs::path source() {
    return fs::path(HELVO_SOURCE_DIR) / "tests" / "helvo_dump_golden";
}

std::string cite(const std::string& texte) {
    std::string c = "'";
    for (char x : texte)
        c += x == '\'' ? std::string("'\\''") : std::string(1, x);
    return c + "'";
}

struct Resultat {
    std::string sortie;
    int code = -1;
};

Resultat lancer(const std::string& arguments) {
    const std::string commande = std::string(HELVO_BIN) + " " + arguments + " 2>/dev/null";
    Resultat r;
    if (FILE* f = ::popen(commande.c_str(), "r")) {
        char tampon[65536];
        std::size_t n;
        while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
            r.sortie.append(tampon, n);
        const int statut = ::pclose(f);
        r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    }
    return r;
}

// The logs of the cases, written once into a folder of the test.
class DumpGolden : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dossier = fs::temp_directory_path() / ("helvo-dump-golden-" + std::to_string(::getpid()));
        fs::create_directories(s_dossier);
        // No settings file: the options of each case say everything.
        std::ofstream(s_dossier / "vide.ini") << "";
        for (const char* nom : {"echantillon-classique", "echantillon-fullcan", "tronque"}) {
            const Resultat r =
                lancer("mklog " + cite((source() / "fixtures" / nom).string() + ".json") + " " +
                       cite((s_dossier / nom).string() + ".bin"));
            ASSERT_EQ(r.code, 0) << nom;
        }
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(s_dossier, ec);
    }

    static fs::path s_dossier;
};

fs::path DumpGolden::s_dossier;

struct Journal {
    const char* nom;
    bool genere; // a generated log with its own database, kept under fixtures/
    bool fullCAN;
};

const Journal kJournaux[] = {
    {"echantillon-classique", false, false},
    {"echantillon-fullcan", false, true},
    {"gen-classique", true, false},
    {"gen-fullcan", true, true},
};

std::string optionsJournal(const Journal& j, const fs::path& dossier) {
    const fs::path fixtures = source() / "fixtures";
    const fs::path log = j.genere ? fixtures / (std::string(j.nom) + ".bin")
                                  : dossier / (std::string(j.nom) + ".bin");
    const fs::path base =
        j.genere ? fixtures / (std::string(j.nom) + ".db") : fs::path(HELVO_DATA_DIR) / "helvo.db";
    std::string o = "--config " + cite((dossier / "vide.ini").string()) + " --db " +
                    cite(base.string()) + " --table " + (j.genere ? "JDD_GENERE" : "JDD_DEFAUTS");
    if (j.fullCAN)
        o += std::string(" --fullcan --vehicle ") +
             (j.genere ? "VEHICULE_GENERE" : "BERLINE_2010") + " --assoc " +
             cite(j.genere ? kAssocGenere : kAssocEchantillon);
    return o + " " + cite(log.string());
}

struct Sortie {
    const char* suffixe; // of the file in attendu/
    const char* options;
};

const Sortie kSorties[] = {
    {"fr.json", "--lang fr"},
    {"en.json", "--lang en"},
    {"fr.txt", "--lang fr --text"},
    {"fr.csv", "--lang fr --csv"},
    {"en.csv", "--lang en --csv"},
    {"resume.json", "--lang fr --summary"},
    {"resume.txt", "--lang fr --summary --text"},
};

TEST_F(DumpGolden, EveryOutputOfEveryLogIsTheRecordedOne) {
    for (const Journal& j : kJournaux) {
        for (const Sortie& s : kSorties) {
            const std::string nom = std::string(j.nom) + "." + s.suffixe;
            SCOPED_TRACE(nom);
            const Resultat r =
                lancer(std::string("dump ") + s.options + " " + optionsJournal(j, s_dossier));
            EXPECT_EQ(r.code, 0);
            comparerAttendu(source() / "attendu" / nom, r.sortie);
        }
    }
}

// --ndjson: one line per event, the header fields then the event's, the values of the JSON
// document; a log that fails prints no line.
TEST_F(DumpGolden, NdjsonHasOneLinePerEventWithTheHeaderFields) {
    for (const Journal& j : kJournaux) {
        SCOPED_TRACE(j.nom);
        const Json document = Json::parse(lancer("dump " + optionsJournal(j, s_dossier)).sortie);
        const Resultat r = lancer("dump --ndjson " + optionsJournal(j, s_dossier));
        EXPECT_EQ(r.code, 0);
        std::istringstream lignes(r.sortie);
        std::string ligne;
        std::size_t n = 0;
        for (; std::getline(lignes, ligne); ++n) {
            ASSERT_LT(n, document.at("evenements").size());
            Json attendu = Json::object();
            for (const char* cle : {"charge", "jddPlein", "kmTotal", "groupesPresents"})
                attendu[cle] = document.at(cle);
            for (const auto& [cle, valeur] : document.at("evenements")[n].items())
                attendu[cle] = valeur;
            EXPECT_EQ(ligne, attendu.dump());
        }
        EXPECT_EQ(n, document.at("evenements").size());
    }
    const Resultat echec =
        lancer("dump --ndjson --config " + cite((s_dossier / "vide.ini").string()) + " " +
               cite((s_dossier / "tronque.bin").string()));
    EXPECT_EQ(echec.code, 1);
    EXPECT_EQ(echec.sortie, "");
}

// A log that cannot be read: the header alone, "charge": false, exit code 1, in every output.
TEST_F(DumpGolden, ALogThatFailsPrintsItsHeaderAndExitsWithOne) {
    const std::string options = "--config " + cite((s_dossier / "vide.ini").string()) + " --db " +
                                cite((fs::path(HELVO_DATA_DIR) / "helvo.db").string()) +
                                " --table JDD_DEFAUTS " +
                                cite((s_dossier / "tronque.bin").string());
    for (const Sortie& s : kSorties) {
        const std::string nom = std::string("tronque.") + s.suffixe;
        SCOPED_TRACE(nom);
        const Resultat r = lancer(std::string("dump ") + s.options + " " + options);
        EXPECT_EQ(r.code, 1);
        comparerAttendu(source() / "attendu" / nom, r.sortie);
    }
}

} // namespace
