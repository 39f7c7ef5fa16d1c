// The trace that the loading state writes, compared byte for byte with the documents of
// attendu/, and the debug lines it writes when the stream is on. Both are the record of what
// the trace has always written: any change to them is a change of the trace format.
//
// HELVO_REECRIRE_ATTENDUS=1 writes the files of attendu/ from the current output instead.
#include "Attendus.h"
#include "EtatInitialiser.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logwriter/DescriptionJdd.h>
#include <phrasebook/PhraseBook.h>
#include <tracerec/TraceRecorder.h>
#include <utilkit/ReglagesHote.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kAssoc = "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|"
                           "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";

fs::path dossierAttendus() {
    return fs::path(HELVO_SOURCE_DIR) / "tests" / "tracerec_golden" / "attendu";
}

std::vector<std::uint8_t> petitBoutiste(std::uint32_t v, int taille) {
    std::vector<std::uint8_t> o;
    for (int i = 0; i < taille; ++i)
        o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return o;
}

std::vector<std::uint8_t> flottant(float f) {
    return petitBoutiste(std::bit_cast<std::uint32_t>(f), 4);
}

std::vector<std::uint8_t> bitsFlottant(std::uint32_t bits) {
    return petitBoutiste(bits, 4);
}

// Floats whose texts are easy to get wrong: ties of the first decimal, signed zero, the smallest
// and largest magnitudes, the marker of a value not captured and its opposite, the values that
// are not numbers.
std::vector<std::vector<std::uint8_t>> flottantsDifficiles() {
    std::vector<std::vector<std::uint8_t>> v;
    for (float f : {0.0f,
                    -0.0f,
                    0.05f,
                    0.25f,
                    0.35f,
                    0.75f,
                    2.5f,
                    12.45f,
                    -4.5f,
                    -0.04f,
                    99.95f,
                    123456.75f,
                    1e26f,
                    1e27f,
                    1e28f,
                    3.4e38f,
                    std::numeric_limits<float>::max(),
                    -std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min(),
                    4294967296.0f,
                    -4294967296.0f,
                    4294967040.0f})
        v.push_back(flottant(f));
    for (std::uint32_t bits : {0x7FC00000u, 0xFFC00000u, 0x7F800000u, 0xFF800000u, 0x7F800001u})
        v.push_back(bitsFlottant(bits));
    return v;
}

// Every byte of every one-byte type, the words around the marker and the ends of the 16-bit
// type, the difficult floats of the four float types, unknown types among known ones, a context
// without variables and a mileage not captured.
DescriptionJdd toutesLesValeursFullCan() {
    DescriptionJdd d;
    d.fullCAN = true;
    d.jddPlein = 1;
    d.kmTotal = 99000;
    std::uint16_t code = 0x0101;
    auto enregistrement = [&](std::uint8_t genre, std::uint32_t km) -> EnregistrementEcrit& {
        EnregistrementEcrit e;
        e.typeCalculateur = 0;
        e.codeDefaut = code++;
        e.octetUCE = 0x12;
        e.genre = genre;
        e.km = km;
        d.enregistrements.push_back(e);
        return d.enregistrements.back();
    };
    for (std::uint8_t type : {2, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16}) {
        EnregistrementEcrit& tous = enregistrement(0, 1000u + type);
        for (unsigned b = 0; b < 255; ++b)
            tous.valeurs.push_back({type, {static_cast<std::uint8_t>(b)}});
        EnregistrementEcrit& fin = enregistrement(1, 2000u + type);
        fin.valeurs.push_back({type, {0xFF}});
        fin.valeurs.push_back({type, {0x00}});
    }
    EnregistrementEcrit& mots = enregistrement(0, 3000);
    for (std::uint32_t m : {0u, 1u, 254u, 255u, 256u, 999u, 65280u, 65534u, 65535u})
        mots.valeurs.push_back({8, petitBoutiste(m, 2)});
    for (std::uint8_t type : {1, 3, 4, 5}) {
        EnregistrementEcrit& reels = enregistrement(type % 2, 4000u + type);
        for (const auto& octets : flottantsDifficiles())
            reels.valeurs.push_back({type, octets});
    }
    EnregistrementEcrit& inconnus = enregistrement(0, 5000);
    inconnus.valeurs = {{6, {20}}, {0, {}},
                        {17, {}},  {8, petitBoutiste(300, 2)},
                        {200, {}}, {1, flottant(12.5f)},
                        {255, {}}, {14, {0x0C}}};
    enregistrement(1, 0xFFFFFFFFu);
    EnregistrementEcrit& ordinaire = enregistrement(0, 6000);
    ordinaire.valeurs = {{1, flottant(12.6f)}, {6, {48}}, {8, petitBoutiste(1850, 2)},
                         {3, flottant(88.5f)}, {7, {1}},  {2, {2}}};
    return d;
}

// Classic values at their limits, in contexts of several groups: the markers of values not
// captured, a mileage not captured, floats that take many digits to tell apart, signed zero,
// the smallest and largest floats, and the largest integers of each width.
DescriptionJdd bornesClassiques() {
    DescriptionJdd d;
    d.fullCAN = false;
    d.kmTotal = 0xFFFFFFFFu;
    auto enregistrement = [&](std::uint8_t lid, std::uint8_t absolu, std::uint8_t genre,
                              std::uint32_t km, std::vector<ValeurEcrite> valeurs) {
        d.enregistrements.push_back(
            enregistrementClassique(lid, absolu, genre, km, std::move(valeurs)));
    };
    const float max = std::numeric_limits<float>::max();
    const float min = std::numeric_limits<float>::denorm_min();
    enregistrement(0x10, 1, 0, 12000,
                   {{4, flottant(12.46f)}, {1, {255}}, {4, flottant(-0.0f)}, {1, {255}}});
    enregistrement(0x10, 1, 1, 0xFFFFFFFFu,
                   {{4, flottant(255.0f)}, {1, {3}}, {4, flottant(254.99998f)}, {1, {0}}});
    enregistrement(0x10, 2, 0, 13000,
                   {{4, flottant(max)},
                    {1, {1}},
                    {2, petitBoutiste(65535, 2)},
                    {3, petitBoutiste(0xFFFFFFFFu, 4)}});
    enregistrement(0x1a, 1, 0, 14000,
                   {{4, flottant(min)}, {1, {2}}, {4, flottant(-max)}, {2, petitBoutiste(255, 2)}});
    enregistrement(0x2b, 3, 1, 15000, {{4, flottant(0.1f)}, {1, {0}}});
    enregistrement(0x31, 5, 0, 16000,
                   {{4, flottant(1.0f / 3.0f)}, {1, {4}}, {1, {255}}, {2, petitBoutiste(0, 2)}});
    enregistrement(0x77, 1, 0, 17000, {});
    return d;
}

class TraceJournal : public ::testing::Test {
protected:
    void SetUp() override {
        ReglagesHote& r = ReglagesHote::instance();
        r.baseDefauts = r.baseFullCan = r.baseThesau = std::string(HELVO_DATA_DIR) + "/helvo.db";
        r.fichierDebugIni.clear();
        m_dossier = fs::path(::testing::TempDir()) /
                    ("tracejournal-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier);
        TraceRecorder::instance().fichier((m_dossier / "trace.json").string());
    }
    void TearDown() override {
        TraceRecorder::instance().abandonner();
        fs::remove_all(m_dossier);
    }

    fs::path echantillon(bool fullCAN) const {
        return fs::path(HELVO_DATA_DIR) / "samples" / (fullCAN ? "fullcan.bin" : "classique.bin");
    }
    fs::path ecrire(const DescriptionJdd& d, const std::string& nom) const {
        const fs::path chemin = m_dossier / (nom + ".bin");
        const std::vector<std::uint8_t> octets = ecrireJdd(d);
        std::ofstream(chemin, std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()),
                   static_cast<std::streamsize>(octets.size()));
        return chemin;
    }

    // Runs the loading state on the log and gives the trace it wrote; with lignes, the debug
    // stream is on and lignes receives what the trace wrote to it (source, tab, text).
    std::string tracer(bool fullCAN, const fs::path& journal, std::vector<std::string>* lignes) {
        ReglagesHote::instance().fichierJdd = journal.string();
        DonneesAutomateJdd donnees("JDD_DEFAUTS", "Z1", "Z2", "Z3", "Z4", fullCAN,
                                   fullCAN ? "BERLINE_2010" : "", fullCAN ? kAssoc : "");
        DebugCapture cap;
        std::shared_ptr<DebugSink> capture = DebugStream::sink();
        if (!lignes)
            DebugStream::desactiver();
        EXPECT_EQ(EtatInitialiser().activer(donnees, EtatAutomateJdd::INITIALISER),
                  EtatAutomateJdd::CHOISIR_PRESENTATION);
        DebugStream::setSink(capture);
        if (lignes) {
            bool apres = false;
            for (const auto& l : cap->lines()) {
                if (apres)
                    lignes->push_back(l.source + "\t" + l.text);
                apres = apres || l.text == "EtatInitialiser::activer : fichier de com chargé.";
            }
            EXPECT_TRUE(apres) << "the log did not load";
        }
        return lireTout(m_dossier / "trace.json");
    }

    void comparer(const std::string& nom, const std::string& obtenu) {
        comparerAttendu(dossierAttendus() / nom, obtenu);
    }

    // The trace of the log with the stream on and off (both the same document), and the lines.
    void verifier(const std::string& nom, bool fullCAN, const fs::path& journal) {
        std::vector<std::string> lignes;
        const std::string avecFlux = tracer(fullCAN, journal, &lignes);
        const std::string sansFlux = tracer(fullCAN, journal, nullptr);
        EXPECT_TRUE(premiereDifference(avecFlux, sansFlux).empty())
            << "the debug stream changes the trace: " << premiereDifference(avecFlux, sansFlux);
        comparer(nom + ".json", avecFlux);
        std::string texte;
        for (const auto& l : lignes)
            texte += l + "\n";
        comparer(nom + ".txt", texte);
    }

    fs::path m_dossier;
};

TEST_F(TraceJournal, TheSampleLogsAreTracedAsBefore) {
    verifier("classique", false, echantillon(false));
    verifier("fullcan", true, echantillon(true));
}

TEST_F(TraceJournal, EveryValueOfEveryVariableTypeIsTracedAsBefore) {
    verifier("fullcan-toutes-valeurs", true, ecrire(toutesLesValeursFullCan(), "toutes"));
}

TEST_F(TraceJournal, ClassicValuesAtTheirLimitsAreTracedAsBefore) {
    verifier("classique-bornes", false, ecrire(bornesClassiques(), "bornes"));
}

// The texts follow the language and the unit order of the run, and each trace starts afresh:
// a run in another language right after one in French shows no French text.
TEST_F(TraceJournal, TheLanguageAndTheUnitOrderOfTheRunAreFollowed) {
    struct Cas {
        const char* nom;
        const char* langue;
        int ordreUnites;
    };
    const fs::path toutes = ecrire(toutesLesValeursFullCan(), "toutes");
    for (const Cas& c : {Cas{"fullcan-en-unite-avant", "en", 1}, Cas{"fullcan-fr", "fr", 0},
                         Cas{"fullcan-fr-unite-avant", "fr", 1}, Cas{"fullcan-en", "en", 0}}) {
        SCOPED_TRACE(c.nom);
        ReglagesHote::instance().langue = c.langue;
        oublierDictionnaires();
        PHRASEBOOK_GlobalExternalData::gObj().ordreUnites = c.ordreUnites;
        comparer(std::string(c.nom) + ".json", tracer(true, echantillon(true), nullptr));
        comparer(std::string(c.nom) + "-toutes-valeurs.json", tracer(true, toutes, nullptr));
    }
}

// Phrase texts that JSON must escape, an empty unit, a unit that holds what looks like a code,
// phrases missing from the dictionary.
TEST_F(TraceJournal, PhraseTextsThatJsonEscapesAreTracedAsBefore) {
    const fs::path racine = m_dossier / "phrases";
    fs::create_directories(racine / "fr");
    std::ofstream(racine / "fr" / "DIAGPH.txt", std::ios::binary)
        << "1521\tkm\t/h\x01\n"
           "1523\tV\"olt\\s\n"
           "1530\t@P1-DIAGPH @T tr/min@*\n"
           "12346\t\n"
           "3126\tTension \"batterie\"\n"
           "8874\t\xC2\xAB N/D \xC2\xBB\n"
           "19418\tD\xC3\xA9lestage\\\n"
           "38306\t\x7F\n"
           "20530\t\xF0\x9F\x94\x8B charge\n";
    std::ofstream(racine / "fr" / "THESAU.txt", std::ios::binary) << "2617\tNon d\xC3\xA9"
                                                                     "fini \"\"\n";
    std::ofstream(racine / "fr" / "SYNTX.txt", std::ios::binary) << "1\tx\n";
    ReglagesHote::instance().dossierPhrases = racine.string();
    ReglagesHote::instance().langue = "fr";
    oublierDictionnaires();
    const fs::path toutes = ecrire(toutesLesValeursFullCan(), "toutes");
    for (int ordre : {0, 1}) {
        SCOPED_TRACE(ordre);
        PHRASEBOOK_GlobalExternalData::gObj().ordreUnites = ordre;
        comparer("fullcan-textes-speciaux-" + std::to_string(ordre) + ".json",
                 tracer(true, toutes, nullptr));
    }
}

} // namespace
