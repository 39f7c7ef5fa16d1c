// The four list states run on the in-memory terminal with a key script.

#include "EtatAfficherAntiChrono.h"
#include "EtatAfficherChrono.h"
#include "EtatAfficherQtt.h"
#include "EtatAfficherQttFullCan.h"
#include "Fabrique.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <phrasebook/PhraseBook.h>
#include <term/SessionTerminal.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Etat = EtatAutomateJdd::EtatAutomate;
using Mode = DonneesAutomateJdd::ModeAffichage;

// The source name under which the list states write their lines; the tests read the capture
// through it.
const char* const SOURCE = "src\\eAffich";

std::string phrase(long numero) {
    return textePhrase(numero, "DIAGPH");
}

// Fixture that runs one state at a time, without the automaton. A test prepares the data, fills
// the log, sets the key script and calls activer, then looks at the returned state, the data and
// the captured lines.
class ScenarioListe : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the session is stopped
    // while f and cap still exist.
    ~ScenarioListe() override { SessionTerminal::instance().arreter(); }

    // ASSERT needs a function returning void. A failure leaves this function only; the calling
    // test goes on.
    void touches(const std::string& script) {
        std::string erreur;
        ASSERT_TRUE(SessionTerminal::instance().demarrerScript(script, "", erreur)) << erreur;
    }

    // A classic log of four events of three faults (the second twice), or a FullCAN log of three
    // events of two faults (the first twice).
    void remplir(DonneesAutomateJdd& d) {
        if (d.isFullCAN()) {
            f.ajouterFullCan(0x4123, 0x52, Evenement::CALCULATEUR_CODE_HEXA, true, 10, "@Tpremier");
            f.ajouterFullCan(0x0456, 0x53, Evenement::CALCULATEUR_CODE_HEXA, true, 20, "@Tsecond");
            f.ajouterFullCan(0x4123, 0x52, Evenement::CALCULATEUR_CODE_HEXA, false, 30,
                             "@Tpremier");
        } else {
            f.ajouter({0x21, 1, "1201", "", "@Tpremier"}, APPARU_DISPARU, 100, 200);
            f.ajouter({0x22, 7, "1202", "", "@Tsecond"}, APPARU, 300);
            f.ajouter({0x23, 9, "1203", "", "@Ttroisieme"}, APPARU, 400);
            f.ajouter({0x22, 7, "1202", "", "@Tsecond"}, APPARU, 500);
        }
        // The states read the filtered result from the journal. Setting it here takes the place of
        // the filter state, which these tests do not run.
        d.journalDftCom()->setResultatFiltre(f.tableau());
    }

    Fabrique f;
    DebugCapture cap;
};

// Makes the data a list state needs, with the selection on the first line. The zone names are the
// texts later looked for on the screen.
std::unique_ptr<DonneesAutomateJdd> donnees(bool fullCAN, Mode mode) {
    auto d = std::make_unique<DonneesAutomateJdd>("", "Zone1", "Zone2", "Zone3", "Zone4", fullCAN,
                                                  "", "");
    d->mode(mode);
    d->numDefaut(0);
    return d;
}

// One list state with the kind of log it needs and the two modes that decide where F6 leads: the
// context search or the significance search.
struct Etats {
    const char* nom;
    // A factory rather than an object, so that each run gets a new state with nothing left from
    // the one before.
    std::function<std::unique_ptr<EtatAutomateJdd>()> creer;
    bool fullCAN;
    Mode modeContexte;
    Mode modeSignificativite;
};

// Both classic lists share one pair of modes and both FullCAN lists another. F6 therefore follows
// the mode in the data and not the list on screen: the quantity list in MODE_CHRONO goes to the
// context search.
const Etats ETATS[] = {
    {"EtatAfficherChrono", [] { return std::make_unique<EtatAfficherChrono>(); }, false,
     DonneesAutomateJdd::MODE_CHRONO, DonneesAutomateJdd::MODE_QTT},
    {"EtatAfficherQtt", [] { return std::make_unique<EtatAfficherQtt>(); }, false,
     DonneesAutomateJdd::MODE_CHRONO, DonneesAutomateJdd::MODE_QTT},
    {"EtatAfficherAntiChrono", [] { return std::make_unique<EtatAfficherAntiChrono>(); }, true,
     DonneesAutomateJdd::MODE_ANTI_CHRONO, DonneesAutomateJdd::MODE_QTT_FULL_CAN},
    {"EtatAfficherQttFullCan", [] { return std::make_unique<EtatAfficherQttFullCan>(); }, true,
     DonneesAutomateJdd::MODE_ANTI_CHRONO, DonneesAutomateJdd::MODE_QTT_FULL_CAN},
};

struct Touche {
    const char* script;
    // Any other value is cast to a mode as it is, so a mode whose own value is -1 or -2 could not
    // be given here.
    int mode; // -1: the list's first mode, -2: its second
    Etat suivant;
    const char* ligne; // the end of the key line, null for none
};

const Touche TOUCHES[] = {
    {"F1", -1, EtatAutomateJdd::CHOISIR_FILTRES, " : sortie par touche F1 : demande de filtre"},
    {"F6", -1, EtatAutomateJdd::RECHERCHER_CONTEXTE, " : sortie par touche F6"},
    {"F6", -2, EtatAutomateJdd::RECHERCHER_SIGNIFICATIVITE, " : sortie par touche F6"},
    {"F6", DonneesAutomateJdd::MODE_AUCUN, EtatAutomateJdd::RETOUR_MENU, " : sortie par touche F6"},
    {"F7", -1, EtatAutomateJdd::RETOUR_GENERAL, " : sortie par touche F7"},
    {"F9", -2, EtatAutomateJdd::CHOISIR_PRESENTATION, " : sortie par touche F9"},
    // Keys that are not the list's are ignored.
    {"F3,Down,Enter,F4,F9", -1, EtatAutomateJdd::CHOISIR_PRESENTATION, " : sortie par touche F9"},
    // The input ends (quit message) before any of the four keys.
    {"Down", -1, EtatAutomateJdd::RETOUR_MENU, nullptr},
};

// Four lists by eight scripts, 32 runs in one test. The trace names the list, the script and the
// mode of a failing run.
TEST_F(ScenarioListe, EveryKeyOfEveryList) {
    for (const Etats& etat : ETATS) {
        for (const Touche& t : TOUCHES) {
            SCOPED_TRACE(std::string(etat.nom) + " " + t.script + " mode " +
                         std::to_string(t.mode));
            auto d = donnees(etat.fullCAN, DonneesAutomateJdd::MODE_AUCUN);
            Mode mode = t.mode == -1   ? etat.modeContexte
                        : t.mode == -2 ? etat.modeSignificativite
                                       : static_cast<Mode>(t.mode);
            d->mode(mode);
            // remplir adds to f, so the events of the previous run must go first; otherwise the
            // log would grow from run to run.
            f = Fabrique();
            remplir(*d);
            touches(t.script);
            // Clearing comes last before the run, so that lines written while preparing it are not
            // taken for the state's own.
            cap.sink().clear();
            EXPECT_EQ(etat.creer()->activer(*d, EtatAutomateJdd::FILTRER), t.suivant);
            std::vector<std::string> attendu = {etat.nom + std::string("::activer")};
            // When the input ends without one of the four keys there is no key line, and the entry
            // line stands alone.
            if (t.ligne)
                attendu.push_back(attendu[0] + t.ligne);
            std::vector<std::string> lignes;
            // The grouping lines and the LID line come from the quantity lists, and the LID line
            // depends on the mode as well. Leaving them out lets one expectation serve the four
            // lists; the key lines begin otherwise and are kept.
            for (const std::string& l : cap->texts(SOURCE))
                if (l.rfind("EtatAfficherQtt::tri", 0) != 0 &&
                    l.rfind("EtatAfficherQtt::activer LID", 0) != 0)
                    lignes.push_back(l);
            EXPECT_EQ(lignes, attendu);
        }
    }
}

TEST_F(ScenarioListe, F6SavesTheSelectedEventOfTheChronologicalList) {
    for (Mode mode : {DonneesAutomateJdd::MODE_CHRONO, DonneesAutomateJdd::MODE_QTT}) {
        auto d = donnees(false, mode);
        f = Fabrique();
        remplir(*d);
        touches("Down,Down,F6");
        EtatAfficherChrono().activer(*d, EtatAutomateJdd::FILTRER);
        EXPECT_EQ(d->numDefaut(), 2u);
        EXPECT_EQ(d->numLID(), 0x23);
        EXPECT_EQ(d->numAbsolu(), 9);
    }
}

TEST_F(ScenarioListe, F6OutsideThePairSavesNothing) {
    auto d = donnees(false, DonneesAutomateJdd::MODE_AUCUN);
    remplir(*d);
    // A value that is not zero, to show that it is left alone. Every fault of the log has a LID
    // other than 0, so any save would also show in numLID.
    d->numDefaut(1);
    touches("Down,F6");
    EXPECT_EQ(EtatAfficherChrono().activer(*d, EtatAutomateJdd::FILTRER),
              EtatAutomateJdd::RETOUR_MENU);
    EXPECT_EQ(d->numDefaut(), 1u);
    EXPECT_EQ(d->numLID(), 0);
    EXPECT_EQ(d->numAbsolu(), 0);
}

TEST_F(ScenarioListe, TheSelectionIsRestoredWhenTheListIsShownAgain) {
    auto d = donnees(false, DonneesAutomateJdd::MODE_CHRONO);
    remplir(*d);
    touches("Down,Down,Down,F6");
    EtatAfficherChrono().activer(*d, EtatAutomateJdd::FILTRER);
    // The rest of the test starts from this saved line, so it stops here if the line is wrong.
    ASSERT_EQ(d->numDefaut(), 3u);
    // Back from the context display: F6 at once gives the same line.
    d->numLID(0);
    touches("F6");
    EtatAfficherChrono().activer(*d, EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    EXPECT_EQ(d->numDefaut(), 3u);
    EXPECT_EQ(d->numLID(), 0x22);
    EXPECT_EQ(d->numAbsolu(), 7);
    // One move up from the restored line.
    touches("Up,F6");
    EtatAfficherChrono().activer(*d, EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    EXPECT_EQ(d->numDefaut(), 2u);
    EXPECT_EQ(d->numLID(), 0x23);
}

// Fault 0x22 has two events and leads. The two others have one each and keep their order in the
// log, so Down reaches 0x21.
TEST_F(ScenarioListe, F6OnTheQuantityListSavesTheFaultAndWritesIt) {
    auto d = donnees(false, DonneesAutomateJdd::MODE_QTT);
    remplir(*d);
    // Lines: 0x22 (2), 0x21 (1), 0x23 (1).
    touches("Down,F6");
    cap.sink().clear();
    EXPECT_EQ(EtatAfficherQtt().activer(*d, EtatAutomateJdd::FILTRER),
              EtatAutomateJdd::RECHERCHER_SIGNIFICATIVITE);
    EXPECT_EQ(d->numDefaut(), 1u);
    EXPECT_EQ(d->numLID(), 0x21);
    EXPECT_EQ(d->numAbsolu(), 1);
    // Here the whole output is compared, with the grouping and LID lines that the test of all keys
    // leaves out. The LID is written in decimal: 33 is 0x21.
    EXPECT_EQ(cap->texts(SOURCE), (std::vector<std::string>{
                                      "EtatAfficherQtt::activer", "EtatAfficherQtt::triParQuantite",
                                      "EtatAfficherQtt::activer : sortie par touche F6",
                                      "EtatAfficherQtt::activer LID : 33, absolu : 1"}));

    // Toward the context search the LID line is not written.
    d->mode(DonneesAutomateJdd::MODE_CHRONO);
    touches("F6");
    cap.sink().clear();
    EXPECT_EQ(EtatAfficherQtt().activer(*d, EtatAutomateJdd::FILTRER),
              EtatAutomateJdd::RECHERCHER_CONTEXTE);
    // Had the list come back on its first line and saved it, the LID would be 0x22.
    EXPECT_EQ(d->numLID(), 0x21);
    EXPECT_EQ(cap->count("EtatAfficherQtt::activer LID : 33, absolu : 1"), 0u);
}

// The events lie at 10, 20 and 30 km and the rows run from 30 down to 10, so one move down selects
// the event at 20 km.
TEST_F(ScenarioListe, F6OnTheAntiChronologicalListCountsLinesFromTheLastEvent) {
    auto d = donnees(true, DonneesAutomateJdd::MODE_ANTI_CHRONO);
    remplir(*d);
    // A marker: finding an empty code afterwards proves that F6 wrote one, and did not just leave
    // the field untouched.
    d->codeDefaut("avant");
    touches("Down,F6");
    EXPECT_EQ(EtatAfficherAntiChrono().activer(*d, EtatAutomateJdd::FILTRER),
              EtatAutomateJdd::RECHERCHER_CONTEXTE);
    EXPECT_EQ(d->numDefaut(), 1u);
    // Line 1 is the second most recent event, the only one on unit 13.
    EXPECT_EQ(d->codeUCE(), "13");
    // Its rows carry no fault code: the window gives an empty one.
    EXPECT_EQ(d->codeDefaut(), "");
}

TEST_F(ScenarioListe, F6OnTheFullCanQuantityListSavesTheLinesCodes) {
    auto d = donnees(true, DonneesAutomateJdd::MODE_QTT_FULL_CAN);
    remplir(*d);
    // Lines: 4123 on 12 (2), 0456 on 13 (1).
    touches("Down,F6");
    EXPECT_EQ(EtatAfficherQttFullCan().activer(*d, EtatAutomateJdd::FILTRER),
              EtatAutomateJdd::RECHERCHER_SIGNIFICATIVITE);
    EXPECT_EQ(d->numDefaut(), 1u);
    // The code is given as text on four digits, with its leading zero, and the unit byte 0x53 as
    // "13".
    EXPECT_EQ(d->codeDefaut(), "0456");
    EXPECT_EQ(d->codeUCE(), "13");
}

// The log is left unfilled on purpose. The state must return NOTIFIER before showing anything and
// leave the phrase to display in the data. Had the list opened, F9 would have closed it and led to
// the presentation choice instead.
TEST_F(ScenarioListe, AnEmptyFullCanListIsNotifiedInsteadOfShown) {
    auto d = donnees(true, DonneesAutomateJdd::MODE_QTT_FULL_CAN);
    touches("F9");
    EXPECT_EQ(EtatAfficherQttFullCan().activer(*d, EtatAutomateJdd::FILTRER),
              EtatAutomateJdd::NOTIFIER);
    EXPECT_EQ(d->phraseNotification(), phrase(23346));
    // No screen waited for a key.
    EXPECT_TRUE(SessionTerminal::instance().ecrans().empty());
}

TEST_F(ScenarioListe, TheScreenShowsTheZonesTitleAndRows) {
    // What the first screen of a list must contain: the title's phrase number and the start of the
    // first row's label.
    struct Cas {
        const char* nom;
        std::function<std::unique_ptr<EtatAutomateJdd>()> creer;
        bool fullCAN;
        long titre;
        std::string premiereLigne;
    };
    // The first row differs with the order of the list: the oldest event for the chronological
    // one, the most frequent fault for those by quantity, the latest event for the
    // anti-chronological one.
    const Cas cas[] = {
        {"chrono", [] { return std::make_unique<EtatAfficherChrono>(); }, false, 8392, "premier"},
        {"qtt", [] { return std::make_unique<EtatAfficherQtt>(); }, false, 15459, "second"},
        {"antichrono", [] { return std::make_unique<EtatAfficherAntiChrono>(); }, true, 21115,
         "premier"},
        // The label is cut at the edge of the screen: its start is enough.
        {"qttFullCan", [] { return std::make_unique<EtatAfficherQttFullCan>(); }, true, 15459,
         phrase(32163) + " (2) : "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto d = donnees(c.fullCAN, DonneesAutomateJdd::MODE_AUCUN);
        f = Fabrique();
        remplir(*d);
        // F9 is there to end the run. The screen examined is the first one that waited for a key,
        // before F9 acted on it.
        touches("F9");
        c.creer()->activer(*d, EtatAutomateJdd::FILTRER);
        const auto& ecrans = SessionTerminal::instance().ecrans();
        // Calling front() on an empty list of screens is undefined, so the test must stop here
        // when none was shown.
        ASSERT_FALSE(ecrans.empty());
        const std::string& ecran = ecrans.front();
        EXPECT_NE(ecran.find("Zone1"), std::string::npos) << ecran;
        EXPECT_NE(ecran.find("Zone4"), std::string::npos) << ecran;
        EXPECT_NE(ecran.find(phrase(c.titre)), std::string::npos) << ecran;
        EXPECT_NE(ecran.find(c.premiereLigne), std::string::npos) << ecran;
    }
}

} // namespace
