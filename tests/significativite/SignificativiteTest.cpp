// Significant sub-contexts of a classic fault: the counting by group, the majority rule and the
// labels handed to the context display.
#include "Evenements.h"

#include "DefinitionContexte.h"
#include "EtatRechercherSignificativite.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageContexte.h>
#include <phrasebook/CThesauRes.h>

#include <gtest/gtest.h>

namespace {

using Etat = EtatRechercherSignificativite;

// Follows a classic fault from raw context values to the labels on the display. compterGroupe
// sorts the values of four variables into counters, an appearance and a disappearance table for
// each; valeurSignificative picks the entry that holds a clear majority; contexteSignificatif
// turns the picks into labels, and activer selects the matching occurrences and decides between
// the context display and a notification. The tests take these steps in that order, so a failure
// in an early one explains failures further down. Debug messages are checked as well, since
// several outcomes return the same value and differ only in their trace.
std::string diagph(long n) {
    return CThesauRes(n, "DIAGPH").GetText();
}

// ---------------------------------------------------------------------------------------------
// valeurSignificative

struct CasSignificatif {
    // The expected result is the index of the significant entry, -1 when no entry has a majority
    // and -2 when nothing was counted at all.
    const char* nom;
    Etat::TableauCompteurs compteurs;
    int attendu;
};

class ValeurSignificative : public testing::TestWithParam<CasSignificatif> {};

TEST_P(ValeurSignificative, KeepsTheEntryAboveHalfAfterTruncation) {
    EXPECT_EQ(Etat::valeurSignificative(GetParam().compteurs), GetParam().attendu);
}

// In the last case the final entry, the one for invalid values, holds 2 of 3, or 66 %. It is
// returned like any other index, so the caller has to recognise it.
INSTANTIATE_TEST_SUITE_P(Cas, ValeurSignificative,
                         testing::Values(CasSignificatif{"rien", {0, 0, 0, 0, 0}, -2},
                                         CasSignificatif{"unique", {0, 1, 0, 0, 0}, 1},
                                         CasSignificatif{"moitie", {1, 1, 0, 0, 0}, -1},
                                         CasSignificatif{"centUnSurDeuxCents", {101, 99, 0}, -1},
                                         CasSignificatif{"centDeuxSurDeuxCents", {0, 102, 98}, 1},
                                         CasSignificatif{"deuxTiers", {0, 0, 0, 2, 1}, 3},
                                         CasSignificatif{
                                             "invalideMajoritaire", {1, 0, 0, 0, 2}, 4}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(ValeurSignificativeTrace, NothingCountedAndTruncatedPercentages) {
    DebugCapture cap;
    EXPECT_EQ(Etat::valeurSignificative({0, 0, 0}), -2);
    EXPECT_EQ(cap->texts("src\\eCtxtSig"),
              std::vector<std::string>{
                  "EtatRechercherSignificativite::valeurSignificative : AUCUN_EVENEMENT "});

    // Drops the messages of the previous call, which could otherwise satisfy the checks that
    // follow.
    cap.sink().clear();
    EXPECT_EQ(Etat::valeurSignificative({101, 99}), -1);
    EXPECT_TRUE(
        cap->contains("EtatRechercherSignificativite::valeurSignificative : significativite : 50"));
    EXPECT_TRUE(cap->contains(
        "EtatRechercherSignificativite::valeurSignificative : Aucune significativité trouvée"));

    cap.sink().clear();
    EXPECT_EQ(Etat::valeurSignificative({1, 2}), 1);
    EXPECT_TRUE(cap->contains("EtatRechercherSignificativite::valeurSignificative : "
                              "significativité trouvée item 1"));
}

// ---------------------------------------------------------------------------------------------
// Counting by group

struct CasGroupe {
    // Holds the last two variables alone, because battery voltage and SEV data come first in every
    // group tried here.
    char groupe;
    ContexteEnum variable2;
    ContexteEnum variable3;
};

class CompterGroupe : public testing::TestWithParam<CasGroupe> {};

// Without any occurrence the tables must still get their kinds and sizes, since callers index them
// directly.
TEST_P(CompterGroupe, KindsOfTheGroupAndOneEntryMoreThanSubContexts) {
    Evenements evts;
    Etat::TableauTypes types;
    Etat::CompteursGroupe compteurs;
    Etat::compterGroupe(GetParam().groupe, evts.tableau, types, compteurs);
    // Stops the test on a mismatch, because the loop below uses these kinds to look up the
    // expected sizes.
    ASSERT_EQ(types, (Etat::TableauTypes{TENSION_BATTERIE, DONNEES_SEV, GetParam().variable2,
                                         GetParam().variable3}));
    DefinitionContexte definition;
    for (std::size_t i = 0; i < 4; ++i) {
        // Variable i has its appearances at 2 * i and its disappearances at 2 * i + 1. The extra
        // entry at the end of each table counts invalid values.
        EXPECT_EQ(compteurs[2 * i].size(), definition.nbSousContexte(types[i]) + 1);
        EXPECT_EQ(compteurs[2 * i + 1].size(), definition.nbSousContexte(types[i]) + 1);
    }
}

// The unknown groups 'Z' and '3' get the same variables as group 'A'.
INSTANTIATE_TEST_SUITE_P(Groupes, CompterGroupe,
                         testing::Values(CasGroupe{'A', TEMP_EXTERIEUR, TEMP_EAU},
                                         CasGroupe{'B', VITESSE_VEHICULE, REGIME},
                                         CasGroupe{'C', TEMP_EXTERIEUR, VITESSE_VEHICULE},
                                         CasGroupe{'D', TEMP_EXTERIEUR, REGIME},
                                         CasGroupe{'E', TEMP_EAU, VITESSE_VEHICULE},
                                         CasGroupe{'F', TEMP_EAU, REGIME},
                                         CasGroupe{'Z', TEMP_EXTERIEUR, TEMP_EAU},
                                         CasGroupe{'3', TEMP_EXTERIEUR, TEMP_EAU}));

// The first occurrence has only an appearance and the second only a disappearance. Each table then
// sums to 1, so a side without a context is not counted at all, not even as invalid.
TEST(CompterGroupeValeurs, EachSideCountsItsOwnContextAndMissingValuesAreInvalid) {
    Evenements evts;
    Evenement& e = evts.ajouter(1, 1, 'B');
    const ValeursContexte app = Classique{12.46f, 2, 255.0f, 255.0f, 255.0f, 850.0f}.contexte();
    e.apparition(&app);
    Evenement& f = evts.ajouter(1, 1, 'B');
    const ValeursContexte disp = Classique{17.0f, 7, -3.0f, 255.0f, 255.0f, 4001.0f}.contexte();
    f.disparition(&disp);

    Etat::TableauTypes types;
    Etat::CompteursGroupe c;
    Etat::compterGroupe('B', evts.tableau, types, c);
    using T = Etat::TableauCompteurs;
    // 12.46 V falls in entry 1 and, on the disappearance side, 17.0 V in entry 3.
    EXPECT_EQ(c[0], (T{0, 1, 0, 0, 0}));
    EXPECT_EQ(c[1], (T{0, 0, 0, 1, 0}));
    EXPECT_EQ(c[2], (T{0, 0, 1, 0, 0}));
    EXPECT_EQ(c[3], (T{0, 0, 0, 0, 1})); // SEV 7 is no SEV value
    // A speed of 255 means not available and goes to the last entry, 5, as this variable has five
    // sub-contexts.
    EXPECT_EQ(c[4], (T{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(c[5], (T{0, 0, 0, 0, 0, 1})); // a negative speed lies in no sub-context
    // 850 falls in the first engine speed entry, and 4001 in the fourth.
    EXPECT_EQ(c[6], (T{1, 0, 0, 0, 0}));
    EXPECT_EQ(c[7], (T{0, 0, 0, 1, 0}));
}

TEST(CompterGroupeValeurs, AMissingEventIsSkippedWithTheMessageOfItsGroup) {
    Evenements evts;
    evts.ajouterNul();
    Etat::TableauTypes types;
    Etat::CompteursGroupe c;
    DebugCapture cap;
    // A group letter that is not known falls back on group A, message included. The two messages
    // differ by one letter, "defauts" and "defaut", and are compared whole.
    Etat::compterGroupe('q', evts.tableau, types, c);
    Etat::compterGroupe('E', evts.tableau, types, c);
    EXPECT_EQ(cap->texts(""),
              (std::vector<std::string>{
                  "EtatRechercherSignificativite::compterGroupeA : defauts non alloué!",
                  "EtatRechercherSignificativite::compterGroupeE : defaut non alloué!"}));
}

// ---------------------------------------------------------------------------------------------
// contexteSignificatif

TEST(ContexteSignificatif, WithoutARecordNothingIsFound) {
    Evenements evts;
    evts.ajouter();
    DebugCapture cap;
    // A null record is reported and refused before any counting; an empty table with a valid
    // record gives false as well.
    EXPECT_FALSE(Etat::contexteSignificatif(evts.tableau, nullptr));
    EXPECT_EQ(cap->texts(""), std::vector<std::string>{
                                  "EtatRechercherSignificativite::contexteSignificatif : L'objet "
                                  "contexte n'est pas alloué"});
    AffichageContexte contexte;
    EXPECT_FALSE(Etat::contexteSignificatif(TableauEvenements(), &contexte));
}

// One occurrence is 100 % of its own total, so each variable is significant on both sides. In
// group F the third label is for water temperature, 40 and 120 here, and the fourth for engine
// speed.
TEST(ContexteSignificatif, OneOccurrenceIsSignificantEverywhere) {
    Evenements evts;
    Evenement& e = evts.ajouter(1, 1, 'F');
    const ValeursContexte app = Classique{12.5f, 0, 255.0f, 40.0f, 255.0f, 2500.0f}.contexte();
    const ValeursContexte disp = Classique{11.0f, 3, 255.0f, 120.0f, 255.0f, 900.0f}.contexte();
    e.apparition(&app);
    e.disparition(&disp);
    AffichageContexte contexte;
    EXPECT_TRUE(Etat::contexteSignificatif(evts.tableau, &contexte));
    EXPECT_EQ(contexte.apparition(),
              (StringVector{diagph(15456), diagph(15444), diagph(7918), diagph(15449)}));
    EXPECT_EQ(contexte.disparition(),
              (StringVector{diagph(15455), diagph(8436), diagph(7919), diagph(1371)}));
}

TEST(ContexteSignificatif, MajoritiesTiesAndMissingDisappearances) {
    // Group B: battery split 50/50 (not significant), SEV not available twice out of three,
    // engine speed twice in its second sub-context; no disappearance at all.
    Evenements evts;
    const Classique valeurs[3] = {{11.0f, 255, 30.0f, 255.0f, 255.0f, 1500.0f},
                                  {13.0f, 255, 30.0f, 255.0f, 255.0f, 1999.0f},
                                  {255.0f, 1, 30.0f, 255.0f, 255.0f, 5000.0f}};
    // Counts by variable: battery 1, 1, 1 with the missing value as invalid, so 33 % each; SEV
    // invalid twice in three, 66 %; speed 30 three times, 100 %; engine speed 1500 and 1999 in one
    // entry, 66 %, against 5000 in another.
    for (const Classique& v : valeurs) {
        const ValeursContexte app = v.contexte();
        evts.ajouter(4, 9, 'B').apparition(&app);
    }
    AffichageContexte contexte;
    DebugCapture cap;
    EXPECT_TRUE(Etat::contexteSignificatif(evts.tableau, &contexte));
    // Battery: 33 % in each of three entries, the third being the invalid one.
    EXPECT_EQ(contexte.apparition(),
              (StringVector{"", diagph(8874), diagph(15445), diagph(15448)}));
    // A variable without a result keeps an empty label, so that the position in the list still
    // tells which variable is meant.
    EXPECT_EQ(contexte.disparition(), (StringVector{"", "", "", ""}));
    // One message for each of the four variables on the disappearance side, where nothing was
    // counted; the appearances add none.
    EXPECT_EQ(cap->count("EtatRechercherSignificativite::valeurSignificative : AUCUN_EVENEMENT "),
              4u);
    EXPECT_TRUE(cap->contains("EtatRechercherSignificativite::contexteSignificatif : aucune "
                              "significativité pour apparition variable n°0"));
    // A majority of invalid values counts as a result: variable 1 gets a label of its own, phrase
    // 8874, instead of an empty one.
    EXPECT_TRUE(cap->contains("EtatRechercherSignificativite::contexteSignificatif : valeur "
                              "invalide significative pour apparition variable n°1"));
    EXPECT_TRUE(cap->contains("EtatRechercherSignificativite::contexteSignificatif : "
                              "significativité trouvée pour apparition variable n°3"));
    EXPECT_TRUE(cap->contains("                                                            n° "
                              "item : 1, libelle : " +
                              diagph(15448)));
    EXPECT_TRUE(cap->contains("EtatRechercherSignificativite::contexteSignificatif : aucune "
                              "significativité pour disparition variable n°2"));
}

// Two occurrences that fall in different entries for all four variables: 50 % each, which is not
// above 50. The result is false, yet the record already holds four empty labels, so the return
// value is what tells the caller to drop it.
TEST(ContexteSignificatif, NothingSignificantLeavesOnlyEmptyLabels) {
    Evenements evts;
    const Classique valeurs[2] = {{11.0f, 0, 0.0f, 255.0f, 255.0f, 500.0f},
                                  {13.0f, 1, 30.0f, 255.0f, 255.0f, 1500.0f}};
    for (const Classique& v : valeurs) {
        const ValeursContexte app = v.contexte();
        evts.ajouter(4, 9, 'B').apparition(&app);
    }
    AffichageContexte contexte;
    EXPECT_FALSE(Etat::contexteSignificatif(evts.tableau, &contexte));
    EXPECT_EQ(contexte.apparition(), (StringVector{"", "", "", ""}));
}

// ---------------------------------------------------------------------------------------------
// The state, run directly on data whose filter result the test sets

class EtatSignificativite : public testing::Test {
protected:
    DonneesAutomateJdd donnees{"defauts", "z1", "z2", "z3", "z4", false, "", ""};
    Evenements evts;

    // The mode and the filter result have to be in place before activer reads them. AFFICHAGE_QTT
    // is the state to go back to, which is what activer returns when it gives up on an unknown
    // display mode.
    EtatAutomateJdd::EtatAutomate lancer(DonneesAutomateJdd::ModeAffichage mode) {
        donnees.mode(mode);
        evts.filtrer(*donnees.journalDftCom());
        Etat etat;
        return etat.activer(donnees, EtatAutomateJdd::AFFICHAGE_QTT);
    }
};

TEST_F(EtatSignificativite, FromATimeOrderListGoesBackWithoutSearching) {
    DebugCapture cap;
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO), EtatAutomateJdd::AFFICHAGE_QTT);
    EXPECT_EQ(cap->texts("src\\eCtxtSig"),
              std::vector<std::string>{"EtatRechercherSignificativite::activer"});
    EXPECT_EQ(cap->texts(""), std::vector<std::string>{"EtatRechercherSignificativite::activer : "
                                                       "mode d'affichage des données inconnu"});
    EXPECT_EQ(donnees.contexte(), nullptr);
}

TEST_F(EtatSignificativite, AFaultAbsentFromTheFilterResultIsNotified) {
    evts.ajouter(1, 2, 'A');
    donnees.numLID(1);
    // The LID matches the occurrence but the absolute number does not, 3 against 2: both are
    // needed for a match.
    donnees.numAbsolu(3);
    DebugCapture cap;
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_QTT), EtatAutomateJdd::NOTIFIER);
    EXPECT_EQ(donnees.phraseNotification(), diagph(15461));
    EXPECT_TRUE(cap->contains("EtatRechercherSignificativite::activer : défaut non trouvé!"));
    EXPECT_EQ(donnees.contexte(), nullptr);
}

TEST_F(EtatSignificativite, ASignificantResultIsHandedToTheDisplay) {
    for (int i = 0; i < 3; ++i) {
        const ValeursContexte app =
            Classique{12.5f, 2, 10.0f, 255.0f, 255.0f, i == 2 ? 300.0f : 1500.0f}.contexte();
        evts.ajouter(7, 8, 'B').apparition(&app);
        // A second fault with the same LID, mixed in between the others. Three of the six
        // occurrences match, which is the number of messages expected below.
        evts.ajouter(7, 9, 'B');
    }
    // The first matching occurrence provides the fault label of the display.
    evts.proprietaires[0]->libelleDefaut("@P3126-DIAGPH");
    donnees.numLID(7);
    donnees.numAbsolu(8);
    DebugCapture cap;
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_QTT), EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    EXPECT_EQ(cap->count("EtatRechercherSignificativite::activer : 1 défaut correspondant"), 3u);
    EXPECT_TRUE(
        cap->contains("EtatRechercherSignificativite::activer : contexte significatif trouve"));
    // Four messages, as many as there are empty texts in libellesContexte2 below: a group that is
    // not found leaves its text empty and does not stop the search.
    EXPECT_EQ(cap->count("GroupeJdd::GetLibelleParam, groupe non trouvé"), 4u);
    const AffichageContexte* contexte = donnees.contexte();
    ASSERT_NE(contexte, nullptr);
    EXPECT_EQ(contexte->titre(), diagph(15460));
    EXPECT_EQ(contexte->libelleDefaut(), diagph(3126));
    EXPECT_EQ(contexte->libellesContexte(),
              (StringVector{diagph(3126), diagph(8437), diagph(5423), diagph(5424)}));
    EXPECT_EQ(contexte->libellesContexte2(), (StringVector{"", "", "", ""}));
    EXPECT_EQ(contexte->apparition(),
              (StringVector{diagph(15456), diagph(2465), diagph(1371), diagph(15448)}));
}

TEST_F(EtatSignificativite, NothingSignificantIsNotifiedAndTheRecordDropped) {
    // Both occurrences match the fault but have no context, so nothing is counted for any
    // variable.
    evts.ajouter(7, 8, 'B');
    evts.ajouter(7, 8, 'B');
    donnees.numLID(7);
    donnees.numAbsolu(8);
    DebugCapture cap;
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_QTT), EtatAutomateJdd::NOTIFIER);
    EXPECT_TRUE(
        cap->contains("EtatRechercherSignificativite::activer : pas de contexte significatif"));
    // The phrase is the same as for a fault that is not found; the debug message is what separates
    // the two outcomes.
    EXPECT_EQ(donnees.phraseNotification(), diagph(15461));
    // The record was filled with empty labels while searching, so it must not stay where the
    // display would find it.
    EXPECT_EQ(donnees.contexte(), nullptr);
}

} // namespace
