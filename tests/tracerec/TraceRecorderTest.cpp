#include <tracerec/CItemJdd.h>
#include <tracerec/CTraceItemDefaut.h>
#include <tracerec/TraceRecorder.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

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
    void TearDown() override {
        TraceRecorder::instance().abandonner();
        TraceRecorder::instance().fichier("");
        fs::remove_all(dossier);
    }
    nlohmann::json lire() const {
        std::ifstream in(fichier);
        return nlohmann::json::parse(in);
    }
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
    TraceRecorder::instance().fichier("/proc/helvo-no-such-dir/trace.json");
    {
        CItemJdd journal("1", false);
        journal.AddTraceItem();
        CTraceItemDefaut defaut(static_cast<CTraceItem::E_ID_CHAPITRE>(5));
        defaut.AddTraceItem();
    }
    EXPECT_FALSE(TraceRecorder::instance().erreur().empty());
}
