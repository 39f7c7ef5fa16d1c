// The whole feature from a list: the filter choice leads to the filtering state, and the list
// comes back restricted to the range, with the host's header naming the filter.
#include "BancJdd.h"

#include <helvo/AutomateJdd.h>

#include <phrasebook/CThesauRes.h>
#include <screenbase/FenetreHote.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The second line of a screen: the host's header text.
std::string enTeteHote(const std::string& ecran) {
    const std::size_t debut = ecran.find('\n') + 1;
    return ecran.substr(debut, ecran.find('\n', debut) - debut);
}

} // namespace

TEST(BoutEnBout, MileageFilterChosenFromTheListRestrictsIt) {
    FichierJdd fichier(R"({"format": "classique", "kmTotal": 100000, "enregistrements": [
        {"numLID": "0x10", "numAbsolu": 1, "genre": "apparition", "km": 11111, "valeurs": []},
        {"numLID": "0x11", "numAbsolu": 2, "genre": "apparition", "km": 55555, "valeurs": []},
        {"numLID": "0x12", "numAbsolu": 3, "genre": "apparition", "km": 88888, "valeurs": []}]})");
    FenetreHote hote;
    ASSERT_TRUE(hote.Create());
    // Menu: the chronological list. F1 there; the mileage filter on; 40000 to 60000; F1 back to
    // the filter list, F1 to filter; F7 in the list.
    ScriptEcrans script("Enter,F1,Enter,Backspace,4,0,0,0,0,Down,Backspace,Backspace,Backspace,"
                        "Backspace,Backspace,Backspace,6,0,0,0,0,F1,F1,F7");
    AutomateJdd automate(&hote, "", "Zone 1", "Zone 2", "Zone 3", "Zone 4", false, "", "");

    EXPECT_EQ(automate.activer(), 1);

    const std::string avant = script.ecrans().at(1);
    for (const char* km : {"11111", "55555", "88888"})
        EXPECT_TRUE(contient(avant, km)) << km << "\n" << avant;
    EXPECT_EQ(enTeteHote(avant), "");

    const std::string apres = script.ecrans().back();
    EXPECT_TRUE(contient(apres, "55555")) << apres;
    EXPECT_FALSE(contient(apres, "11111")) << apres;
    EXPECT_FALSE(contient(apres, "88888")) << apres;
    EXPECT_EQ(hote.dernierFiltre(), "@P15436-DIAGPH");
    EXPECT_EQ(enTeteHote(apres), CThesauRes(15436, "DIAGPH").GetText());
}
