#include "DossierPhrasesTemporaire.h"

#include <phrasebook/CSentenceExpander.h>
#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <utilkit/ReglagesHote.h>

#include <gtest/gtest.h>

namespace {

class PhrasesDeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dossier.langue("fr", "# commentaire\n"
                               "3126\tTension batterie\n"
                               "482\tDéfaut absent\n"
                               "1523\tV\n"
                               "2957\tkm\n"
                               "21116\tDéfaut\n"
                               "8874\tNon disponible\n");
        m_dossier.langue("en", "3126\tBattery voltage\n482\tFault not listed\n1523\tV\n",
                         "2617\tUndefined\n15456\tfrom * to * \n", "20400\tContext\n");
        std::string erreur;
        ASSERT_TRUE(chargerDictionnaires(m_dossier.chemin(), "fr", erreur)) << erreur;
    }

    DossierPhrasesTemporaire m_dossier;
};

// The unit order decides on which side of a value its unit goes: with 12.5 and V, order 1 gives "V
// 12.5", while 0 and 2 give "12.5 V".
struct CasRendu {
    const char* code;
    int ordreUnites;
    const char* attendu;
};

// Takes WithParamInterface rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the one from PhrasesDeTest.
class RenduCodeAffichage : public PhrasesDeTest, public ::testing::WithParamInterface<CasRendu> {};

TEST_P(RenduCodeAffichage, RendLeTexteAttendu) {
    const CasRendu& cas = GetParam();
    PHRASEBOOK_GlobalExternalData::gObj().ordreUnites = cas.ordreUnites;
    EXPECT_EQ(rendreCodeAffichage(cas.code), cas.attendu) << "code: " << cas.code;
}

// In these literals "\\" is one backslash. A value follows @* or @\* and is joined to the phrase
// before it: "@P3126-DIAGPH@T : @P1523-DIAGPH@\*12.5" gives "Tension batterie", the free text " :
// ", then "12.5 V". An unknown phrase gives a marker with the dictionary name in capitals, and the
// value still joins it, as in "3 [DIAGPH 9999]". An incomplete code such as "@P12-" comes out
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Formes, RenduCodeAffichage,
    ::testing::Values(
        CasRendu{"", 0, ""}, CasRendu{"texte sans code", 0, "texte sans code"},
        CasRendu{"@P3126-DIAGPH", 0, "Tension batterie"},
        CasRendu{"@P3126-diagph", 0, "Tension batterie"},
        CasRendu{"@P3126-Diagph", 0, "Tension batterie"},
        CasRendu{"@P2617-thesau@\\n@P482-diagph", 0, "Non défini - Défaut absent"},
        CasRendu{"@P2617-thesau@\\t@P482-diagph", 0, "Non défini - Défaut absent"},
        CasRendu{"@TP", 0, "P"}, CasRendu{"@T", 0, ""}, CasRendu{"@T255", 0, "255"},
        CasRendu{"@T12 km : ok", 0, "12 km : ok"}, CasRendu{"@P1523-DIAGPH@\\*12.5", 0, "12.5 V"},
        CasRendu{"@P1523-DIAGPH@\\*12.5", 1, "V 12.5"},
        CasRendu{"@P1523-DIAGPH@\\*12.5", 2, "12.5 V"},
        CasRendu{"@P1523-DIAGPH@\\*65535", 0, "65535 V"}, CasRendu{"@\\*7", 0, "7"},
        CasRendu{"@P1523-DIAGPH@*12.5", 0, "12.5 V"}, CasRendu{"@P1523-DIAGPH@*14.1", 1, "V 14.1"},
        CasRendu{"@*7", 0, "7"},
        CasRendu{"@P3126-DIAGPH@T : @P1523-DIAGPH@\\*12.5", 0, "Tension batterie : 12.5 V"},
        CasRendu{"@P21116-DIAGPH (12AB) : @P2617-THESAU", 0, "Défaut (12AB) : Non défini"},
        CasRendu{"@P20400-SYNTX", 0, "Contexte"}, CasRendu{"@P9999-DIAGPH", 0, "[DIAGPH 9999]"},
        CasRendu{"@P9999-DIAGPH@\\*3", 0, "3 [DIAGPH 9999]"},
        CasRendu{"@P1-inconnu", 0, "[INCONNU 1]"}, CasRendu{"a@b.fr", 0, "a@b.fr"},
        CasRendu{"@P-DIAGPH", 0, "@P-DIAGPH"}, CasRendu{"@P12", 0, "@P12"},
        CasRendu{"@P12-", 0, "@P12-"}, CasRendu{"@\\x", 0, "@\\x"}, CasRendu{"@", 0, "@"},
        CasRendu{"@T@P3126-DIAGPH", 0, "Tension batterie"}));

TEST_F(PhrasesDeTest, PhraseAbsenteDonneUnMarqueurQuiLaNomme) {
    EXPECT_EQ(CThesauRes(4242, "DIAGPH").GetText(), "[DIAGPH 4242]");
    EXPECT_EQ(CThesauRes(4242, "thesau").GetText(), "[THESAU 4242]");
    EXPECT_STREQ(GetDicoMapPhrase(4242, "DIAGPH"), "[DIAGPH 4242]");
    // A null dictionary name is accepted and shows as an empty name in the marker.
    EXPECT_STREQ(GetDicoMapPhrase(1, nullptr), "[ 1]");
    // A phrase that exists in another dictionary only is still missing here.
    EXPECT_EQ(CThesauRes(2617, "DIAGPH").GetText(), "[DIAGPH 2617]");
    // chercherPhrase reports absence with a null pointer, so a caller can tell a missing phrase
    // from a text that looks like a marker.
    EXPECT_EQ(chercherPhrase(4242, "DIAGPH"), nullptr);
}

TEST_F(PhrasesDeTest, CThesauResEtGetDicoMapPhrase) {
    EXPECT_EQ(CThesauRes(3126, "DIAGPH").GetText(), "Tension batterie");
    EXPECT_EQ(CThesauRes(2617, "thesau").GetText(), "Non défini");
    EXPECT_EQ(CThesauRes(std::string("+")).GetText(), "+");
    EXPECT_EQ(CThesauRes().GetText(), "");
    const char* p = GetDicoMapPhrase(3126, "DIAGPH");
    EXPECT_STREQ(p, "Tension batterie");
    // Compares addresses, not texts: both spellings of the dictionary name must lead to the same
    // stored string.
    EXPECT_EQ(GetDicoMapPhrase(3126, "diagph"), p);
}

TEST_F(PhrasesDeTest, UnePhraseSuitLaLangueChargee) {
    // Built while French is loaded and read after English has replaced it, so the text must be
    // looked up in GetText and not kept by the constructor.
    CThesauRes titre(3126, "DIAGPH");
    std::string erreur;
    ASSERT_TRUE(chargerDictionnaires(m_dossier.chemin(), "en", erreur)) << erreur;
    EXPECT_EQ(titre.GetText(), "Battery voltage");
    EXPECT_EQ(langueDictionnaires(), "en");
}

TEST_F(PhrasesDeTest, ChargementParesseuxDepuisLesReglages) {
    ReglagesHote& r = ReglagesHote::instance();
    r.dossierPhrases = m_dossier.chemin();
    r.langue = "en";
    oublierDictionnaires();
    EXPECT_EQ(CThesauRes(3126, "DIAGPH").GetText(), "Battery voltage");
}

TEST_F(PhrasesDeTest, ExpanseurConstruitLeTexteDansLOrdreDesAppels) {
    CSentenceExpander e;
    e.clearText();
    e.concatCode(21116, "DIAGPH");
    e.concatFreeText(" (");
    e.concatFreeText("1A2B");
    e.concatFreeText(") : ");
    // The << operator renders display codes, while concatFreeText adds its text as it is.
    e << "@P2617-thesau@\\t@P482-diagph";
    EXPECT_EQ(e.getText(), "Défaut (1A2B) : Non défini - Défaut absent");
    std::string sortie;
    // Reading the text out leaves it in the expander, as the comparison below shows.
    e >> sortie;
    EXPECT_EQ(sortie, e.getText());

    e.clearText();
    EXPECT_EQ(e.getText(), "");
    // Null adds nothing, so the marker stands alone in the result.
    e.concatFreeText(nullptr);
    e.concatCode(77, "DIAGPH");
    EXPECT_EQ(e.getText(), "[DIAGPH 77]");
}

TEST_F(PhrasesDeTest, ExpanseurRemplaceLesEtoilesDansLOrdre) {
    CSentenceExpander e;
    e.clearText();
    e.concatCode(15456, "THESAU");
    // Each call fills the leftmost star still open: "de * à * " becomes "de 12.0 à * ", then "de
    // 12.0 à 13.5 ".
    e.replaceStar("12.0");
    e.replaceStar("13.5");
    EXPECT_EQ(e.getText(), "de 12.0 à 13.5 ");
    e.replaceStar("x"); // no star left
    EXPECT_EQ(e.getText(), "de 12.0 à 13.5 ");

    // A star brought in by a replacement is not the next place.
    e.clearText();
    e.concatCode(15456, "THESAU");
    e.replaceStar("*");
    e.replaceStar("9");
    EXPECT_EQ(e.getText(), "de * à 9 ");

    e.clearText();
    e.concatCode(15456, "THESAU");
    // Null and empty text each use up a star and leave nothing in its place, hence the double
    // spaces in the result.
    e.replaceStar(nullptr);
    e.replaceStar("");
    EXPECT_EQ(e.getText(), "de  à  ");
}

} // namespace
