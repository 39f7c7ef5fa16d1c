/*
 * Checks a freshly built DonneesAutomateJdd: the filters it offers, its answers before any
 * filtering and its ownership of a context. The sixth constructor argument selects FullCAN, which
 * leaves one filter instead of two. A position past the last filter gives null and a trace line
 * with that position.
 */
#include <helvo/DonneesAutomateJdd.h>

#include "FiltreContexte.h"
#include "FiltreKm.h"

#include <debugout/DebugStream.h>
#include <logscreens/AffichageContexte.h>

#include <gtest/gtest.h>

TEST(DonneesAutomateJdd, AClassicLogHasTheMileageThenTheContextFilter) {
    DonneesAutomateJdd d("T_DEFAUTS", "", "", "", "", false, "", "");
    DebugCapture cap;
    EXPECT_NE(dynamic_cast<FiltreKm*>(d.getFiltre(0)), nullptr);
    EXPECT_NE(dynamic_cast<FiltreContexte*>(d.getFiltre(1)), nullptr);
    // Still empty after two valid positions, so the line checked below comes from position 2
    // alone.
    EXPECT_TRUE(cap->texts("src\\aDataJdd").empty());
    EXPECT_EQ(d.getFiltre(2), nullptr);
    EXPECT_EQ(cap->texts("src\\aDataJdd"),
              std::vector<std::string>{"DonneesAutomateJdd::getFiltre 2"});
}

TEST(DonneesAutomateJdd, AFullCanLogHasOnlyTheMileageFilter) {
    DonneesAutomateJdd d("", "", "", "", "", true, "V", "");
    DebugCapture cap;
    EXPECT_NE(dynamic_cast<FiltreKm*>(d.getFiltre(0)), nullptr);
    EXPECT_EQ(d.getFiltre(1), nullptr);
    EXPECT_EQ(cap->texts("src\\aDataJdd"),
              std::vector<std::string>{"DonneesAutomateJdd::getFiltre 1"});
}

TEST(DonneesAutomateJdd, TheFiltersStartOffAndStale) {
    DonneesAutomateJdd d("", "", "", "", "", false, "", "");
    // Both positions exist because the log is classic; with FullCAN, position 1 would give null.
    for (unsigned int i : {0u, 1u}) {
        EXPECT_FALSE(d.getFiltre(i)->actif()) << i;
        EXPECT_TRUE(d.getFiltre(i)->modifie()) << i;
    }
}

TEST(DonneesAutomateJdd, TheForwardingCountsAreZeroBeforeTheFirstFiltering) {
    DonneesAutomateJdd d("T_DEFAUTS", "", "", "", "", false, "", "");
    EXPECT_EQ(d.journalDftCom()->nomTable(), "T_DEFAUTS");
    EXPECT_TRUE(d.resultatFiltre().empty());
    EXPECT_TRUE(d.listeEvenement().empty());
    // An unknown pair counts as zero, whether it is given as numbers or as texts.
    EXPECT_EQ(d.nbApparition(12, 3), 0u);
    EXPECT_EQ(d.nbApparition(std::string("0A12"), std::string("07")), 0u);
    EXPECT_EQ(d.nbOccurence("0A12", "07"), 0u);
}

TEST(DonneesAutomateJdd, AContextStillHeldIsDeletedWithTheData) {
    // The leak checker of the sanitizer build tells if it is not.
    auto* d = new DonneesAutomateJdd("", "", "", "", "", false, "", "");
    auto* contexte = new AffichageContexte;
    contexte->titre("titre");
    // Hands over ownership: the test deletes only the data, never the context.
    d->contexte(contexte);
    EXPECT_EQ(d->contexte(), contexte);
    delete d;
}
