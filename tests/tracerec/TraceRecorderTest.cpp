/*
 * Drives the trace through a log item and its fault items, then reads back the JSON document they
 * leave on disk. The items take no file argument: they reach one shared TraceRecorder, which the
 * fixture points at a new path before a test and empties after it. Destroying the log item is what
 * completes the document, so most tests hold that item in an inner block and read the file after
 * it. Other tests make the document fail or drop it and check what is left on disk, and one
 * compares RenduNombre with the full phrase rendering.
 */
#include "LireTout.h"

#include <phrasebook/PhraseBook.h>
#include <tracerec/CItemJdd.h>
#include <tracerec/CTraceItemDefaut.h>
#include <tracerec/RenduNombre.h>
#include <tracerec/TraceRecorder.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

// Gives the test a folder named after the process id and the test, so that parallel runs do not
// share files. The "sub" folder is not created here: the recorder has to create the folders on the
// way to its file.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fs::path(::testing::TempDir()) /
                  ("trace-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fichier = (dossier / "sub" / "trace.json").string();
        TraceRecorder::instance().fichier(fichier);
    }
    // The recorder outlives the test, so a document still open is dropped first; otherwise it
    // would carry over into the next test while its folder is deleted.
    void TearDown() override {
        TraceRecorder::instance().abandonner();
        fs::remove_all(dossier);
    }
    // The parser throws on malformed text, so a document that is not valid JSON fails the test
    // here.
    nlohmann::json lire() const { return nlohmann::json::parse(texte()); }
    std::string texte() const { return lireTout(fichier); }
    // Counts files at any depth but not folders, so "sub" adds nothing. The iterator throws if the
    // folder does not exist, so a result of 0 also shows that the folder was created.
    std::size_t nombreFichiers() const {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(dossier))
            n += e.is_regular_file();
        return n;
    }
    fs::path dossier;
    std::string fichier;
};

} // namespace

TEST_F(TraceTest, LogItemThenFaultItemsInOrderWithTheirContexts) {
    {
        CItemJdd journal("123456", true);
        journal.SetParam("FullCan", "NON");
        journal.AddTraceItem();
        for (int i = 0; i < 2; ++i) {
            CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
            defaut.SetCodeDef(i == 0 ? "A12" : "B7");
            defaut.SetLibelleDefautP(
                new CTraceObjetPhrase(CTraceObjetPhrase::DICO_DIAGPH, "@P3126-DIAGPH"));
            // 255.0f stands for a float not captured, as 0xFF does for the one-byte value and
            // 0xFFFFFFFF for the mileage; they come back as null below. Both faults get this
            // context and the second fault gets one more, hence contextes[1] further down.
            defaut.SetContext(true, 'B', 1000, 12.46f, 2, 255.0f, 255.0f, 255.0f, 850.0f);
            if (i == 1)
                defaut.SetContext(false, 'B', 0xFFFFFFFFUL, 255.0f, 0xFF, 30.0f, 255.0f, 255.0f,
                                  255.0f);
            defaut.AddTraceItem();
            defaut.ForcerCloture();
        }
        EXPECT_FALSE(fs::exists(fichier)) << "the final name appears only once complete";
    }
    nlohmann::json t = lire();
    EXPECT_EQ(t["journal"]["km"], "123456");
    EXPECT_EQ(t["journal"]["jddPlein"], true);
    EXPECT_EQ(t["journal"]["parametres"]["FullCan"], "NON");
    ASSERT_EQ(t["defauts"].size(), 2u);
    const auto& d0 = t["defauts"][0];
    EXPECT_EQ(d0["chapitre"], 5);
    EXPECT_EQ(d0["code"], "A12");
    EXPECT_EQ(d0["libelle"]["reference"], "@P3126-DIAGPH");
    EXPECT_FALSE(d0["libelle"]["texte"].get<std::string>().empty());
    ASSERT_EQ(d0["contextes"].size(), 1u);
    const auto& c = d0["contextes"][0];
    EXPECT_EQ(c["apparition"], true);
    EXPECT_EQ(c["groupe"], "B");
    EXPECT_EQ(c["km"], 1000);
    // The document holds the shortest text of the float, "12.46". Widening 12.46f to double first
    // would give about 12.46000004, which this comparison refuses.
    EXPECT_DOUBLE_EQ(c["tensionBatterie"].get<double>(), 12.46);
    EXPECT_EQ(c["donneesSEV"], 2);
    EXPECT_TRUE(c["vitesseVehicule"].is_null());
    EXPECT_EQ(c["regime"], 850.0);
    const auto& disp = t["defauts"][1]["contextes"][1];
    EXPECT_EQ(disp["apparition"], false);
    EXPECT_TRUE(disp["km"].is_null());
    EXPECT_TRUE(disp["donneesSEV"].is_null());
    EXPECT_EQ(nombreFichiers(), 1u) << "no temporary file is left behind";
}

TEST_F(TraceTest, FullCanContextRecordsRenderedLabelAndValueLists) {
    {
        CItemJdd journal("10", false);
        journal.SetParam("FullCan", "OUI");
        journal.AddTraceItem();
        CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
        // This overload takes lists of codes in place of measured values. "@T" introduces literal
        // text, so "@T7" is recorded as "7"; empty lists are recorded as empty arrays.
        defaut.SetContext(true, 42, StringVector{"@P3126-DIAGPH"}, StringVector{"@T7"});
        defaut.SetContext(false, 43, StringVector{}, StringVector{});
        defaut.AddTraceItem();
        defaut.ForcerCloture();
    }
    nlohmann::json t = lire();
    const auto& ctx = t["defauts"][0]["contextes"];
    ASSERT_EQ(ctx.size(), 2u);
    EXPECT_EQ(ctx[0]["libelles"].size(), 1u);
    EXPECT_EQ(ctx[0]["valeurs"][0], "7");
    EXPECT_TRUE(ctx[1]["libelles"].empty());
    EXPECT_TRUE(ctx[1]["valeurs"].empty());
    EXPECT_FALSE(ctx[0].contains("groupe"));
}

TEST_F(TraceTest, ADocumentNeverCompletedLeavesNothingUnderTheFinalName) {
    // Allocated by hand so that its destruction can come after the recorder has dropped the
    // document, an order that a scoped object would not allow.
    CItemJdd* journal = new CItemJdd("1", false);
    journal->AddTraceItem();
    CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
    defaut.AddTraceItem();
    // The run dies here: the log item is never destroyed.
    EXPECT_FALSE(fs::exists(fichier));
    TraceRecorder::instance().abandonner();
    EXPECT_EQ(nombreFichiers(), 0u);
    delete journal; // completes nothing: the document was dropped
    EXPECT_FALSE(fs::exists(fichier));
}

TEST_F(TraceTest, AnUnwritableFolderIsReportedNotFatal) {
    // No folder can be created under /proc, even by root, so the failure does not depend on the
    // user who runs the tests.
    TraceRecorder::instance().fichier("/proc/helvo-no-such-dir/trace.json");
    {
        CItemJdd journal("1", false);
        journal.AddTraceItem();
        CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
        defaut.AddTraceItem();
    }
    // The failure is kept in the recorder and nothing is thrown: the items above are still built,
    // added and destroyed normally.
    EXPECT_FALSE(TraceRecorder::instance().erreur().empty());
}

// Each value as the document holds it, between its key and what follows.
TEST_F(TraceTest, ClassicValuesAreTheirShortestTextsAndNullWhenNotCapturedOrNotNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The shorter of plain and exponent notation is expected, and plain on a tie: 100000 gives
    // "1e+05" (5 characters against 6), while 1200000 stays plain because "1.2e+06" is also 7
    // long. Only 255 itself is the marker: 254.99998, the float just below it, is kept as a
    // number.
    const std::pair<float, const char*> cas[] = {
        {12.46f, "12.46"},
        {80.0f, "80"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {100000.0f, "1e+05"},
        {120000.0f, "120000"},
        {1000000.0f, "1e+06"},
        {1200000.0f, "1200000"},
        {-25000000.0f, "-2.5e+07"},
        {16777215.0f, "16777215"},
        {16777216.0f, "16777216"},
        {4294967296.0f, "4294967296"},
        {254.99998f, "254.99998"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {255.0f, "null"},
        {nan, "null"},
        {-nan, "null"},
        {inf, "null"},
        {-inf, "null"},
    };
    {
        CItemJdd journal("1", false);
        journal.AddTraceItem();
        for (const auto& [valeur, attendu] : cas) {
            CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
            defaut.SetContext(true, 'B', 1, 255.0f, 0xFF, 255.0f, 255.0f, 255.0f, valeur);
            defaut.AddTraceItem();
            defaut.ForcerCloture();
        }
    }
    // The raw text is searched because a parser would read "1e+05" and "100000" as the same
    // number.
    const std::string t = texte();
    std::size_t debut = 0;
    for (const auto& [valeur, attendu] : cas) {
        SCOPED_TRACE(attendu);
        // The search resumes where the last one ended, so the n-th match belongs to the n-th case.
        debut = t.find("\"regime\":", debut);
        ASSERT_NE(debut, std::string::npos);
        // Skips the 9 characters of the quoted key and its colon. The value then runs up to the
        // next closing brace, which requires "regime" to be the last key of its context.
        debut += 9;
        EXPECT_EQ(t.substr(debut, t.find('}', debut) - debut), attendu);
    }
    EXPECT_TRUE(nlohmann::json::accept(t)) << "the document is JSON";
}

// Labels of every length, plain or with characters that JSON escapes, each twice in the same
// document: the reference as given, its rendering by the phrase book.
TEST_F(TraceTest, LabelsOfAnyLengthKeepTheirReferenceAndRendering) {
    // In the label with two codes, the backslash and the n are two separate characters, not a line
    // break.
    const std::vector<std::string> libelles = {
        "",
        "@P3126-DIAGPH",
        "@T" + std::string(46, 'a'),
        "@T" + std::string(47, 'b'),
        "@T" + std::string(300, 'c'),
        "@TTension \"batterie\" \\ 12\tV \xC3\xA9",
        "@P2617-thesau@\\n@P482-diagph",
        "sans code",
    };
    {
        CItemJdd journal("1", false);
        journal.AddTraceItem();
        for (int fois = 0; fois < 2; ++fois)
            for (const std::string& l : libelles) {
                CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
                defaut.SetLibelleDefautP(new CTraceObjetPhrase(CTraceObjetPhrase::DICO_THESAU, l));
                defaut.AddTraceItem();
                defaut.ForcerCloture();
            }
    }
    const nlohmann::json t = lire();
    ASSERT_EQ(t["defauts"].size(), 2 * libelles.size());
    // The list was written twice, so the index wraps round: with 8 labels, fault 9 carries label
    // 1, "@P3126-DIAGPH".
    for (std::size_t i = 0; i < t["defauts"].size(); ++i) {
        const std::string& l = libelles[i % libelles.size()];
        SCOPED_TRACE(l);
        const auto& libelle = t["defauts"][i]["libelle"];
        EXPECT_EQ(libelle["dico"], 1);
        EXPECT_EQ(libelle["reference"], l);
        // The expected text is rendered at run time, so the test does not depend on what the
        // dictionaries contain.
        EXPECT_EQ(libelle["texte"], rendreCodeAffichage(l));
    }
}

// A number presented with a code is written as the phrase book renders the whole code, whatever
// the code and whatever the text of the number.
TEST(RenduNombreTest, WritesWhatThePhraseBookRendersForTheWholeCode) {
    const char* const prefixes[] = {
        "@P1523-DIAGPH@*", "@P12346-DIAGPH@\\*", "@P99999-DIAGPH@*", "@P8874-DIAGPH", "@T",
        "@P1523-DIAGPH"};
    // Some of these are not numbers: "1@T2" holds a code of its own, and the quotes must be
    // escaped in JSON.
    const char* const nombres[] = {"12.5", "-0.0", "nan",  "-inf", "1e+28",
                                   "12,5", "",     "1@T2", "7 V",  "\"1\""};
    for (int ordre : {0, 1}) {
        PHRASEBOOK_GlobalExternalData::gObj().ordreUnites = ordre;
        for (const char* prefixe : prefixes) {
            // Built after the unit order is set, then used for all ten texts, so one object must
            // give the right result again and again.
            const RenduNombre rendu(prefixe);
            for (const char* nombre : nombres) {
                SCOPED_TRACE(std::string(prefixe) + " + " + nombre + " unit order " +
                             std::to_string(ordre));
                TamponTrace sortie;
                rendu.ajouter(sortie, nombre);
                EXPECT_EQ(sortie.texte(), TraceRecorder::renduJson(std::string(prefixe) + nombre));
            }
        }
    }
}

// The file may refuse what is written (a full disk, a size limit): the document is not
// completed, and the error says why.
TEST_F(TraceTest, AWriteThatFailsFailsTheDocument) {
    rlimit avant{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    // By default this signal kills the process when a file passes the size limit. Once ignored,
    // the write fails with an error instead, so this must come before the limit is lowered.
    auto* ancien = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    // Only the soft limit is lowered; with the hard limit unchanged, the old value can be put back
    // without privileges.
    limite.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    {
        CItemJdd journal("1", false);
        journal.AddTraceItem();
        // Far more than the limit, in many items.
        for (int i = 0; i < 2000; ++i) {
            CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
            // 2000 codes of 200 characters make 400000 bytes, against a limit of 65536.
            defaut.SetCodeDef(std::string(200, 'x'));
            defaut.AddTraceItem();
            defaut.ForcerCloture();
        }
    }
    // Restored only after the log item is destroyed, so that the attempt to complete the document
    // also runs under the limit, and before the checks, whose own output could be cut short by it.
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancien);
    EXPECT_FALSE(fs::exists(fichier));
    EXPECT_NE(TraceRecorder::instance().erreur().find("cannot complete the trace"),
              std::string::npos)
        << TraceRecorder::instance().erreur();
    EXPECT_EQ(nombreFichiers(), 0u) << "the temporary file is removed";
}
