/*
 * Checks how a measured or recorded value becomes a sub-context number, how that number becomes a
 * label, and how a filter criterion steps through those numbers. DefinitionContexte does the
 * classifying, counting and labelling; FiltreContexte holds one criterion for each kind and shows
 * its label or "---". Both work with the same numbering, from 0 within a kind, so a change to a
 * range table shows up in the classification, count, label and stepping tests together. Special
 * results are kept apart: -1 for no sub-context and -2 for a value that was not captured or not
 * handled. Reports go to the debug stream, so each capture has to exist before the call it
 * observes.
 */
#include "DefinitionContexte.h"
#include "FiltreContexte.h"

#include <debugout/DebugStream.h>
#include <phrasebook/CThesauRes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected labels are read from the phrase dictionary by number, so the tests pin which phrase is
// used and not its wording.
std::string phrase(long numero) {
    return CThesauRes(numero, "DIAGPH").GetText();
}

// The loops below run over kinds 0 to 5, so 6 is the first value that names no kind.
const ContexteEnum kInconnu = static_cast<ContexteEnum>(6);

struct CasMesure {
    ContexteEnum contexte;
    float valeur;
    // A sub-context number from 0, -1 for a value below the first range (a speed of -1.0), or -2
    // for the marker 255.0.
    int attendu;
};

// Lets a failing case print its kind and value. It stays in the namespace of CasMesure so that
// argument-dependent lookup finds it from inside the test library.
std::ostream& operator<<(std::ostream& os, const CasMesure& c) {
    return os << "kind " << c.contexte << " value " << c.valeur;
}

class Classification : public ::testing::TestWithParam<CasMesure> {};

} // namespace

// A range includes its lower bound and excludes its upper one: for the battery 12.0 and 12.89 give
// 1, while 12.9 gives 2. The marker wins over the tables: an engine speed of 255.0 gives -2
// although 254.0 and 999.0 both fall in range 0. None of these results is reported, not even -1 or
// -2, hence the empty capture.
TEST_P(Classification, PutsAMeasuredValueInItsRange) {
    DefinitionContexte definition;
    DebugCapture cap;
    EXPECT_EQ(definition.sousContexte(GetParam().contexte, GetParam().valeur), GetParam().attendu);
    EXPECT_TRUE(cap->texts().empty());
}

// Each bound of each table, from both sides, and the marker of a value not captured.
INSTANTIATE_TEST_SUITE_P(
    AChaqueBorne, Classification,
    ::testing::Values(CasMesure{TENSION_BATTERIE, -5.0f, 0}, CasMesure{TENSION_BATTERIE, 11.99f, 0},
                      CasMesure{TENSION_BATTERIE, 12.0f, 1}, CasMesure{TENSION_BATTERIE, 12.89f, 1},
                      CasMesure{TENSION_BATTERIE, 12.9f, 2}, CasMesure{TENSION_BATTERIE, 16.09f, 2},
                      CasMesure{TENSION_BATTERIE, 16.1f, 3}, CasMesure{TENSION_BATTERIE, 300.0f, 3},
                      CasMesure{TENSION_BATTERIE, 255.0f, -2},
                      CasMesure{VITESSE_VEHICULE, -1.0f, -1}, CasMesure{VITESSE_VEHICULE, 0.0f, 0},
                      CasMesure{VITESSE_VEHICULE, 5.9f, 0}, CasMesure{VITESSE_VEHICULE, 6.0f, 1},
                      CasMesure{VITESSE_VEHICULE, 21.0f, 2}, CasMesure{VITESSE_VEHICULE, 50.9f, 2},
                      CasMesure{VITESSE_VEHICULE, 51.0f, 3}, CasMesure{VITESSE_VEHICULE, 90.9f, 3},
                      CasMesure{VITESSE_VEHICULE, 91.0f, 4}, CasMesure{VITESSE_VEHICULE, 254.0f, 4},
                      CasMesure{VITESSE_VEHICULE, 255.0f, -2}, CasMesure{TEMP_EAU, -40.0f, 0},
                      CasMesure{TEMP_EAU, 49.9f, 0}, CasMesure{TEMP_EAU, 50.0f, 1},
                      CasMesure{TEMP_EAU, 100.0f, 1}, CasMesure{TEMP_EAU, 100.5f, 1},
                      CasMesure{TEMP_EAU, 101.0f, 2}, CasMesure{TEMP_EAU, 255.0f, -2},
                      CasMesure{TEMP_EXTERIEUR, -20.0f, 0}, CasMesure{TEMP_EXTERIEUR, -0.1f, 0},
                      CasMesure{TEMP_EXTERIEUR, 0.0f, 1}, CasMesure{TEMP_EXTERIEUR, 35.9f, 1},
                      CasMesure{TEMP_EXTERIEUR, 36.0f, 2}, CasMesure{TEMP_EXTERIEUR, 255.0f, -2},
                      CasMesure{REGIME, 0.0f, 0}, CasMesure{REGIME, 254.0f, 0},
                      CasMesure{REGIME, 255.0f, -2}, CasMesure{REGIME, 999.0f, 0},
                      CasMesure{REGIME, 1000.0f, 1}, CasMesure{REGIME, 2000.0f, 1},
                      CasMesure{REGIME, 2000.5f, 1}, CasMesure{REGIME, 2001.0f, 2},
                      CasMesure{REGIME, 4000.0f, 2}, CasMesure{REGIME, 4001.0f, 3},
                      CasMesure{REGIME, 8000.0f, 3}));

// DONNEES_SEV is a valid kind but has no table of float ranges, so this overload treats it like
// the unknown kind: -1 and one report.
TEST(DefinitionContexte, TheFloatOverloadKnowsOnlyTheMeasuredKinds) {
    DefinitionContexte definition;
    for (ContexteEnum contexte : {DONNEES_SEV, kInconnu}) {
        DebugCapture cap;
        EXPECT_EQ(definition.sousContexte(contexte, 1.0f), -1);
        EXPECT_EQ(cap->texts(),
                  std::vector<std::string>{
                      "DefinitionContexte::sousContexte :  Enum de contexte inconnu"});
    }
    // The marker is recognised before the kind is looked at.
    DebugCapture cap;
    // Were the kind tested first, this call would return -1 and leave a report, as it does for 1.0
    // above.
    EXPECT_EQ(definition.sousContexte(DONNEES_SEV, 255.0f), -2);
    EXPECT_TRUE(cap->texts().empty());
}

// The type of the argument picks the overload: an unsigned char is taken as the sub-context number
// itself, valid from 0 to 3. Here 255 is no silent marker; it is reported like 4. A kind other
// than DONNEES_SEV gives -1, even a measured one such as REGIME.
TEST(DefinitionContexte, TheByteOverloadClassifiesTheSevData) {
    DefinitionContexte definition;
    struct Cas {
        ContexteEnum contexte;
        unsigned char valeur;
        int attendu;
        const char* ligne;
    };
    for (const Cas& cas : {
             Cas{DONNEES_SEV, 0, 0, nullptr},
             Cas{DONNEES_SEV, 3, 3, nullptr},
             Cas{DONNEES_SEV, 4, -2, "DefinitionContexte::sousContexte : valeur non gérée"},
             Cas{DONNEES_SEV, 255, -2, "DefinitionContexte::sousContexte : valeur non gérée"},
             Cas{REGIME, 0, -1, "DefinitionContexte::sousContexte : type non géré"},
             Cas{kInconnu, 1, -1, "DefinitionContexte::sousContexte : type non géré"},
         }) {
        DebugCapture cap;
        EXPECT_EQ(definition.sousContexte(cas.contexte, cas.valeur), cas.attendu)
            << cas.contexte << " " << int(cas.valeur);
        // A null ligne stands for an empty list, so a valid byte must leave no report at all.
        const std::vector<std::string> attendu =
            cas.ligne ? std::vector<std::string>{cas.ligne} : std::vector<std::string>{};
        EXPECT_EQ(cap->texts(), attendu) << cas.contexte << " " << int(cas.valeur);
    }
}

TEST(DefinitionContexte, CountsTheSubContextsOfEachKind) {
    DefinitionContexte definition;
    // Indexed by the numeric value of the kind. The counts are one more than the highest number
    // the classification can return: speed reaches 4, so it has 5.
    const unsigned int attendu[] = {4, 5, 3, 3, 4, 4};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(definition.nbSousContexte(static_cast<ContexteEnum>(k)), attendu[k]) << k;
    DebugCapture cap;
    EXPECT_EQ(definition.nbSousContexte(kInconnu), 0u);
    EXPECT_TRUE(cap->contains("DefinitionContexte::nbSousContexte : Enum de contexte inconnu"));
}

TEST(DefinitionContexte, LabelsEverySubContextWithItsPhrase) {
    DefinitionContexte definition;
    // The outer index is the kind and the inner one the sub-context number. A battery voltage of
    // 12.5 is in range 1, so its label is phrase 15456. Two kinds may share a phrase, as with
    // 15451 and 1371.
    const std::vector<std::vector<long>> phrases{
        {15455, 15456, 15451, 9029}, {3726, 1371, 15445, 15446, 15447}, {7918, 15451, 7919},
        {15452, 15453, 15454},       {1371, 15448, 15449, 15450},       {15444, 3569, 2465, 8436}};
    for (std::size_t k = 0; k < phrases.size(); ++k)
        for (std::size_t i = 0; i < phrases[k].size(); ++i)
            EXPECT_EQ(
                definition.libelle(static_cast<ContexteEnum>(k), static_cast<unsigned int>(i)),
                phrase(phrases[k][i]))
                << k << " " << i;
    EXPECT_EQ(definition.libelleValeurInvalide(), phrase(8874));
}

// The first number past each table is tried: TEMP_EAU ends at 2 and DONNEES_SEV at 3. The caller
// still gets a label it can display, and the report tells a bad number from a bad kind.
TEST(DefinitionContexte, ALabelOutsideTheTablesIsTheInvalidLabel) {
    DefinitionContexte definition;
    {
        DebugCapture cap;
        EXPECT_EQ(definition.libelle(TEMP_EAU, 3), definition.libelleValeurInvalide());
        EXPECT_EQ(definition.libelle(DONNEES_SEV, 4), definition.libelleValeurInvalide());
        EXPECT_EQ(cap->count("DefinitionContexte::libelle : accès à un sous-contexte en dehors "
                             "du tableau"),
                  2u);
    }
    DebugCapture cap;
    EXPECT_EQ(definition.libelle(kInconnu, 0), definition.libelleValeurInvalide());
    EXPECT_EQ(cap->texts(),
              std::vector<std::string>{"DefinitionContexte::libelle : Enum de contexte inconnu"});
}

// Equality covers the bounds and the label. Each copy differs from the original in one of them,
// and the assignment in between restores the bound so that the label alone makes the second
// difference.
TEST(PlageContexte, ComparesBoundsAndLabel) {
    PlageContexte vide;
    EXPECT_EQ(vide.borneInf(), 0.0f);
    EXPECT_EQ(vide.borneSup(), 0.0f);
    EXPECT_EQ(vide.libelle(), "");

    PlageContexte plage;
    plage.affecter(12.0f, 12.9f, 15456);
    EXPECT_EQ(plage.libelle(), phrase(15456));
    PlageContexte copie(plage);
    EXPECT_EQ(copie, plage);
    copie.borneSup(13.0f);
    EXPECT_NE(copie, plage);
    copie = plage;
    copie.libelle("autre");
    EXPECT_NE(copie, plage);
}

// Stepping a criterion goes through none, every sub-context in order, and back to none.
TEST(FiltreContexteCritere, SteppingCyclesThroughTheSubContexts) {
    struct Cas {
        ContexteEnum contexte;
        // Reads back the criterion under test. A lambda without captures converts to this plain
        // function pointer.
        int (*lire)(const CriteresFiltreCtx&);
        // The value expected after each step, starting from a new filter whose criteria are all
        // none. None is -1, except for DONNEES_SEV where it is 255. Cycles that end in 0 also
        // check that stepping starts again after none.
        std::vector<int> cycle;
    };
    const std::vector<Cas> cas{
        {TENSION_BATTERIE,
         [](const CriteresFiltreCtx& c) { return c.tensionBatterie(); },
         {0, 1, 2, 3, -1, 0}},
        {VITESSE_VEHICULE,
         [](const CriteresFiltreCtx& c) { return c.vitesseVehicule(); },
         {0, 1, 2, 3, 4, -1, 0}},
        {TEMP_EAU, [](const CriteresFiltreCtx& c) { return c.tempEau(); }, {0, 1, 2, -1}},
        {TEMP_EXTERIEUR,
         [](const CriteresFiltreCtx& c) { return c.tempExterieur(); },
         {0, 1, 2, -1}},
        {REGIME, [](const CriteresFiltreCtx& c) { return c.regime(); }, {0, 1, 2, 3, -1}},
        {DONNEES_SEV,
         [](const CriteresFiltreCtx& c) { return int(c.donneesSEV()); },
         {0, 1, 2, 3, 255, 0}},
    };
    for (const Cas& c : cas) {
        FiltreContexte filtre;
        // A copy, not a reference: the steps below change the criteria inside the filter.
        const CriteresFiltreCtx avant = filtre.criteres();
        for (int attendu : c.cycle) {
            filtre.affecterValeurSuivante(c.contexte);
            EXPECT_EQ(c.lire(filtre.criteres()), attendu) << c.contexte;
        }
        // The other kinds are left alone.
        CriteresFiltreCtx autres = filtre.criteres();
        // Puts the stepped kind back to none, since some cycles leave it at 0. What remains must
        // equal the starting state, which proves that the five other kinds did not move.
        switch (c.contexte) {
        case TENSION_BATTERIE:
            autres.tensionBatterie(-1);
            break;
        case VITESSE_VEHICULE:
            autres.vitesseVehicule(-1);
            break;
        case TEMP_EAU:
            autres.tempEau(-1);
            break;
        case TEMP_EXTERIEUR:
            autres.tempExterieur(-1);
            break;
        case REGIME:
            autres.regime(-1);
            break;
        case DONNEES_SEV:
            autres.donneesSEV(255);
            break;
        }
        EXPECT_EQ(autres, avant) << c.contexte;
    }
}

TEST(FiltreContexteCritere, AnUnknownKindIsReportedAndChangesNothing) {
    FiltreContexte filtre;
    // A criterion is set first, so that an accidental reset to none would be noticed too.
    filtre.criteres().regime(2);
    const CriteresFiltreCtx avant = filtre.criteres();
    DebugCapture cap;
    filtre.affecterValeurSuivante(kInconnu);
    EXPECT_EQ(filtre.criteres(), avant);
    // The filter answers with its placeholder here, whereas DefinitionContexte::libelle gives the
    // invalid label for the same kind.
    EXPECT_EQ(filtre.libelleContexte(kInconnu), "---");
    EXPECT_EQ(cap->texts(),
              (std::vector<std::string>{
                  "DefinitionContexte::affecterValeurSuivante, enum de contexte inconnu",
                  "DefinitionContexte::libelleContexte, enum de contexte inconnu"}));
}

TEST(FiltreContexteCritere, LabelsTheCriterionOrShowsThePlaceholder) {
    FiltreContexte filtre;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(filtre.libelleContexte(static_cast<ContexteEnum>(k)), "---") << k;
    filtre.criteres().regime(2);
    EXPECT_EQ(filtre.libelleContexte(REGIME), phrase(15449));
    // 0 is a real sub-context for the SEV data and must not be taken for an absent criterion; only
    // 255 brings the placeholder back.
    filtre.criteres().donneesSEV(0);
    EXPECT_EQ(filtre.libelleContexte(DONNEES_SEV), phrase(15444));
    filtre.criteres().donneesSEV(255);
    EXPECT_EQ(filtre.libelleContexte(DONNEES_SEV), "---");
    // Stepping past the last sub-context shows the placeholder again.
    filtre.criteres().tempEau(2);
    filtre.affecterValeurSuivante(TEMP_EAU);
    EXPECT_EQ(filtre.libelleContexte(TEMP_EAU), "---");
}
