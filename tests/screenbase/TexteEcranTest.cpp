// Numbers and colons as each language writes them on the screens.
#include <phrasebook/PhraseBook.h>
#include <screenbase/TexteEcran.h>

#include <gtest/gtest.h>

namespace {

struct Cas {
    const char* texte;
    const char* francais;
    const char* anglais;
};

// The English column drops the space before a colon only where a closing parenthesis stands before
// it: "(0106) : BSI : feu" becomes "(0106): BSI : feu", and the second colon keeps its space. The
// French column changes decimal points and leaves colons alone.
const Cas kCas[] = {
    {"11.9 V", "11,9 V", "11.9 V"},
    {"de 54100.0 à 55010.0 km", "de 54100,0 à 55010,0 km", "de 54100.0 à 55010.0 km"},
    // Only a point between two digits is a decimal one.
    {"App. 12. .5 V1.x", "App. 12. .5 V1.x", "App. 12. .5 V1.x"},
    {"Défaut (0106) : BSI : feu", "Défaut (0106) : BSI : feu", "Défaut (0106): BSI : feu"},
    {"Occurrences (3) : Fault (0101) : BSI: 12.5 V", "Occurrences (3) : Fault (0101) : BSI: 12,5 V",
     "Occurrences (3): Fault (0101): BSI: 12.5 V"},
    {"", "", ""},
};

TEST(TexteEcran, ChaqueLangueSonSeparateurEtSesDeuxPoints) {
    for (const char* langue : {"fr", "en"}) {
        std::string erreur;
        ASSERT_TRUE(chargerDictionnaires(dossierPhrasesParDefaut(), langue, erreur)) << erreur;
        for (const Cas& c : kCas) {
            SCOPED_TRACE(std::string(langue) + ": " + c.texte);
            EXPECT_EQ(TexteEcran::valeur(c.texte),
                      std::string(langue) == "fr" ? c.francais : c.anglais);
        }
    }
    // The loaded dictionaries are shared by the whole program, so English would otherwise stay in
    // force for the tests that run after this one.
    oublierDictionnaires();
}

} // namespace
