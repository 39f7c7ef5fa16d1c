// The rules behind the two editing screens, without a screen: which context lines a log
// offers, which measured kinds stay selectable, how a digit steps, when a range is accepted.
#include "CriteresFiltreCtx.h"
#include "EtatFiltreCtx.h"
#include "EtatFiltreKm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<ContexteEnum> kinds(unsigned int groupes) {
    std::vector<ContexteEnum> resultat;
    for (const EtatFiltreCtx::Ligne& ligne : EtatFiltreCtx::lignesOffertes(groupes))
        resultat.push_back(ligne.contexte);
    return resultat;
}

constexpr unsigned int A = 1, B = 2, C = 4, D = 8, E = 16, F = 32;

} // namespace

TEST(LignesContexte, OnlyKindsRecordedByAGroupPresentAreOffered) {
    const struct {
        unsigned int groupes;
        std::vector<ContexteEnum> attendu;
    } cas[] = {
        {0, {TENSION_BATTERIE, DONNEES_SEV}},
        {A | E, {TENSION_BATTERIE, DONNEES_SEV, TEMP_EXTERIEUR, TEMP_EAU, VITESSE_VEHICULE}},
        {B, {TENSION_BATTERIE, DONNEES_SEV, REGIME, VITESSE_VEHICULE}},
        {C, {TENSION_BATTERIE, DONNEES_SEV, TEMP_EXTERIEUR, VITESSE_VEHICULE}},
        {D, {TENSION_BATTERIE, DONNEES_SEV, TEMP_EXTERIEUR, REGIME}},
        {F, {TENSION_BATTERIE, DONNEES_SEV, REGIME, TEMP_EAU}},
        {A | B | C | D | E | F,
         {TENSION_BATTERIE, DONNEES_SEV, TEMP_EXTERIEUR, REGIME, TEMP_EAU, VITESSE_VEHICULE}},
        // Bits above group F name no group.
        {64 | 128, {TENSION_BATTERIE, DONNEES_SEV}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(kinds(c.groupes), c.attendu) << "groupes " << c.groupes;
}

TEST(LignesContexte, EachLineCarriesTheLabelPhraseOfItsKind) {
    const std::vector<EtatFiltreCtx::Ligne> lignes = EtatFiltreCtx::lignesOffertes(A | B);
    std::vector<long> phrases;
    for (const EtatFiltreCtx::Ligne& ligne : lignes)
        phrases.push_back(ligne.phrase);
    EXPECT_EQ(phrases, (std::vector<long>{3126, 8437, 5743, 5424, 6066, 5423}));
}

TEST(MasqueSelectionnables, TwoMeasuredCriteriaGreyTheTwoOtherKinds) {
    constexpr unsigned int V = 1, R = 2, Eau = 4, X = 8, tous = V | R | Eau | X;
    const struct {
        int vitesse, regime, eau, exterieur;
        unsigned int selectionnables;
    } cas[] = {
        {-1, -1, -1, -1, tous},  {2, -1, -1, -1, tous},
        {-1, -1, 0, 1, Eau | X}, // both temperatures
        {0, 3, -1, -1, V | R},   // speed and engine speed
        {1, -1, -1, 2, V | X},   // outside temperature and speed
        {-1, 1, -1, 0, R | X},   // outside temperature and engine speed
        {4, -1, 2, -1, V | Eau}, // coolant temperature and speed
        {-1, 0, 1, -1, R | Eau}, // coolant temperature and engine speed
    };
    for (const auto& c : cas) {
        CriteresFiltreCtx criteres;
        criteres.vitesseVehicule(c.vitesse);
        criteres.regime(c.regime);
        criteres.tempEau(c.eau);
        criteres.tempExterieur(c.exterieur);
        EXPECT_EQ(EtatFiltreCtx::masqueSelectionnables(criteres) & tous, c.selectionnables)
            << c.vitesse << ' ' << c.regime << ' ' << c.eau << ' ' << c.exterieur;
    }
}

TEST(MasqueSelectionnables, BatteryAndSevCriteriaNeverGrey) {
    CriteresFiltreCtx criteres;
    criteres.tensionBatterie(1);
    criteres.donneesSEV(2);
    criteres.tempEau(0);
    const unsigned int masque = EtatFiltreCtx::masqueSelectionnables(criteres);
    for (ContexteEnum kind : {VITESSE_VEHICULE, REGIME, TEMP_EAU, TEMP_EXTERIEUR})
        EXPECT_NE(masque & EtatFiltreCtx::bitSelectionnable(kind), 0u) << kind;
    EXPECT_EQ(EtatFiltreCtx::bitSelectionnable(TENSION_BATTERIE), 0u);
    EXPECT_EQ(EtatFiltreCtx::bitSelectionnable(DONNEES_SEV), 0u);
}

TEST(ChiffreKm, StepsTheDigitUnderTheCaretWithoutCarry) {
    const struct {
        const char* texte;
        int position;
        bool haut;
        const char* attendu;
    } cas[] =
        {
            {"123", 0, true, "223"},
            {"129", 2, true, "120"},  // 9 wraps to 0, the 2 stays
            {"100", 2, false, "109"}, // 0 wraps to 9, the 0 before it stays
            {"456", 1, false, "446"},
            {"123", 3, true, "1230"}, // just after the last digit: a digit is appended
            {"123", 3, false, "1239"},
            {"", 0, true, "0"},
            {"1x3", 1, true, "103"}, // not a digit
            {"1x3", 1, false, "193"},
            {"123", 5, true, "123"},  // beyond the end of the text: nothing shown changes
            {"123", -1, true, "123"}, // outside the buffer
            {"123", 20, false, "123"},
        };
    for (const auto& c : cas)
        EXPECT_EQ(EtatFiltreKm::texteModifie(c.texte, c.position, c.haut), c.attendu)
            << c.texte << " @" << c.position << (c.haut ? " +" : " -");
}

TEST(ChiffreKm, ALongTextIsCutToTheBuffer) {
    const std::string long25(25, '1');
    EXPECT_EQ(EtatFiltreKm::texteModifie(long25, 19, true), std::string(19, '1') + "0");
}

TEST(PlageKm, OrderedAndStartingWithinTheTotalMileage) {
    const struct {
        unsigned int kmMin, kmMax;
        unsigned long kmTotal;
        bool valide;
    } cas[] = {
        {0, 10000, 10000, true},
        {500, 400, 10000, false},
        {10000, 20000, 10000, true}, // the maximum may exceed the total mileage
        {10001, 20000, 10000, false},
        {400, 400, 10000, true},
        {0, 0, 0, true},
        {4294967295u, 4294967295u, 4294967295ul, true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EtatFiltreKm::plageValide(c.kmMin, c.kmMax, c.kmTotal), c.valide)
            << c.kmMin << ".." << c.kmMax << " / " << c.kmTotal;
}
