// The context search of an event: value texts, labels by group, the four searches over one
// fault, both paths of the state and the FullCAN variables.
#include "Evenements.h"

#include "EtatRechercherContexte.h"
#include "GestionnaireContexteJDDFullCan.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageContexte.h>
#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <screenbase/DisplayText.h>

#include <gtest/gtest.h>

namespace {

std::string diagph(long n) {
    return CThesauRes(n, "DIAGPH").GetText();
}

// Opens the operations of the state to the tests.
struct Contexte : EtatRechercherContexte {
    using EtatRechercherContexte::rechercherDerniereApparition;
    using EtatRechercherContexte::rechercherDerniereDisparition;
    using EtatRechercherContexte::rechercherPremiereApparition;
    using EtatRechercherContexte::rechercherPremiereDisparition;
    using EtatRechercherContexte::renseignerLibelleValeur;
    using EtatRechercherContexte::renseignerValeursContexte;
    using EtatRechercherContexte::valeurTensionBatterie;
};

// The unit order of a test.
struct OrdreUnites {
    // The setting is global to the phrase book, so it has to be made before the value texts are
    // formed.
    explicit OrdreUnites(int ordre) { PHRASEBOOK_GlobalExternalData::gObj().ordreUnites = ordre; }
};

// ---------------------------------------------------------------------------------------------
// Value texts and labels of a classic event

class ValeursGroupeB : public testing::TestWithParam<int> {};

// Parameter 1 puts the unit before the number and 0 puts it after, as in "12.5" followed by the
// volt text. The expected list is built for both orders.
TEST_P(ValeursGroupeB, NumbersUnitsAndNotAvailableValues) {
    OrdreUnites ordre(GetParam());
    Evenements evts;
    Evenement& e = evts.ajouter(1, 2, 'B');
    // The arguments are battery voltage, SEV value, speed, coolant temperature, outside
    // temperature and engine speed. 12.46 is expected rounded to one decimal, 12.5, and the speed
    // of 255 is expected as the not-available phrase 8874, without a unit.
    const ValeursContexte app = Classique{12.46f, 2, 255.0f, 255.0f, 255.0f, 850.0f}.contexte();
    e.apparition(&app);

    AffichageContexte contexte;
    DebugCapture cap;
    Contexte::renseignerValeursContexte(e, contexte);

    // The notation "@P2953-DIAGPH" refers to phrase 2953 of DIAGPH, resolved here through the
    // display text and not through the phrase book directly.
    const std::string volt = GetDisplayText("@P2953-DIAGPH");
    const std::string trMin = diagph(1530);
    const StringVector attendu =
        GetParam() == 1
            ? StringVector{volt + " 12.5", diagph(2465), diagph(8874), trMin + " 850.0"}
            : StringVector{"12.5 " + volt, diagph(2465), diagph(8874), "850.0 " + trMin};
    EXPECT_EQ(contexte.apparition(), attendu);
    // A context that is absent leaves its list empty; it does not fill it with four empty texts.
    EXPECT_TRUE(contexte.disparition().empty());
    EXPECT_TRUE(contexte.apparition2().empty());
    EXPECT_TRUE(contexte.disparition2().empty());
    EXPECT_EQ(contexte.libellesContexte(),
              (StringVector{diagph(3126), diagph(8437), diagph(5423), diagph(5424)}));
    // Unlike the values, the second labels exist as four empty texts, and the trace counted next
    // has as many lines.
    EXPECT_EQ(contexte.libellesContexte2(), (StringVector{"", "", "", ""}));
    EXPECT_EQ(cap->count("GroupeJdd::GetLibelleParam, groupe non trouvé"), 4u);

    // The not-available speed writes nothing; the others their number.
    EXPECT_EQ(cap->texts("src\\eContxt"),
              (std::vector<std::string>{
                  "EtatRechercherContexte::valeurTensionBatterie apparition : 12.5",
                  "EtatRechercherContexte::valeurDonneesSEV : valeur : " + diagph(2465),
                  "EtatRechercherContexte::valeurRegime apparition: 850.0"}));
}

INSTANTIATE_TEST_SUITE_P(OrdresUnites, ValeursGroupeB, testing::Values(0, 1));

// position2 and position3 are indices counted from 0 in the value list: 0 is the battery and 1 the
// SEV value, whatever the group. They hold the start of the expected text, number and space, so
// the unit is not compared.
struct CasGroupe {
    char groupe;
    const char* position2;
    const char* position3;
};

class ValeursParGroupe : public testing::TestWithParam<CasGroupe> {};

TEST_P(ValeursParGroupe, PositionsTwoAndThreeFollowTheGroup) {
    Evenements evts;
    Evenement& e = evts.ajouter(1, 2, GetParam().groupe);
    // Each kind its own number: speed 31, coolant 92, outside 23, engine speed 3004.
    const ValeursContexte app = Classique{12.0f, 0, 31.0f, 92.0f, 23.0f, 3004.0f}.contexte();
    // The measured values are all at 255, so position 2 must give the not-available phrase for any
    // group. SEV 1 stands against 0 in the appearance, which shows that each list comes from its
    // own context.
    const ValeursContexte disp = Classique{13.0f, 1, 255.0f, 255.0f, 255.0f, 255.0f}.contexte();
    e.apparition(&app);
    e.disparition(&disp);
    AffichageContexte contexte;
    Contexte::renseignerValeursContexte(e, contexte);
    ASSERT_EQ(contexte.apparition().size(), 4u);
    // rfind with position 0 can match at the start only, so this tests a prefix. The space at its
    // end makes sure the number stops there.
    EXPECT_EQ(contexte.apparition()[0].rfind("12.0 ", 0), 0u);
    EXPECT_EQ(contexte.apparition()[1], diagph(3726));
    EXPECT_EQ(contexte.apparition()[2].rfind(GetParam().position2, 0), 0u);
    EXPECT_EQ(contexte.apparition()[3].rfind(GetParam().position3, 0), 0u);
    ASSERT_EQ(contexte.disparition().size(), 4u);
    EXPECT_EQ(contexte.disparition()[1], diagph(3569));
    EXPECT_EQ(contexte.disparition()[2], diagph(8874));
}

// Position 2 is the outside temperature for A, C and D, the speed for B and the coolant for E and
// F. Position 3 is the coolant for A, the engine speed for B, D and F, and the speed for C and E.
INSTANTIATE_TEST_SUITE_P(
    Groupes, ValeursParGroupe,
    testing::Values(CasGroupe{'A', "23.0 ", "92.0 "}, CasGroupe{'B', "31.0 ", "3004.0 "},
                    CasGroupe{'C', "23.0 ", "31.0 "}, CasGroupe{'D', "23.0 ", "3004.0 "},
                    CasGroupe{'E', "92.0 ", "31.0 "}, CasGroupe{'F', "92.0 ", "3004.0 "}));

// Expected labels of both lists and the number of appearance values. That number is 0 in the cases
// below although the event has an appearance context: labels and values are chosen separately.
struct CasLibelles {
    char groupe;
    StringVector libelles;
    StringVector libelles2;
    std::size_t valeurs;
};

class LibellesParGroupe : public testing::TestWithParam<CasLibelles> {};

TEST_P(LibellesParGroupe, DigitGroupsGetTheThreeStatusLines) {
    Evenements evts;
    Evenement& e = evts.ajouter(1, 2, GetParam().groupe);
    const ValeursContexte app = Classique{12.0f, 0, 31.0f, 92.0f, 23.0f, 3004.0f}.contexte();
    e.apparition(&app);
    AffichageContexte contexte;
    Contexte::renseignerValeursContexte(e, contexte);
    EXPECT_EQ(contexte.libellesContexte(), GetParam().libelles);
    EXPECT_EQ(contexte.libellesContexte2(), GetParam().libelles2);
    EXPECT_EQ(contexte.apparition().size(), GetParam().valeurs);
}

const StringVector kStatut = {diagph(19415), diagph(19416), diagph(19417)};
// Puts the three status labels between the two given lists. avant is taken by value because the
// result is built in it.
StringVector avecStatut(StringVector avant, StringVector apres) {
    avant.insert(avant.end(), kStatut.begin(), kStatut.end());
    avant.insert(avant.end(), apres.begin(), apres.end());
    return avant;
}

// A status group replaces one of the four places by three lines, so its list has six entries: 1 +
// 3 + 2 for groups 3 and 5, 0 + 3 + 3 for group 6. Group 3 has them in the first list, groups 5
// and 6 in the second. An unknown letter such as Z leaves both lists at four empty texts.
INSTANTIATE_TEST_SUITE_P(
    Groupes, LibellesParGroupe,
    testing::Values(CasLibelles{'3', avecStatut({""}, {"", ""}), {"", "", "", ""}, 0},
                    CasLibelles{'5', {"", "", "", ""}, avecStatut({""}, {"", ""}), 0},
                    CasLibelles{'6', {"", "", "", ""}, avecStatut({}, {"", "", ""}), 0},
                    CasLibelles{'Z', {"", "", "", ""}, {"", "", "", ""}, 0},
                    // Labels are looked up in upper case, values only for upper-case groups.
                    CasLibelles{'e',
                                {diagph(3126), diagph(8437), diagph(6066), diagph(5423)},
                                {"", "", "", ""},
                                0}));

// ---------------------------------------------------------------------------------------------
// The four searches

TEST(Recherches, FirstAndLastOfEachContextOfOneFault) {
    // One entry of the event table, in order, so that an index here is the index the searches
    // return. Entries 1 and 8 belong to the searched fault but have no context, and the searches
    // must pass over them.
    struct Entree {
        int numLID; // 0: a null entry
        bool apparition;
        bool disparition;
    };
    // Fault (5, 5) appears at entries 2, 5 and 9 and disappears at entry 6.
    const Entree entrees[] = {{9, true, false},  {5, false, false}, {5, true, false},
                              {0, false, false}, {7, false, true},  {5, true, false},
                              {5, false, true},  {9, true, false},  {5, false, false},
                              {5, true, false},  {7, true, true}};
    Evenements evts;
    // One context serves for the whole table, since the searches depend on its presence and not on
    // its values.
    const ValeursContexte c = Classique{}.contexte();
    for (const Entree& entree : entrees) {
        if (entree.numLID == 0) {
            // The null entry takes up a place in the table, which keeps the later indices in step.
            // The searches have to step over it.
            evts.ajouterNul();
            continue;
        }
        // LID 5 gets the absolute number 5 and the other LIDs get 1, so a single fault has the key
        // (5, 5).
        Evenement& e = evts.ajouter(entree.numLID, entree.numLID == 5 ? 5 : 1);
        if (entree.apparition)
            e.apparition(&c);
        if (entree.disparition)
            e.disparition(&c);
    }
    EXPECT_EQ(Contexte::rechercherPremiereApparition(evts.tableau, 5, 5), 2);
    EXPECT_EQ(Contexte::rechercherDerniereApparition(evts.tableau, 5, 5), 9);
    EXPECT_EQ(Contexte::rechercherPremiereDisparition(evts.tableau, 5, 5), 6);
    EXPECT_EQ(Contexte::rechercherDerniereDisparition(evts.tableau, 5, 5), 6);
    // The LID is found but not the absolute number: both must match, and a search without a result
    // gives -1. An empty table gives the same.
    EXPECT_EQ(Contexte::rechercherPremiereApparition(evts.tableau, 5, 6), -1);
    EXPECT_EQ(Contexte::rechercherDerniereDisparition(TableauEvenements(), 5, 5), -1);

    // An event that holds both contexts counts for both kinds.
    evts.tableau[5]->disparition(&c);
    EXPECT_EQ(Contexte::rechercherPremiereDisparition(evts.tableau, 5, 5), 5);
    EXPECT_EQ(Contexte::rechercherDerniereDisparition(evts.tableau, 5, 5), 6);
    EXPECT_EQ(Contexte::rechercherDerniereApparition(evts.tableau, 5, 5), 9);
}

// ---------------------------------------------------------------------------------------------
// The state, run directly on data whose filter result the test sets

class EtatContexte : public testing::Test {
protected:
    DonneesAutomateJdd donnees{"defauts", "z1", "z2", "z3", "z4", false, "", ""};
    Evenements evts;

    // Events must be added before this call, as it hands them to the journal as the filter result
    // and then runs the state. It can be called again in the same test with another line or mode.
    EtatAutomateJdd::EtatAutomate lancer(DonneesAutomateJdd::ModeAffichage mode,
                                         unsigned numDefaut) {
        donnees.mode(mode);
        donnees.numDefaut(numDefaut);
        evts.filtrer(*donnees.journalDftCom());
        EtatRechercherContexte etat;
        return etat.activer(donnees, EtatAutomateJdd::AFFICHAGE_CHRONO);
    }
};

// The modes for which the state has no search by line: the other two, chronological and
// anti-chronological, have tests of their own below.
class ModeInconnu : public EtatContexte,
                    public testing::WithParamInterface<DonneesAutomateJdd::ModeAffichage> {};

TEST_P(ModeInconnu, GoesBackToTheChronologicalList) {
    // One event is present, so that the way back comes from the mode and not from an empty result.
    evts.ajouter();
    DebugCapture cap;
    EXPECT_EQ(lancer(GetParam(), 0), EtatAutomateJdd::AFFICHAGE_CHRONO);
    EXPECT_EQ(cap->texts(""), std::vector<std::string>{"EtatRechercherContexte::activer : mode "
                                                       "d'affichage des données inconnu"});
    EXPECT_EQ(donnees.contexte(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeInconnu,
                         testing::Values(DonneesAutomateJdd::MODE_AUCUN,
                                         DonneesAutomateJdd::MODE_QTT,
                                         DonneesAutomateJdd::MODE_QTT_FULL_CAN));

// Shared by the chronological and the anti-chronological path, which write the same text for a
// line beyond the result.
const char* const kItemNonDisponible =
    "EtatRechercherContexte::activer : demande de contexte sur un item non disponible";

TEST_F(EtatContexte, ChronologicalLineBeyondTheResultOrMissing) {
    evts.ajouter();
    evts.ajouterNul();
    DebugCapture cap;
    // With two entries the valid lines are 0 and 1, so 2 is the first one out of range: it goes
    // back to the list and leaves a trace.
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO, 2), EtatAutomateJdd::AFFICHAGE_CHRONO);
    EXPECT_EQ(cap->texts(""), std::vector<std::string>{kItemNonDisponible});
    EXPECT_EQ(donnees.contexte(), nullptr);

    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO, 1), EtatAutomateJdd::NOTIFIER);
    EXPECT_EQ(donnees.phraseNotification(), diagph(15461));
    EXPECT_EQ(donnees.contexte(), nullptr);
}

TEST_F(EtatContexte, ChronologicalContextWithMileagesAndCount) {
    ValeursContexte app = Classique{12.0f, 1, 255.0f, 40.0f, 10.0f, 255.0f}.contexte();
    ValeursContexte disp = app;
    // Appearance and disappearance mileage of each event; 0 in the second column means that the
    // event has no disappearance.
    const unsigned long kms[4][2] = {{100, 0}, {200, 250}, {300, 0}, {400, 450}};
    for (int i = 0; i < 4; ++i) {
        evts.ajouter(3, 4, 'A');
        Evenement& e = evts.ajouter(3, 5, 'A');
        // The same object is given to four events with a new mileage each time. The first
        // appearance is still expected at 100 afterwards, which needs each event to keep its own
        // copy.
        app.km(kms[i][0]);
        e.apparition(&app);
        if (kms[i][1] != 0) {
            disp.km(kms[i][1]);
            e.disparition(&disp);
        }
    }
    evts.proprietaires[3]->libelleDefaut("@P6066-DIAGPH");
    DebugCapture cap;
    ASSERT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO, 3), EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    const AffichageContexte* contexte = donnees.contexte();
    ASSERT_NE(contexte, nullptr);
    EXPECT_EQ(contexte->titre(), diagph(8798));
    EXPECT_EQ(contexte->libelleDefaut(), diagph(6066));
    EXPECT_EQ(contexte->kmPremiereApparition(), 100u);
    EXPECT_EQ(contexte->kmPremiereDisparition(), 250u);
    EXPECT_EQ(contexte->kmDerniereApparition(), 400u);
    EXPECT_EQ(contexte->kmDerniereDisparition(), 450u);
    // Counts the four appearances of fault (3, 5); the four events of fault (3, 4) between them
    // are left out.
    EXPECT_EQ(contexte->nbApparition(), 4u);
    EXPECT_EQ(contexte->apparition().size(), 4u);
    EXPECT_EQ(contexte->disparition().size(), 4u);
    EXPECT_EQ(cap->count("EtatRechercherContexte::activer : km pour 1ere apparition : 100"), 2u);
    // The classic path sets no load-shedding level, and -1 is the value that keeps F6 from being
    // offered on the display.
    EXPECT_EQ(contexte->valeurDelestage(), -1);
}

TEST_F(EtatContexte, MileagesNotFoundKeepTheRecordDefaults) {
    // The event exists but has no context. Unlike a null entry it still leads to the display.
    evts.ajouter(3, 5, 'A');
    ASSERT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO, 0), EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    // A newly built record supplies the expected values, so the test does not repeat the defaults
    // of AffichageContexte.
    const AffichageContexte defaut;
    EXPECT_EQ(donnees.contexte()->kmPremiereApparition(), defaut.kmPremiereApparition());
    EXPECT_EQ(donnees.contexte()->kmDerniereDisparition(), defaut.kmDerniereDisparition());
    EXPECT_EQ(donnees.contexte()->nbApparition(), 0u);
}

// ---------------------------------------------------------------------------------------------
// FullCAN path

class EtatContexteFullCan : public EtatContexte {
protected:
    // Adds an event without LID, absolute number or group; its identity comes from codeFullCan.
    // The type of unit decides later whether variables are shown. The reference belongs to evts,
    // and tests add the contexts they need through it.
    Evenement& evenementFullCan(Evenement::TypeCalculateur type, unsigned long km = 1234) {
        Evenement& e = evts.ajouter(0, 0, 0);
        e.codeFullCan(0x8123, 0x52, type);
        e.libelleUCE("@TBSI");
        e.libelleDefaut("@P3126-DIAGPH");
        e.kmDefaut(km);
        return e;
    }
};

TEST_F(EtatContexteFullCan, TheEntryIsCountedFromTheEnd) {
    for (int i = 0; i < 5; ++i)
        evenementFullCan(Evenement::CALCULATEUR_CODE_LETTRE, 1000u + static_cast<unsigned>(i));
    ASSERT_EQ(lancer(DonneesAutomateJdd::MODE_ANTI_CHRONO, 0), EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    EXPECT_EQ(donnees.contexte()->valeurFixe().at(2), evts.proprietaires[4]->kmDefautStr());
}

TEST_F(EtatContexteFullCan, LineBeyondTheResultOrMissingGoesBack) {
    evts.ajouterNul();
    evenementFullCan(Evenement::CALCULATEUR_CODE_HEXA);
    DebugCapture cap;
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_ANTI_CHRONO, 2), EtatAutomateJdd::AFFICHAGE_CHRONO);
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_ANTI_CHRONO, 1), EtatAutomateJdd::AFFICHAGE_CHRONO);
    EXPECT_EQ(cap->texts(""), (std::vector<std::string>{kItemNonDisponible, kItemNonDisponible}));
    EXPECT_EQ(cap->count("EtatRechercherContexte::traiterAntiChronologique"), 2u);
    EXPECT_EQ(donnees.contexte(), nullptr);
}

TEST_F(EtatContexteFullCan, LetterCodeUnitsShowOnlyTheFixedLines) {
    Evenement& e = evenementFullCan(Evenement::CALCULATEUR_CODE_LETTRE);
    // The event does have a variable of type 7, which would give level 4 for a unit with a
    // hexadecimal code. The expectations show that a letter-code unit ignores it.
    const ValeursContexte c = contexteVA({va(7, {4})});
    e.apparition(&c);
    ASSERT_EQ(lancer(DonneesAutomateJdd::MODE_ANTI_CHRONO, 0), EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    const AffichageContexte* contexte = donnees.contexte();
    EXPECT_EQ(contexte->titre(), CThesauRes(20400, "SYNTX").GetText());
    EXPECT_EQ(contexte->modeAffichageFullCan(), AffichageContexte::MODE_FULLCAN_SANS_VA);
    EXPECT_EQ(contexte->libellesContexte(),
              (StringVector{diagph(23453), diagph(21116), diagph(12057), diagph(32205)}));
    // The fault text joins the code, in brackets, and the label. The same text serves as the
    // third-party-free fixed value and as the label of the fault, so it is built once.
    const std::string defaut = " (" + e.codeDefaut() + ") : " + diagph(3126);
    // The order is unit, fault, mileage, state. Phrase 8438 is expected for the state because the
    // event has an appearance and no disappearance.
    EXPECT_EQ(contexte->valeurFixe(),
              (StringVector{GetDisplayText("@TBSI"), defaut, e.kmDefautStr(), diagph(8438)}));
    EXPECT_EQ(contexte->libelleDefaut(), defaut);
    EXPECT_TRUE(contexte->libellesContexte2().empty());
    EXPECT_TRUE(contexte->valeurCtx().empty());
    EXPECT_EQ(contexte->valeurDelestage(), -1);
}

TEST_F(EtatContexteFullCan, VariablesAndTheLoadSheddingLevel) {
    Evenement& e = evenementFullCan(Evenement::CALCULATEUR_CODE_HEXA);
    e.libelleUCE("@T");
    // Type 7 occurs twice, with 9 and then 4, to show which one sets the level. The five variables
    // give six labels and six values, so the lines do not correspond one to one to the variables.
    const ValeursContexte app =
        contexteVA({vaReel(1, 12.5f), va(7, {9}), va(12, {1}), va(2, {0x02}), va(7, {4})});
    // Holds another value of type 7. If this context were the one used, the level would be 6.
    const ValeursContexte disp = contexteVA({va(7, {6})});
    e.apparition(&app);
    e.disparition(&disp);
    ASSERT_EQ(lancer(DonneesAutomateJdd::MODE_ANTI_CHRONO, 0), EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    const AffichageContexte* contexte = donnees.contexte();
    EXPECT_EQ(contexte->modeAffichageFullCan(), AffichageContexte::MODE_FULLCAN_AVEC_VA);
    // An empty unit label shows the unit code; the event ended by a disappearance.
    EXPECT_EQ(contexte->valeurFixe().at(0), e.codeUCE());
    EXPECT_EQ(contexte->valeurFixe().at(3), diagph(8439));
    EXPECT_EQ(contexte->libellesContexte2(),
              (StringVector{diagph(3126), diagph(19418), diagph(19415), diagph(19416),
                            diagph(19417), diagph(19418)}));
    StringVector libelleReel;
    StringVector valeurReel;
    const VaJDD reel = vaReel(1, 12.5f);
    // The expected text of the real number is taken from the formatter that serves FullCAN
    // variables, so the test checks its place in the list and not its number of decimals.
    GestionnaireContexteJDDFullCan::formaterVA(1, reel.valeurVA(), 4, libelleReel, valeurReel);
    ASSERT_EQ(valeurReel.size(), 1u);
    EXPECT_EQ(contexte->valeurCtx(),
              (StringVector{GetDisplayText(valeurReel[0]), "9", diagph(20530), diagph(27003),
                            diagph(21568), "4"}));
    // The appearance context is used, and its last variable of type 7 wins.
    EXPECT_EQ(contexte->valeurDelestage(), 4);
}

TEST_F(EtatContexteFullCan, WithoutAnyContextNoVariableIsShown) {
    evenementFullCan(Evenement::CALCULATEUR_CODE_HEXA);
    DebugCapture cap;
    // Missing contexts do not prevent the display: the fixed lines are shown and the list of
    // variables stays empty.
    ASSERT_EQ(lancer(DonneesAutomateJdd::MODE_ANTI_CHRONO, 0), EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    EXPECT_TRUE(cap->contains(
        "EtatRechercherContexte::renseignerLibelleValeur : lesDonneesContexte == NULL"));
    EXPECT_TRUE(donnees.contexte()->valeurCtx().empty());
    // Without an appearance context the state is phrase 8439, the same as for an event that has
    // disappeared.
    EXPECT_EQ(donnees.contexte()->valeurFixe().at(3), diagph(8439));
}

} // namespace
