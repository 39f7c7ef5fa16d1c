// The whole feature on the sample logs, from the menu to every list and back.

#include <debugout/DebugStream.h>
#include <helvo/AutomateJdd.h>
#include <term/SessionTerminal.h>
#include <utilkit/ReglagesHote.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A list of unit and variant pairs: a colon inside the pair and a bar after it, the last pair
// included. It is handed to the automaton for the FullCAN log, and an empty string for the classic
// one.
const char* const ASSOC_BERLINE = "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|"
                                  "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";

class ParcoursMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ReglagesHote& r = ReglagesHote::instance();
        r.baseDefauts = r.baseFullCan = r.baseThesau = HELVO_DATA_DIR "/helvo.db";
        r.fichierTrace =
            (std::filesystem::path(::testing::TempDir()) / "listes_trace.json").string();
    }
    void TearDown() override {
        SessionTerminal::instance().arreter();
        std::filesystem::remove(ReglagesHote::instance().fichierTrace);
    }

    // Runs the automaton from start to end on one sample log and returns what activer gives. The
    // key script must be in place beforehand, since activer reads its keys from it.
    int lancer(bool fullCAN, const std::string& touches) {
        ReglagesHote::instance().fichierJdd =
            std::string(HELVO_DATA_DIR) +
            (fullCAN ? "/samples/fullcan.bin" : "/samples/classique.bin");
        std::string erreur;
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // int, hence EXPECT here.
        EXPECT_TRUE(SessionTerminal::instance().demarrerScript(touches, "", erreur)) << erreur;
        // Drops the lines of an earlier run in the same test, so that etats() lists the states of
        // this run alone.
        cap.sink().clear();
        AutomateJdd automate(nullptr, "JDD_DEFAUTS", "Z1", "Z2", "Z3", "Z4", fullCAN,
                             fullCAN ? "BERLINE_2010" : "", fullCAN ? ASSOC_BERLINE : "");
        return automate.activer();
    }

    // The states run, by class name.
    std::vector<std::string> etats() const {
        const std::string debut = "=== Automate JDD : activation de ";
        std::vector<std::string> v;
        // Searching backwards from position 0 makes rfind a test of the start of the line. What
        // follows the prefix is the class name, then four closing characters that the length
        // leaves out.
        for (const std::string& l : cap->texts("src\\aJrnlDft"))
            if (l.rfind(debut, 0) == 0)
                v.push_back(l.substr(debut.size(), l.size() - debut.size() - 4));
        return v;
    }

    DebugCapture cap;
};

// Enter takes the menu's first entry and F9 returns to the menu; Down and Enter take the second,
// F9 returns again, and F7 ends the run from the menu. The filter state runs before each list, so
// it appears twice in the expected path.
TEST_F(ParcoursMenu, EveryListOfBothLogsAndBackToTheMenu) {
    struct Cas {
        bool fullCAN;
        const char* chrono;
        const char* quantite;
    };
    for (const Cas& c : {Cas{false, "EtatAfficherChrono", "EtatAfficherQtt"},
                         Cas{true, "EtatAfficherAntiChrono", "EtatAfficherQttFullCan"}}) {
        SCOPED_TRACE(c.chrono);
        EXPECT_EQ(lancer(c.fullCAN, "Enter,F9,Down,Enter,F9,F7"), 1);
        EXPECT_EQ(etats(),
                  (std::vector<std::string>{"EtatInitialiser", "EtatChoisirPresentation",
                                            "EtatFiltrer", c.chrono, "EtatChoisirPresentation",
                                            "EtatFiltrer", c.quantite, "EtatChoisirPresentation"}));
        EXPECT_EQ(cap->count(std::string(c.chrono) + "::activer : sortie par touche F9"), 1u);
        EXPECT_EQ(cap->count(std::string(c.quantite) + "::activer : sortie par touche F9"), 1u);
    }
}

// Down and Enter open the list by quantity. F7 there must not pass through the menu again, so the
// list is the last state run.
TEST_F(ParcoursMenu, F7InAListEndsTheRun) {
    EXPECT_EQ(lancer(false, "Down,Enter,F7"), 1);
    EXPECT_EQ(etats().back(), "EtatAfficherQtt");
}

TEST_F(ParcoursMenu, BackFromTheDetailTheListShowsTheSameLine) {
    // F6 on the third event, F9 back from its context: the list screen is the one left.
    EXPECT_EQ(lancer(false, "Enter,Down,Down,F6,F9,F7"), 1);
    EXPECT_EQ(etats(),
              (std::vector<std::string>{"EtatInitialiser", "EtatChoisirPresentation", "EtatFiltrer",
                                        "EtatAfficherChrono", "EtatRechercherContexte",
                                        "EtatAfficherContexte", "EtatAfficherChrono"}));
    const auto& ecrans = SessionTerminal::instance().ecrans();
    // Screens waiting for a key: the menu, the list three times (Down, Down, F6), the context,
    // the list again (F7).
    ASSERT_EQ(ecrans.size(), 6u);
    // Index 0 is the menu and 1 to 3 are the list, so 3 is the list after two moves down and 5 the
    // list after the return. Equal screens mean that the selected line came back too.
    EXPECT_EQ(ecrans[3], ecrans[5]);
}

} // namespace
