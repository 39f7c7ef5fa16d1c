// The FullCAN summary of a fault: accumulators, integrity of the occurrences, range and most
// frequent value texts, the fixed values and the load-shedding level.
#include "Evenements.h"

#include "EtatRechercherSignificativite.h"
#include "StockageVAParQuantite.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageContexte.h>
#include <phrasebook/CSentenceExpander.h>
#include <phrasebook/CThesauRes.h>
#include <screenbase/DisplayText.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using Etat = EtatRechercherSignificativite;
// An empty range is written as the pair (kMax, -kMax). Since kMax is also a possible reading, the
// tests below use it both as a starting bound and as a value.
constexpr float kMax = std::numeric_limits<float>::max();

// Expected texts come from the dictionary, so the tests check which phrase is chosen and do not
// depend on its wording.
std::string diagph(long n) {
    return CThesauRes(n, "DIAGPH").GetText();
}

// The text a line shows when no usable reading was found for it.
std::string indisponible() {
    return GetDisplayText("@P8874-DIAGPH");
}

// The greatest float has 39 digits before the point, so with a sign, the decimal and the
// terminating zero it takes 43 bytes and fits in the buffer.
std::string unDecimal(float v) {
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.1f", static_cast<double>(v));
    return texte;
}

// Phrase 15456 of THESAU with its two stars replaced.
std::string plage(const std::string& min, const std::string& max) {
    std::string texte = CThesauRes(15456, "THESAU").GetText();
    // Each turn replaces the first star still present, so the minimum has to come before the
    // maximum. An empty part just removes its star, which gives the text of a range with one end
    // missing.
    for (const std::string* part : {&min, &max}) {
        const auto etoile = texte.find('*');
        if (etoile != std::string::npos)
            texte.replace(etoile, 1, *part);
    }
    return texte;
}

// ---------------------------------------------------------------------------------------------
// StockageVAParQuantite

TEST(StockageVAParQuantite, StartsEmptyAndKeepsTheRange) {
    StockageVAParQuantite s(1, 1);
    float mn = 0, mx = 0;
    s.getMinMax(mn, mx);
    // The bounds start inverted, so a first reading replaces both of them, as the single -4.0
    // below shows.
    EXPECT_EQ(mn, kMax);
    EXPECT_EQ(mx, -kMax);
    // Bytes run from 0 to 255, so -1 cannot be mistaken for a counted value.
    EXPECT_EQ(s.valeurLaPlusFrequente(), -1);
    for (float v : {12.8f, 12.0f, 13.5f})
        s.ajouterValeur(v);
    s.getMinMax(mn, mx);
    EXPECT_EQ(mn, 12.0f);
    EXPECT_EQ(mx, 13.5f);
    // A single reading is both ends.
    StockageVAParQuantite un;
    un.ajouterValeur(-4.0f);
    un.getMinMax(mn, mx);
    EXPECT_EQ(mn, -4.0f);
    EXPECT_EQ(mx, -4.0f);
    // An accumulator built without arguments carries type 255 and format 0.
    EXPECT_EQ(un.typeVA(), 255);
    EXPECT_EQ(un.format(), 0);
}

TEST(StockageVAParQuantite, KnowsWhetherAReadingWasSeen) {
    StockageVAParQuantite s(1, 1);
    EXPECT_FALSE(s.valeurVue());
    // A NaN does not count as a reading. It compares false with everything, so it could not take
    // part in a range either.
    s.ajouterValeur(std::nanf(""));
    EXPECT_FALSE(s.valeurVue());
    // A reading equal to the starting minimum is a reading all the same.
    s.ajouterValeur(kMax);
    EXPECT_TRUE(s.valeurVue());
    float mn = 0, mx = 0;
    // The minimum has the same value as before any reading, so the bounds alone would not tell the
    // two situations apart for that end. That is what the separate flag is for.
    s.getMinMax(mn, mx);
    EXPECT_EQ(mn, kMax);
    EXPECT_EQ(mx, kMax);
    // The flag must follow a copy, or a copied accumulator would look as if it had read nothing.
    StockageVAParQuantite copie(s);
    EXPECT_TRUE(copie.valeurVue());
    EXPECT_NE(copie, StockageVAParQuantite(1, 1));
}

// The bytes are counted in the order given; the expected value is a byte, or -1 when the list is
// empty.
struct CasFrequence {
    std::vector<unsigned char> octets;
    int attendu;
};

class ValeurLaPlusFrequente : public testing::TestWithParam<CasFrequence> {};

// The count decides first and the value of the byte only settles a tie: {5, 5, 3} gives 5 although
// 3 is lower, while {3, 5, 5, 3} has two of each and gives 3. With {9, 0} the tie goes to 0, so
// zero is a value like the others.
TEST_P(ValeurLaPlusFrequente, TiesGoToTheLowestByte) {
    StockageVAParQuantite s(2, 2);
    for (unsigned char b : GetParam().octets)
        s.ajouterOccurrence(b);
    EXPECT_EQ(s.valeurLaPlusFrequente(), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, ValeurLaPlusFrequente,
                         testing::Values(CasFrequence{{3, 5, 5, 3}, 3}, CasFrequence{{5, 5, 3}, 5},
                                         CasFrequence{{255}, 255}, CasFrequence{{0, 200, 200}, 200},
                                         CasFrequence{{9, 0}, 0}, CasFrequence{{}, -1}));

TEST(StockageVAParQuantite, CopiesCarryTheCounts) {
    StockageVAParQuantite a(7, 2);
    a.ajouterOccurrence(4);
    StockageVAParQuantite b = a;
    EXPECT_EQ(a, b);
    // Adding to the copy must leave the source as it was: b now counts two fours and a still one.
    b.ajouterOccurrence(4);
    EXPECT_NE(a, b);
    // Assignment replaces the counts and does not add to them: a had one four and b two, and the
    // result is 2, not 3.
    a = b;
    EXPECT_EQ(a.frequence(4), 2);
    EXPECT_EQ(a, b);
}

// ---------------------------------------------------------------------------------------------
// libelleMinMax

TEST(LibelleMinMax, EmptyWhenNothingWasSeen) {
    // The untouched starting pair means that nothing was seen, and gives an empty text instead of
    // two enormous numbers.
    EXPECT_EQ(Etat::libelleMinMax(kMax, -kMax), "");
    EXPECT_EQ(Etat::libelleMinMax(12.0f, 13.5f), plage("12.0", "13.5"));
    // An end still at its starting value leaves its place in the phrase empty. The other end is
    // rounded to one decimal, 12.04 to "12.0".
    EXPECT_EQ(Etat::libelleMinMax(12.04f, -kMax), plage("12.0", ""));
    EXPECT_EQ(Etat::libelleMinMax(1000.0f, 1000.0f), plage("1000.0", "1000.0"));
}

// ---------------------------------------------------------------------------------------------
// verifierIntegrite

struct CasIntegrite {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* nom;
    bool attendu;
    // Builds the occurrences into evts.
    void (*construire)(Evenements& evts);
};

// A null pointer leaves that context unset on the occurrence. A pointer to an empty list is
// different: it sets a context that holds no variable, which the mileage tests rely on.
void ajouterContextes(Evenement& e, const std::vector<VaJDD>* app, const std::vector<VaJDD>* disp) {
    if (app != nullptr) {
        const ValeursContexte c = contexteVA(*app);
        e.apparition(&c);
    }
    if (disp != nullptr) {
        const ValeursContexte c = contexteVA(*disp);
        e.disparition(&c);
    }
}

// The four lists differ in one respect at a time: the second has the same types with other values,
// the third the same length with another second type, and the last is one variable shorter.
const std::vector<VaJDD> kTypes1_7 = {vaReel(1, 12.0f), va(7, {3})};
const std::vector<VaJDD> kTypes1_7Autres = {vaReel(1, 14.0f), va(7, {0})};
const std::vector<VaJDD> kTypes1_2 = {vaReel(1, 12.0f), va(2, {3})};
const std::vector<VaJDD> kTypes1 = {vaReel(1, 12.0f)};

class VerifierIntegrite : public testing::TestWithParam<CasIntegrite> {};

TEST_P(VerifierIntegrite, AllContextsHoldTheSameTypes) {
    Evenements evts;
    GetParam().construire(evts);
    EXPECT_EQ(Etat::verifierIntegrite(evts.tableau), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, VerifierIntegrite,
    testing::Values(CasIntegrite{"uneSeuleSansContexte", true, [](Evenements& e) { e.ajouter(); }},
                    CasIntegrite{"premiereAbsente", false,
                                 [](Evenements& e) {
                                     // The types to compare with come from the first occurrence. A
                                     // null entry there provides none, so the list is refused
                                     // although the second occurrence is complete.
                                     e.ajouterNul();
                                     ajouterContextes(e.ajouter(), &kTypes1_7, nullptr);
                                 }},
                    CasIntegrite{"premiereSansContexte", false,
                                 [](Evenements& e) {
                                     // An occurrence without contexts is accepted when it stands
                                     // alone, as in the first case, but not when a later one has
                                     // variables to compare.
                                     e.ajouter();
                                     ajouterContextes(e.ajouter(), &kTypes1_7, nullptr);
                                 }},
                    CasIntegrite{"memesTypesAutresValeurs", true,
                                 [](Evenements& e) {
                                     // Only the types are compared: 12.0 against 14.0 and byte 3
                                     // against byte 0 make no difference. A disappearance missing
                                     // from the second occurrence is accepted too.
                                     ajouterContextes(e.ajouter(), &kTypes1_7, &kTypes1_7);
                                     ajouterContextes(e.ajouter(), &kTypes1_7Autres, nullptr);
                                 }},
                    CasIntegrite{"referenceEnDisparition", true,
                                 [](Evenements& e) {
                                     // When the first occurrence has no appearance, its
                                     // disappearance provides the types, and both contexts of the
                                     // next occurrence are held to them.
                                     ajouterContextes(e.ajouter(), nullptr, &kTypes1_7);
                                     ajouterContextes(e.ajouter(), &kTypes1_7Autres, &kTypes1_7);
                                 }},
                    CasIntegrite{"longueurDifferente", false,
                                 [](Evenements& e) {
                                     // The shorter list agrees on its first type, so comparing
                                     // just the common part would wrongly accept it.
                                     ajouterContextes(e.ajouter(), &kTypes1_7, &kTypes1_7);
                                     ajouterContextes(e.ajouter(), &kTypes1, &kTypes1_7);
                                 }},
                    CasIntegrite{"typeDifferentEnApparitionMemeDisparition", false,
                                 [](Evenements& e) {
                                     // Lengths are equal here and the second type is 2 instead of
                                     // 7. A disappearance that does match cannot make up for it.
                                     ajouterContextes(e.ajouter(), &kTypes1_7, &kTypes1_7);
                                     ajouterContextes(e.ajouter(), &kTypes1_2, &kTypes1_7);
                                 }},
                    CasIntegrite{"disparitionDifferente", false,
                                 [](Evenements& e) {
                                     // The first occurrence has no disappearance of its own, yet
                                     // the second one's is still checked, against the types taken
                                     // from the first appearance.
                                     ajouterContextes(e.ajouter(), &kTypes1_7, nullptr);
                                     ajouterContextes(e.ajouter(), &kTypes1_7, &kTypes1_2);
                                 }}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------------------------------------
// contexteMinMax

class ContexteMinMax : public testing::Test {
protected:
    Evenements evts;
    AffichageContexte contexte;

    // Occurrences made here share the fault, unit and labels, and differ in mileage and variables.
    // The mileage 0xFFFFFFFF stands for "not read". The reference returned lets a test change the
    // occurrence before the summary is built.
    Evenement& occurrence(unsigned long km, const std::vector<VaJDD>* app,
                          const std::vector<VaJDD>* disp,
                          Evenement::TypeCalculateur type = Evenement::CALCULATEUR_CODE_HEXA) {
        Evenement& e = evts.ajouter(0, 0, 0);
        e.codeFullCan(0x8123, 0x52, type);
        e.libelleUCE("@TBSI");
        e.libelleDefaut("@P3126-DIAGPH");
        e.kmDefaut(km);
        ajouterContextes(e, app, disp);
        return e;
    }
};

TEST_F(ContexteMinMax, FixedValuesRangesAndMostFrequentValues) {
    // Reading down the columns gives the expected summary. Type 1 has 12.8, 12.0, 13.5 and 12.1,
    // so its range is 12.0 to 13.5. Type 2 has 3, 5, 5, 3 and type 7 has 4, 4, 2, 2: both are
    // ties, won by 3 and by 2.
    const std::vector<VaJDD> a1 = {vaReel(1, 12.8f), va(2, {3}), va(7, {4})};
    const std::vector<VaJDD> a2 = {vaReel(1, 12.0f), va(2, {5}), va(7, {4})};
    const std::vector<VaJDD> a3 = {vaReel(1, 13.5f), va(2, {5}), va(7, {2})};
    const std::vector<VaJDD> a4 = {vaReel(1, 12.1f), va(2, {3}), va(7, {2})};
    occurrence(2000, &a1, nullptr);
    occurrence(0xFFFFFFFFul, &a2, nullptr);
    occurrence(1500, &a3, nullptr);
    occurrence(3000, &a4, nullptr);

    DebugCapture cap;
    ASSERT_TRUE(Etat::contexteMinMax(evts.tableau, &contexte));
    EXPECT_EQ(cap->texts("src\\eCtxtSig"),
              std::vector<std::string>{"    Intégrité des données respectée"});

    EXPECT_EQ(contexte.libellesContexte(),
              (StringVector{diagph(23453), diagph(21116), diagph(12057), diagph(32208)}));
    // The second occurrence has no mileage, so 2000, 1500 and 3000 make the range 1500 to 3000.
    // That occurrence still counts in the total, which is 4. The sentence is put together with the
    // expander so that its spacing matches what the screen shows.
    CSentenceExpander km;
    km.concatFreeText(plage("1500", "3000").c_str());
    km.concatCode(2957, "DIAGPH");
    const Evenement& premier = *evts.proprietaires[0];
    EXPECT_EQ(contexte.valeurFixe(),
              (StringVector{GetDisplayText("@TBSI"),
                            " (" + premier.codeDefaut() + ") : " + GetDisplayText("@P3126-DIAGPH"),
                            km.getText(), "4"}));
    EXPECT_EQ(contexte.modeAffichageFullCan(), AffichageContexte::MODE_FULLCAN_MINMAX_AVEC_VA);

    // Three variables give five lines: one for the range of type 1, three for the coded byte of
    // type 2 and one for type 7. Labels and values are matched by position, so the lists must have
    // the same length and order.
    EXPECT_EQ(
        contexte.libellesContexte2(),
        (StringVector{diagph(3126), diagph(19415), diagph(19416), diagph(19417), diagph(19418)}));
    // Bytes 3, 5, 5, 3: the tie goes to 3 (bit 0 and bit 1 set).
    EXPECT_EQ(contexte.apparition(),
              (StringVector{plage("12.0", "13.5") + diagph(37382), diagph(20530), diagph(25773),
                            diagph(21568), GetDisplayText("@T2")}));
    // No disappearance: nothing was read, for the range and the coded values alike, and there is
    // no load-shedding level.
    EXPECT_EQ(contexte.disparition(), StringVector(5, indisponible()));
    EXPECT_EQ(contexte.valeurDelestage(), -1);
}

TEST_F(ContexteMinMax, TheLoadSheddingLevelIsTheDisappearancePass) {
    const std::vector<VaJDD> app = {va(7, {4})};
    const std::vector<VaJDD> disp = {va(7, {6})};
    occurrence(10, &app, &disp);
    ASSERT_TRUE(Etat::contexteMinMax(evts.tableau, &contexte));
    // Type 7 is read in both passes, 4 at the appearance and 6 at the disappearance, and the level
    // kept is the second one.
    EXPECT_EQ(contexte.valeurDelestage(), 6);
    EXPECT_EQ(contexte.apparition(), StringVector{GetDisplayText("@T4")});
    EXPECT_EQ(contexte.disparition(), StringVector{GetDisplayText("@T6")});
}

TEST_F(ContexteMinMax, OneOccurrenceWithoutMileageOrVariables) {
    // A single occurrence without contexts passes the integrity check, so the summary is built
    // with its four fixed values and no variable lines.
    occurrence(0xFFFFFFFFul, nullptr, nullptr);
    ASSERT_TRUE(Etat::contexteMinMax(evts.tableau, &contexte));
    ASSERT_EQ(contexte.valeurFixe().size(), 4u);
    EXPECT_EQ(contexte.valeurFixe()[2], indisponible());
    EXPECT_EQ(contexte.valeurFixe()[3], "1");
    EXPECT_TRUE(contexte.libellesContexte2().empty());
    EXPECT_TRUE(contexte.apparition().empty());
}

TEST_F(ContexteMinMax, AnEmptyUnitLabelShowsTheUnitCode) {
    const std::vector<VaJDD> app = {vaReel(3, 20.0f)};
    // The label is emptied after the helper has set it, so the unit code is the one thing left to
    // show in the first fixed value.
    occurrence(10, &app, nullptr).libelleUCE("");
    ASSERT_TRUE(Etat::contexteMinMax(evts.tableau, &contexte));
    EXPECT_EQ(contexte.valeurFixe()[0], evts.proprietaires[0]->codeUCE());
}

TEST_F(ContexteMinMax, LetterCodeUnitsGiveOnlyTheFixedValues) {
    // These variables would give lines and a level of 4 for a unit with hexadecimal codes. The
    // empty lists and the -1 below therefore come from the type of the unit, not from a lack of
    // data.
    const std::vector<VaJDD> app = {vaReel(1, 12.0f), va(7, {4})};
    occurrence(10, &app, &app, Evenement::CALCULATEUR_CODE_LETTRE);
    ASSERT_TRUE(Etat::contexteMinMax(evts.tableau, &contexte));
    EXPECT_EQ(contexte.modeAffichageFullCan(), AffichageContexte::MODE_FULLCAN_MINMAX_SANS_VA);
    EXPECT_EQ(contexte.valeurFixe().size(), 4u);
    EXPECT_TRUE(contexte.libellesContexte2().empty());
    EXPECT_TRUE(contexte.apparition().empty());
    EXPECT_TRUE(contexte.disparition().empty());
    EXPECT_EQ(contexte.valeurDelestage(), -1);
}

// Readings of one numeric variable over the occurrences, and the range the summary shows.
struct CasMarqueur {
    const char* nom;
    std::vector<VaJDD> lectures;
    std::string attendu;
};

class MarqueursHorsDesPlages : public testing::TestWithParam<CasMarqueur> {};

TEST_P(MarqueursHorsDesPlages, OnlyRealReadingsMakeTheRange) {
    Evenements evts;
    std::vector<std::vector<VaJDD>> contextes;
    // Each reading gets a context of its own, hence an occurrence of its own, so the range is
    // built across occurrences and not inside one.
    for (const VaJDD& v : GetParam().lectures)
        contextes.push_back({v});
    for (const auto& c : contextes) {
        Evenement& e = evts.ajouter(0, 0, 0);
        e.codeFullCan(0x8123, 0x52, Evenement::CALCULATEUR_CODE_HEXA);
        e.kmDefaut(10);
        ajouterContextes(e, &c, nullptr);
    }
    AffichageContexte contexte;
    ASSERT_TRUE(Etat::contexteMinMax(evts.tableau, &contexte));
    // One variable gives exactly one line, the range followed by its unit when the type has one.
    EXPECT_EQ(contexte.apparition(), StringVector{GetParam().attendu});
}

// Low byte first: 256 becomes {0, 1} and 255 becomes {255, 0}.
std::vector<unsigned char> mot16(unsigned v) {
    return {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
}

// Whether a value is a marker depends on the type. For a float it is 4294967296, which is what
// 0xFFFFFFFF becomes once rounded to a float; the greatest float and its negative are real
// readings. Type 6 leaves out byte 255, while type 9 keeps it and shows 3.0 to 255.0. The word of
// type 8 leaves out 255 but keeps 65535. Two bytes given to type 3 have the wrong size and are not
// read. When no reading is left, the line says so instead of showing a range.
INSTANTIATE_TEST_SUITE_P(
    ContexteMinMax, MarqueursHorsDesPlages,
    testing::Values(
        CasMarqueur{"floatNonReleve",
                    {vaReel(1, 12.0f), vaReel(1, 4294967296.0f)},
                    plage("12.0", "12.0") + diagph(37382)},
        CasMarqueur{"nan",
                    {vaReel(1, std::nanf("")), vaReel(1, 13.5f)},
                    plage("13.5", "13.5") + diagph(37382)},
        CasMarqueur{"rienQueDesMarqueurs",
                    {vaReel(1, 4294967296.0f), vaReel(1, std::nanf(""))},
                    indisponible()},
        CasMarqueur{"plusGrandReel",
                    {vaReel(1, 12.0f), vaReel(1, kMax)},
                    plage("12.0", unDecimal(kMax)) + diagph(37382)},
        CasMarqueur{"plusGrandReelSeul",
                    {vaReel(1, kMax)},
                    plage(unDecimal(kMax), unDecimal(kMax)) + diagph(37382)},
        CasMarqueur{"moinsLePlusGrandReelSeul",
                    {vaReel(1, -kMax)},
                    plage(unDecimal(-kMax), unDecimal(-kMax)) + diagph(37382)},
        CasMarqueur{
            "octetNonReleve", {va(6, {255}), va(6, {40})}, plage("40.0", "40.0") + diagph(1520)},
        CasMarqueur{"motNonReleve",
                    {va(8, mot16(255)), va(8, mot16(256))},
                    plage("256.0", "256.0") + diagph(26668)},
        CasMarqueur{
            "motMaximalLu", {va(8, mot16(65535))}, plage("65535.0", "65535.0") + diagph(26668)},
        CasMarqueur{"octetSansControle", {va(9, {255}), va(9, {3})}, plage("3.0", "255.0")},
        CasMarqueur{"tailleFausse", {va(3, {1, 2})}, indisponible()}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasKm {
    const char* nom;
    std::vector<unsigned long> km;
    std::string attendu; // empty: not available
};

class PlageDesKilometrages : public testing::TestWithParam<CasKm> {};

TEST_P(PlageDesKilometrages, IsExactAndLeavesTheMarkerOut) {
    Evenements evts;
    for (unsigned long km : GetParam().km) {
        Evenement& e = evts.ajouter(0, 0, 0);
        e.codeFullCan(0x8123, 0x52, Evenement::CALCULATEUR_CODE_HEXA);
        // The mileage is the value under test here; codes and contexts are the same for every
        // occurrence, so the integrity check passes.
        e.kmDefaut(km);
        // Occurrences without any context would be refused by the integrity check.
        const std::vector<VaJDD> aucune;
        ajouterContextes(e, &aucune, nullptr);
    }
    AffichageContexte contexte;
    ASSERT_TRUE(Etat::contexteMinMax(evts.tableau, &contexte));
    ASSERT_EQ(contexte.valeurFixe().size(), 4u);
    // An empty expected text in the case means that no mileage was usable; otherwise the unit
    // phrase is added just as in the summary.
    std::string attendu = indisponible();
    if (!GetParam().attendu.empty()) {
        CSentenceExpander km;
        km.concatFreeText(GetParam().attendu.c_str());
        km.concatCode(2957, "DIAGPH");
        attendu = km.getText();
    }
    EXPECT_EQ(contexte.valeurFixe()[2], attendu);
}

// 16777217 is the first whole number a float cannot hold: it would come out as 16777216, so the
// range must not pass through a float. The marker is left out wherever it stands, and 120 alone is
// both ends. Zero is a real mileage, and so is 4294967294, one below the marker.
INSTANTIATE_TEST_SUITE_P(
    ContexteMinMax, PlageDesKilometrages,
    testing::Values(
        CasKm{"auDelaDUnReel", {16777217ul, 16777218ul}, plage("16777217", "16777218")},
        CasKm{"marqueurHorsPlage", {0xFFFFFFFFul, 120ul, 0xFFFFFFFFul}, plage("120", "120")},
        CasKm{"plusGrandKilometrage", {0ul, 0xFFFFFFFEul}, plage("0", "4294967294")},
        CasKm{"aucun", {0xFFFFFFFFul, 0xFFFFFFFFul}, ""}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ContexteMinMax, InconsistentOccurrencesAreRefused) {
    // Both contexts have one variable, so the difference in type is the sole reason for the
    // refusal.
    const std::vector<VaJDD> a1 = {vaReel(1, 12.0f)};
    const std::vector<VaJDD> a2 = {va(2, {1})};
    occurrence(10, &a1, nullptr);
    occurrence(20, &a2, nullptr);
    DebugCapture cap;
    EXPECT_FALSE(Etat::contexteMinMax(evts.tableau, &contexte));
    EXPECT_EQ(cap->texts(""), std::vector<std::string>{"EtatRechercherSignificativite::"
                                                       "contexteMinMax, les données ne sont pas "
                                                       "correctes"});
    // The check comes before anything is written, so a refused list leaves the caller's context
    // empty.
    EXPECT_TRUE(contexte.valeurFixe().empty());
    // An empty list is refused too, as it has no first occurrence to take the fixed values from.
    EXPECT_FALSE(Etat::contexteMinMax(TableauEvenements(), &contexte));
}

TEST(GetLibellesValeursMinMaxFreq, ATypeWithoutValueBytesIsLeftOut) {
    Etat::TableauStockage stockage{StockageVAParQuantite(0, 1), StockageVAParQuantite(9, 1),
                                   StockageVAParQuantite(12, 2)};
    // Of the three accumulators, just the one of type 9 gets a reading, and it alone appears in
    // the two lists. The type that takes no bytes is reported and skipped without stopping the
    // ones after it.
    stockage[1].ajouterValeur(200.0f);
    StringVector libelles;
    StringVector valeurs;
    DebugCapture cap;
    Etat::getLibellesValeursMinMaxFreq(stockage, libelles, valeurs, nullptr);
    EXPECT_EQ(
        cap->texts("src\\eCtxtSig"),
        std::vector<std::string>{"EtatRechercherSignificativite::"
                                 "getLibellesValeursMinMaxFreq : pb allocation. nbOctet = 0"});
    // Type 9 has no unit; type 12 has no lines.
    EXPECT_EQ(libelles, StringVector{diagph(38292)});
    EXPECT_EQ(valeurs, StringVector{plage("200.0", "200.0")});
}

// ---------------------------------------------------------------------------------------------
// The state in FullCAN mode

TEST(EtatSignificativiteFullCan, GathersTheOccurrencesByFaultAndUnitCode) {
    DonneesAutomateJdd donnees{"defauts", "z1", "z2", "z3", "z4", true, "V", "A"};
    Evenements evts;
    const std::vector<VaJDD> app = {vaReel(1, 12.0f)};
    // The three occurrences share the fault code and the middle one comes from another unit, so
    // choosing by fault alone would count 3 and not 2.
    for (unsigned char uce : {0x52, 0x53, 0x52}) {
        Evenement& e = evts.ajouter(0, 0, 0);
        e.codeFullCan(0x8123, uce, Evenement::CALCULATEUR_CODE_HEXA);
        e.libelleDefaut("@TDefaut");
        const ValeursContexte c = contexteVA(app);
        e.apparition(&c);
    }
    evts.filtrer(*donnees.journalDftCom());
    donnees.mode(DonneesAutomateJdd::MODE_QTT_FULL_CAN);
    // The state gets its selection from the shared data, so the journal, the mode and both codes
    // must be set before it is activated. The codes are taken from the first occurrence, in the
    // text form the program itself produces.
    donnees.codeDefaut(evts.proprietaires[0]->codeDefaut());
    donnees.codeUCE(evts.proprietaires[0]->codeUCE());

    DebugCapture cap;
    Etat etat;
    EXPECT_EQ(etat.activer(donnees, EtatAutomateJdd::AFFICHAGE_QTT_FULL_CAN),
              EtatAutomateJdd::AFFICHAGE_CONTEXTE);
    // The message is written once for each occurrence kept, here the first and the third, so its
    // count is the number of matches.
    EXPECT_EQ(cap->count("EtatRechercherSignificativite::activer : 1 défaut correspondant"), 2u);
    const AffichageContexte* contexte = donnees.contexte();
    ASSERT_NE(contexte, nullptr);
    EXPECT_EQ(contexte->titre(), diagph(15460));
    const std::string libelle = " (" + evts.proprietaires[0]->codeDefaut() + ") : Defaut";
    EXPECT_EQ(contexte->libelleDefaut(), libelle);
    // The last fixed value is the number of occurrences, and agrees with the two messages counted
    // above.
    EXPECT_EQ(contexte->valeurFixe().at(3), "2");
}

} // namespace
