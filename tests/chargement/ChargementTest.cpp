// Loading, presentation menu, filtering and notification states, run on the in-memory terminal.
#include "BancJdd.h"
#include "EtatChoisirPresentation.h"
#include "EtatFiltrer.h"
#include "EtatNotifier.h"
#include "FiltreKm.h"

#include <debugout/DebugStream.h>
#include <helvo/AutomateJdd.h>
#include <helvo/FiltreJdd.h>
#include <nlohmann/json.hpp>
#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <screenbase/FenetreHote.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Expected texts come from the phrase database that the screens use, so the tests hold numbers
// instead of wordings.
std::string phrase(long numero) {
    return CThesauRes(numero, "DIAGPH").GetText();
}

// A classic log: (0x10, 1) appears and disappears, (0x2b, 3) only disappears.
const char* const kClassique = R"({"format": "classique", "jddPlein": 1, "kmTotal": 140255,
    "enregistrements": [
      {"numLID": "0x10", "numAbsolu": 1, "genre": "apparition", "km": 12120,
       "valeurs": [{"type": 4, "valeur": 11.9}, {"type": 1, "valeur": 2},
                   {"type": 4, "valeur": 28.5}, {"type": 1, "valeur": 83}]},
      {"numLID": "0x2b", "numAbsolu": 3, "genre": "disparition", "km": 13000,
       "valeurs": [{"type": 4, "valeur": 14.5}]},
      {"numLID": "0x10", "numAbsolu": 1, "genre": "disparition", "km": 13244,
       "valeurs": []}]})";

// A FullCAN log: one event with two variables, one without any.
const char* const kFullCan = R"({"format": "fullcan", "kmTotal": 50000,
    "enregistrements": [
      {"typeCalculateur": "hexa", "codeDefaut": "0101", "octetUCE": "12", "genre": "apparition",
       "km": 41250, "valeurs": [{"type": 1, "valeur": 12.5}, {"type": 6, "valeur": 48}]},
      {"typeCalculateur": "hexa", "codeDefaut": "0102", "octetUCE": "12",
       "genre": "disparition", "km": 41400, "valeurs": []}]})";

// Given to FullCAN runs only; a classic run gets an empty text.
const char* const kAssoc = "BSI:NEW_VERSION|MOTEUR:CMM_V2|";

// Runs the automaton with a host window and a key script, and keeps the screens it drew.
class Chargement : public ::testing::Test {
protected:
    void SetUp() override {
        ReglagesHote& r = ReglagesHote::instance();
        // The three databases are one file here, which holds the phrases as well as the fault
        // tables.
        r.baseDefauts = r.baseFullCan = r.baseThesau = std::string(HELVO_DATA_DIR) + "/helvo.db";
        hote.Create();
    }
    void TearDown() override { hote.Destroy(0); }
    // A whole run of the automaton with a key script.
    int lancer(bool fullCAN, const std::string& touches) {
        // Must exist before the automaton starts, since it supplies the keys.
        ScriptEcrans script(touches);
        AutomateJdd automate(&hote, "JDD_DEFAUTS", "Z1", "Z2", "Z3", "Z4", fullCAN,
                             fullCAN ? "BERLINE_2010" : "", fullCAN ? kAssoc : "");
        int resultat = automate.activer();
        // Copied while the script still exists, so that a test can look at the screens after the
        // run.
        ecrans = script.ecrans();
        return resultat;
    }
    // A missing or incomplete trace makes parse throw, which fails the test.
    nlohmann::json lireTrace(const FichierJdd& f) {
        std::ifstream in(f.trace());
        return nlohmann::json::parse(in);
    }

    // The automaton receives its address, so it has to stay created for the whole run.
    FenetreHote hote;
    std::vector<std::string> ecrans;
};

bool unEcranMontre(const std::vector<std::string>& ecrans, const std::string& texte) {
    for (const auto& e : ecrans)
        if (contient(e, texte))
            return true;
    return false;
}

// A missing, an empty and a truncated file lead to the same message, the same trace line and no
// trace file. The key pressed on the notification decides the result: F9 gives 0, F7 gives 1.
TEST_F(Chargement, ALogThatCannotBeLoadedIsNotifiedAndTracesNothing) {
    enum Defaut { ABSENT, VIDE, COUPE };
    struct Cas {
        const char* nom;
        Defaut defaut;
        const char* touche;
        int resultat;
    };
    const Cas cas[] = {{"absent, F9", ABSENT, "F9", 0},
                       {"absent, F7", ABSENT, "F7", 1},
                       {"vide, F9", VIDE, "F9", 0},
                       {"coupé, F7", COUPE, "F7", 1},
                       {"coupé, F9", COUPE, "F9", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Written anew for each case, because the case then removes or shortens it.
        FichierJdd f(kClassique);
        if (c.defaut == ABSENT)
            fs::remove(f.chemin());
        else
            fs::resize_file(f.chemin(), c.defaut == VIDE ? 0 : 12);
        DebugCapture cap;
        EXPECT_EQ(lancer(false, c.touche), c.resultat);
        EXPECT_TRUE(unEcranMontre(ecrans, phrase(8388)));
        EXPECT_TRUE(cap->contains("EtatInitialiser::activer : le fichier de la com est vide."));
        EXPECT_FALSE(fs::exists(f.trace()));
        // One activation per run: the notification is left at the first key and does not come
        // back.
        EXPECT_EQ(cap->count("=== Automate JDD : activation de EtatNotifier ==="), 1u);
    }
}

// The log has three records but two faults: the appearance and the disappearance of (0x10, 1)
// become two contexts of one fault.
TEST_F(Chargement, AClassicLoadIsTracedFieldByField) {
    FichierJdd f(kClassique);
    DebugCapture cap;
    EXPECT_EQ(lancer(false, "F7"), 1);
    EXPECT_TRUE(cap->contains("EtatInitialiser::activer : fichier de com chargé."));
    // Faults are counted from 0, and the number after the slash is the last index: two faults give
    // 0/1 and 1/1.
    EXPECT_EQ(cap->texts("src\\eAcces"),
              (std::vector<std::string>{"EtatInitialiser::activer : fichier de com chargé.",
                                        "EtatInitialiser::activer Def no 0/1",
                                        "EtatInitialiser::activer Def no 1/1"}));

    nlohmann::json t = lireTrace(f);
    // The mileage of the log is traced as text, that of a context as a number.
    EXPECT_EQ(t["journal"]["km"], "140255");
    EXPECT_EQ(t["journal"]["jddPlein"], true);
    EXPECT_EQ(t["journal"]["parametres"]["FullCan"], "NON");
    ASSERT_EQ(t["defauts"].size(), 2u);

    const auto& paire = t["defauts"][0];
    EXPECT_EQ(paire["chapitre"], 5);
    ASSERT_EQ(paire["contextes"].size(), 2u);
    const auto& app = paire["contextes"][0];
    EXPECT_EQ(app["apparition"], true);
    EXPECT_EQ(app["km"], 12120);
    EXPECT_DOUBLE_EQ(app["tensionBatterie"].get<double>(), 11.9);
    EXPECT_EQ(app["donneesSEV"], 2);
    const auto& disp = paire["contextes"][1];
    EXPECT_EQ(disp["apparition"], false);
    EXPECT_EQ(disp["km"], 13244);
    // A record without values gives null, so a missing voltage cannot be taken for 0 V.
    EXPECT_TRUE(disp["tensionBatterie"].is_null());
    // The group of the fault table chose where the values went: the same for both contexts.
    EXPECT_EQ(app["groupe"], disp["groupe"]);

    // The lone disappearance records its disappearance only.
    const auto& seule = t["defauts"][1];
    // No appearance is made up for a fault of which the log has only the disappearance.
    ASSERT_EQ(seule["contextes"].size(), 1u);
    EXPECT_EQ(seule["contextes"][0]["apparition"], false);
    EXPECT_EQ(seule["contextes"][0]["km"], 13000);
    EXPECT_FALSE(seule["libelle"]["reference"].get<std::string>().empty());
}

TEST_F(Chargement, AFullCanLoadTracesLabelAndValueLists) {
    FichierJdd f(kFullCan);
    DebugCapture cap;
    EXPECT_EQ(lancer(true, "F7"), 1);
    // The real 12.5 takes four bytes, the small number 48 a single one.
    EXPECT_TRUE(cap->contains("A lesVA[0] nbOctet = 4"));
    EXPECT_TRUE(cap->contains("A lesVA[1] nbOctet = 1"));

    nlohmann::json t = lireTrace(f);
    EXPECT_EQ(t["journal"]["parametres"]["FullCan"], "OUI");
    ASSERT_EQ(t["defauts"].size(), 2u);
    EXPECT_EQ(t["defauts"][0]["code"], "0101");
    const auto& ctx = t["defauts"][0]["contextes"][0];
    EXPECT_EQ(ctx["apparition"], true);
    // A FullCAN context has no fixed fields; its variables stand in two parallel lists, where a
    // label and its value share an index.
    EXPECT_FALSE(ctx.contains("tensionBatterie"));
    ASSERT_EQ(ctx["libelles"].size(), 2u);
    ASSERT_EQ(ctx["valeurs"].size(), 2u);
    EXPECT_EQ(ctx["libelles"][0], phrase(3126));
    EXPECT_TRUE(contient(ctx["valeurs"][0].get<std::string>(), "12.5"));
    const auto& vide = t["defauts"][1]["contextes"][0];
    EXPECT_EQ(vide["apparition"], false);
    // An event without variables still has both lists, only empty.
    EXPECT_TRUE(vide["libelles"].empty());
    EXPECT_TRUE(vide["valeurs"].empty());
}

// Enter alone takes the first line and Down,Enter the second; the layout decides which mode a line
// stands for. F7 and F9 choose none and leave MODE_AUCUN, even though a mode was set before.
TEST_F(Chargement, TheMenuOffersTheLinesOfTheLayoutAndSetsTheMode) {
    struct Cas {
        bool fullCAN;
        const char* touches;
        EtatAutomateJdd::EtatAutomate suivant;
        DonneesAutomateJdd::ModeAffichage mode;
    };
    const Cas cas[] = {
        {false, "Enter", EtatAutomateJdd::FILTRER, DonneesAutomateJdd::MODE_CHRONO},
        {false, "Down,Enter", EtatAutomateJdd::FILTRER, DonneesAutomateJdd::MODE_QTT},
        {true, "Enter", EtatAutomateJdd::FILTRER, DonneesAutomateJdd::MODE_ANTI_CHRONO},
        {true, "Down,Enter", EtatAutomateJdd::FILTRER, DonneesAutomateJdd::MODE_QTT_FULL_CAN},
        {false, "F7", EtatAutomateJdd::RETOUR_GENERAL, DonneesAutomateJdd::MODE_AUCUN},
        {true, "F9", EtatAutomateJdd::RETOUR_MENU, DonneesAutomateJdd::MODE_AUCUN},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.touches) + (c.fullCAN ? " FullCAN" : " classique"));
        std::unique_ptr<DonneesAutomateJdd> d(nouvellesDonnees(c.fullCAN));
        // The filters, the fault number and the mode start with values that the state must reset;
        // otherwise a reset that did not happen would go unnoticed.
        d->getFiltre(0)->setActif(true);
        if (!c.fullCAN)
            d->getFiltre(1)->setActif(true);
        d->numDefaut(7);
        d->mode(DonneesAutomateJdd::MODE_QTT);
        ScriptEcrans script(c.touches);
        DebugCapture cap;
        EXPECT_EQ(EtatChoisirPresentation().activer(*d, EtatAutomateJdd::AFFICHAGE_CHRONO),
                  c.suivant);
        EXPECT_EQ(d->mode(), c.mode);
        EXPECT_FALSE(d->getFiltre(0)->actif());
        if (!c.fullCAN) {
            EXPECT_FALSE(d->getFiltre(1)->actif());
        }
        // A FullCAN log has one filter: position 1 is never asked for.
        EXPECT_FALSE(cap->contains("DonneesAutomateJdd::getFiltre 1"));
        // The fault number is checked only when a mode was chosen; for F7 and F9 this test sets no
        // rule.
        if (c.suivant == EtatAutomateJdd::FILTRER) {
            EXPECT_EQ(d->numDefaut(), 0u);
        }
        // The first screen drawn. Its title and one line are common to both layouts; the other
        // line depends on the format.
        const std::string& menu = script.ecrans().front();
        EXPECT_TRUE(contient(menu, phrase(3759))) << menu;
        EXPECT_TRUE(contient(menu, phrase(c.fullCAN ? 21115 : 15457))) << menu;
        EXPECT_TRUE(contient(menu, phrase(15458))) << menu;
    }
}

// Activates the filtering state directly on loaded data, without the automaton around it.
class Filtrage : public Chargement {
protected:
    // Loads the classic log into fresh data, in the given display mode.
    void charger(DonneesAutomateJdd::ModeAffichage mode) {
        fichier = std::make_unique<JournalCharge>(*donnees, kClassique);
        ASSERT_TRUE(fichier->charge());
        donnees->mode(mode);
        // Any number but 0 would do: it shows whether the filtering put the selection back to the
        // start.
        donnees->numDefaut(3);
    }
    // Relies on position 0 being the mileage filter; the result of the cast is not checked for
    // null.
    FiltreKm& filtreKm() { return *dynamic_cast<FiltreKm*>(donnees->getFiltre(0)); }
    EtatAutomateJdd::EtatAutomate filtrer() {
        // No keys: filtering is expected to finish without waiting for the user.
        ScriptEcrans script("");
        return EtatFiltrer().activer(*donnees, EtatAutomateJdd::CHOISIR_FILTRES);
    }

    std::unique_ptr<DonneesAutomateJdd> donnees{nouvellesDonnees(false)};
    // Declared after donnees, from which it is built, so that it is destroyed first.
    std::unique_ptr<JournalCharge> fichier;
};

// With no filter on, both faults are kept and the mode alone picks the next state. Without a mode
// there is no list to open, so the menu comes back.
TEST_F(Filtrage, FiltersOffKeepTheWholeLogAndOpenTheListOfTheMode) {
    const std::pair<DonneesAutomateJdd::ModeAffichage, EtatAutomateJdd::EtatAutomate> cas[] = {
        {DonneesAutomateJdd::MODE_CHRONO, EtatAutomateJdd::AFFICHAGE_CHRONO},
        {DonneesAutomateJdd::MODE_QTT, EtatAutomateJdd::AFFICHAGE_QTT},
        {DonneesAutomateJdd::MODE_ANTI_CHRONO, EtatAutomateJdd::AFFICHAGE_ANTI_CHRONO},
        {DonneesAutomateJdd::MODE_QTT_FULL_CAN, EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN},
        {DonneesAutomateJdd::MODE_AUCUN, EtatAutomateJdd::CHOISIR_PRESENTATION},
    };
    for (const auto& [mode, suivant] : cas) {
        SCOPED_TRACE(mode);
        // Fresh data for each mode, so that nothing filtered for the previous one remains.
        donnees.reset(nouvellesDonnees(false));
        charger(mode);
        hote.Create();
        EXPECT_EQ(filtrer(), suivant);
        EXPECT_EQ(donnees->resultatFiltre().size(), 2u);
        EXPECT_EQ(donnees->numDefaut(), 0u);
        EXPECT_TRUE(hote.dernierFiltre().empty()) << "no filter on: no message";
    }
}

TEST_F(Filtrage, ARangeThatKeepsNothingIsNotifiedAndLeavesTheResultEmpty) {
    charger(DonneesAutomateJdd::MODE_CHRONO);
    filtreKm().setActif(true);
    // The range lies below the lowest mileage of the log, 12120, so no fault can match.
    filtreKm().criteres(1, 2);
    EXPECT_EQ(filtrer(), EtatAutomateJdd::NOTIFIER);
    EXPECT_EQ(donnees->phraseNotification(), phrase(15440));
    EXPECT_TRUE(donnees->resultatFiltre().empty());
    // The selection keeps its 3; it goes back to 0 only when there is a list to show.
    EXPECT_EQ(donnees->numDefaut(), 3u);
}

// The index names the filter chosen last, and only that one is announced. In the last two cases it
// points to a filter that is off: nothing is sent, although the other filter still reduces the
// result to one fault.
TEST_F(Filtrage, TheLastChosenFilterIsSentToTheHostOnlyWhenItIsOn) {
    struct Cas {
        bool kmActif;
        bool ctxActif;
        int index;
        const char* attendu;
        std::size_t retenus;
    };
    // The lone disappearance has no appearance context: the context filter excludes it.
    const Cas cas[] = {{true, false, 0, "@P15436-DIAGPH", 1},
                       {false, true, 1, "@P15435-DIAGPH", 1},
                       {true, true, 1, "@P15435-DIAGPH", 1},
                       {true, false, 1, "", 1},
                       {false, true, 0, "", 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.index);
        donnees.reset(nouvellesDonnees(false));
        charger(DonneesAutomateJdd::MODE_CHRONO);
        // The fixture's window makes way for a new one, so a message sent in an earlier case
        // cannot be read here.
        hote.Destroy(0);
        FenetreHote nouvelHote;
        nouvelHote.Create();
        filtreKm().setActif(c.kmActif);
        // The range covers the three mileages of the log, 12120, 13000 and 13244. The lone
        // disappearance at 13000 is dropped all the same, which leaves one fault.
        filtreKm().criteres(10000, 20000);
        donnees->getFiltre(1)->setActif(c.ctxActif);
        donnees->setIndexItemChoixFiltre(c.index);
        EXPECT_EQ(filtrer(), EtatAutomateJdd::AFFICHAGE_CHRONO);
        EXPECT_EQ(nouvelHote.dernierFiltre(), c.attendu);
        EXPECT_EQ(donnees->resultatFiltre().size(), c.retenus);
        nouvelHote.Destroy(0);
        // Created again because TearDown destroys it and the next case starts by destroying it.
        hote.Create();
    }
}

// The state that raised the message decides where F9 leads. The mode matters only after
// RECHERCHER_SIGNIFICATIVITE and AFFICHAGE_CONTEXTE, which go back to the list they were opened
// from.
TEST(Notification, F9LeadsBackByPreviousStateAndMode) {
    using E = EtatAutomateJdd;
    using M = DonneesAutomateJdd;
    struct Cas {
        E::EtatAutomate precedent;
        M::ModeAffichage mode;
        E::EtatAutomate suivant;
    };
    // Without a mode these two fall back to AFFICHAGE_QTT and AFFICHAGE_CHRONO. The last two rows
    // show states without a rule of their own: F9 returns to the state itself.
    const Cas cas[] = {
        {E::INITIALISER, M::MODE_CHRONO, E::RETOUR_MENU},
        {E::AFFICHAGE_QTT_FULL_CAN, M::MODE_QTT_FULL_CAN, E::CHOISIR_PRESENTATION},
        {E::FILTRER, M::MODE_CHRONO, E::CHOISIR_FILTRES},
        {E::RECHERCHER_SIGNIFICATIVITE, M::MODE_QTT_FULL_CAN, E::AFFICHAGE_QTT_FULL_CAN},
        {E::RECHERCHER_SIGNIFICATIVITE, M::MODE_QTT, E::AFFICHAGE_QTT},
        {E::RECHERCHER_SIGNIFICATIVITE, M::MODE_AUCUN, E::AFFICHAGE_QTT},
        {E::AFFICHAGE_CONTEXTE, M::MODE_CHRONO, E::AFFICHAGE_CHRONO},
        {E::AFFICHAGE_CONTEXTE, M::MODE_QTT, E::AFFICHAGE_QTT},
        {E::AFFICHAGE_CONTEXTE, M::MODE_ANTI_CHRONO, E::AFFICHAGE_ANTI_CHRONO},
        {E::AFFICHAGE_CONTEXTE, M::MODE_QTT_FULL_CAN, E::AFFICHAGE_QTT_FULL_CAN},
        {E::AFFICHAGE_CONTEXTE, M::MODE_AUCUN, E::AFFICHAGE_CHRONO},
        {E::RECHERCHER_CONTEXTE, M::MODE_CHRONO, E::RECHERCHER_CONTEXTE},
        {E::AFFICHAGE_CHRONO, M::MODE_CHRONO, E::AFFICHAGE_CHRONO},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.precedent << " mode " << c.mode);
        std::unique_ptr<DonneesAutomateJdd> d(nouvellesDonnees(false));
        d->mode(c.mode);
        // A text of its own, since an empty message would be replaced by the default one.
        d->phraseNotification("Message du test");
        ScriptEcrans script("F9");
        EXPECT_EQ(EtatNotifier().activer(*d, c.precedent), c.suivant);
        const std::string& ecran = script.ecrans().front();
        EXPECT_TRUE(contient(ecran, "Message du test")) << ecran;
        EXPECT_TRUE(contient(ecran, GetDicoMapPhrase(346, "DIAGPH"))) << ecran;
    }
}

// After FILTRER, F9 would lead to CHOISIR_FILTRES; F7 leaves for RETOUR_GENERAL instead.
TEST(Notification, F7EndsTheRunAndAnEmptyMessageIsReplaced) {
    std::unique_ptr<DonneesAutomateJdd> d(nouvellesDonnees(false));
    ScriptEcrans script("F7");
    DebugCapture cap;
    EXPECT_EQ(EtatNotifier().activer(*d, EtatAutomateJdd::FILTRER),
              EtatAutomateJdd::RETOUR_GENERAL);
    EXPECT_TRUE(
        contient(script.ecrans().front(), "#Libellé de l'erreur ou de l'avertissement inconnu"));
    // The default text is used for the screen only, so the data still tells that no message was
    // set.
    EXPECT_TRUE(d->phraseNotification().empty()) << "the message is not stored back";
}

} // namespace
