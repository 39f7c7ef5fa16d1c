// The marks of the load-shedding table for a level.
#include "EtatAfficherInfoDelastage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row gives the level passed to the constructor, the level that niveau() must report, and nine
// characters in which line n stands at index n - 1.
struct CasNiveau {
    int niveau;
    int niveauAffiche;
    // The mark of lines 1 to 9.
    const char* marques;
};

class MarquesDelestage : public testing::TestWithParam<CasNiveau> {};

// The marks are computed from dialogue.niveau() and not from the raw parameter, so 12 and 255 must
// both show the marks of level 9, and -1 those of level 0.
TEST_P(MarquesDelestage, LinesMarkedForTheClampedLevel) {
    EtatAfficherInfoDelastage dialogue(GetParam().niveau, "z1", "z2", "z3", "z4");
    EXPECT_EQ(dialogue.niveau(), GetParam().niveauAffiche);
    std::string marques;
    for (int ligne = 1; ligne <= 9; ++ligne)
        marques += EtatAfficherInfoDelastage::marque(ligne, dialogue.niveau());
    EXPECT_EQ(marques, GetParam().marques);
}

INSTANTIATE_TEST_SUITE_P(Niveaux, MarquesDelestage,
                         testing::Values(CasNiveau{0, 0, "X        "}, CasNiveau{3, 3, " XXX     "},
                                         CasNiveau{4, 4, " XX X    "}, CasNiveau{6, 6, " XX XX   "},
                                         CasNiveau{7, 7, " XX X X  "}, CasNiveau{9, 9, " XX X XXX"},
                                         CasNiveau{12, 9, " XX X XXX"},
                                         CasNiveau{255, 9, " XX X XXX"},
                                         CasNiveau{-1, 0, "X        "}));

} // namespace
