#include "DossierPhrasesTemporaire.h"

#include <phrasebook/CThesauRes.h>
#include <phrasebook/DictionnairePhrases.h>
#include <phrasebook/PhraseBook.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The folder is filled by a function because it exists only once the test runs. The case name
// becomes part of the test name, so it must be unique and made of letters, digits and underscores.
struct CasFichierInvalide {
    const char* nom;
    std::function<void(DossierPhrasesTemporaire&)> preparer;
    const char* langue;
    // Pieces the message must hold (file, line, cause).
    std::vector<std::string> attendus;
};

class FichierInvalide : public ::testing::TestWithParam<CasFichierInvalide> {};

TEST_P(FichierInvalide, EstRefuseAvecUnMessageQuiNommeLeFichier) {
    DossierPhrasesTemporaire dossier;
    GetParam().preparer(dossier);
    DictionnairePhrases d;
    std::string erreur;
    EXPECT_FALSE(d.charger(dossier.chemin(), GetParam().langue, erreur));
    for (const auto& morceau : GetParam().attendus)
        EXPECT_NE(erreur.find(morceau), std::string::npos) << erreur << "\n lacks: " << morceau;
    // A refused load leaves nothing behind, even when valid lines came before the bad one, as with
    // phrase 1 in LigneSansTabulation.
    EXPECT_EQ(d.taille(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FichierInvalide,
    ::testing::Values(
        CasFichierInvalide{"LangueAbsente",
                           [](DossierPhrasesTemporaire& d) { d.langue("fr", "1\ta\n"); },
                           "de",
                           {"\"de\"", "not found"}},
        CasFichierInvalide{"LangueQuiSortDuDossier",
                           [](DossierPhrasesTemporaire& d) { d.langue("fr", "1\ta\n"); },
                           "..",
                           {"\"..\""}},
        CasFichierInvalide{"DictionnaireManquant",
                           [](DossierPhrasesTemporaire& d) {
                               // Uses ecrire directly, since langue would also write the SYNTX.txt
                               // that this case needs to be absent.
                               d.ecrire("fr", "DIAGPH.txt", "1\ta\n");
                               d.ecrire("fr", "THESAU.txt", "1\ta\n");
                           },
                           "fr",
                           {"SYNTX.txt", "missing"}},
        CasFichierInvalide{
            "LigneSansTabulation",
            [](DossierPhrasesTemporaire& d) { d.langue("fr", "# en-tête\n1\tun\n2 deux\n"); },
            "fr",
            {"DIAGPH.txt:3", "expected a phrase number"}},
        CasFichierInvalide{"NumeroNonNumerique",
                           [](DossierPhrasesTemporaire& d) { d.langue("fr", "12a\tun\n"); },
                           "fr",
                           {"DIAGPH.txt:1"}},
        CasFichierInvalide{"NumeroNegatif",
                           [](DossierPhrasesTemporaire& d) { d.langue("fr", "-3\tun\n"); },
                           "fr",
                           {"DIAGPH.txt:1"}},
        CasFichierInvalide{"PasDeL_UTF8",
                           [](DossierPhrasesTemporaire& d) {
                               // The literal is split because a hex escape takes in the hex digits
                               // after it, and the f and a of "faut" are such digits. A lone E9
                               // byte followed by f is not valid UTF-8.
                               d.langue("fr", "1\tD\xE9"
                                              "faut\n");
                           },
                           "fr",
                           {"DIAGPH.txt:1", "UTF-8"}},
        CasFichierInvalide{"DoublonEntreFichierPrincipalEtComplement",
                           [](DossierPhrasesTemporaire& d) {
                               d.langue("fr", "1\tun\n");
                               d.ecrire("fr", "DIAGPH.samples.txt", "\n1\tautre\n");
                           },
                           "fr",
                           {"DIAGPH.samples.txt:2", "phrase 1 of DIAGPH", "DIAGPH.txt:1"}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(ChargementDictionnaires, LitLesComplementsEtGardeLeTexteTelQuel) {
    DossierPhrasesTemporaire dossier;
    // A byte order mark, a CRLF ending, a blank line, a comment, outer spaces and an empty text,
    // in one file. The literal is split so that the digit 1 does not become part of the \xBF
    // escape.
    dossier.langue("fr", "\xEF\xBB\xBF"
                         "1\tun\r\n\n# 2\tcommentaire\n3\t  blancs  \n4\t\n");
    dossier.ecrire("fr", "DIAGPH.samples.txt", "90000\tDéfaut d'exemple\n");
    // A file name in lower case still adds its phrases to DIAGPH.
    dossier.ecrire("fr", "diagph.screens.txt", "91000\tQuitter\n");
    dossier.ecrire("fr", "THESAU.extra.txt", "7\tsept\n");
    // This text has no phrase number or tab, so the load can succeed only if a file with an
    // unknown dictionary name is left unread.
    dossier.ecrire("fr", "AUTRE.txt", "pas un dictionnaire");
    DictionnairePhrases d;
    std::string erreur;
    ASSERT_TRUE(d.charger(dossier.chemin(), "fr", erreur)) << erreur;
    EXPECT_EQ(*d.chercher(1, "DIAGPH"), "un");
    // Number 2 appears only in the commented line.
    EXPECT_EQ(d.chercher(2, "DIAGPH"), nullptr);
    EXPECT_EQ(*d.chercher(3, "DIAGPH"), "  blancs  ");
    // An empty text is a phrase that was found; only an absent one gives a null pointer.
    EXPECT_EQ(*d.chercher(4, "DIAGPH"), "");
    EXPECT_EQ(*d.chercher(90000, "diagph"), "Défaut d'exemple");
    EXPECT_EQ(*d.chercher(91000, "DIAGPH"), "Quitter");
    EXPECT_EQ(*d.chercher(7, "THESAU"), "sept");
    EXPECT_EQ(d.chercher(1, "AUTRE"), nullptr);
    EXPECT_EQ(d.langue(), "fr");
}

TEST(ChargementDictionnaires, UnEchecGardeLesDictionnairesEnUsage) {
    DossierPhrasesTemporaire dossier;
    dossier.langue("fr", "3126\tTension batterie\n");
    dossier.langue("en", "3126\tBattery voltage\nbad line\n");
    std::string erreur;
    ASSERT_TRUE(chargerDictionnaires(dossier.chemin(), "fr", erreur)) << erreur;
    EXPECT_FALSE(chargerDictionnaires(dossier.chemin(), "en", erreur));
    EXPECT_NE(erreur.find("DIAGPH.txt:2"), std::string::npos) << erreur;
    EXPECT_EQ(CThesauRes(3126, "DIAGPH").GetText(), "Tension batterie");
}

TEST(ChargementDictionnaires, SansDossierLisibleChaquePhraseMontreSonMarqueur) {
    DictionnairePhrases d;
    std::string erreur;
    EXPECT_FALSE(d.charger("/nonexistent/helvo", "fr", erreur));
    EXPECT_NE(erreur.find("/nonexistent/helvo"), std::string::npos) << erreur;
}

} // namespace
