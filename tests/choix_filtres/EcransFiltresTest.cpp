// The filter choice on the in-memory terminal: the list of filters, the mileage and context
// screens and the notification of an invalid range, driven by key scripts.
#include "BancJdd.h"
#include "ContexteEnum.h"
#include "CriteresFiltreCtx.h"
#include "EtatAutomateChoixFlt.h"
#include "EtatChoisirFiltres.h"
#include "EtatFiltreCtx.h"
#include "EtatFiltreKm.h"
#include "EtatNotifierChoixFlt.h"
#include "EtatSelectionFiltres.h"
#include "FiltreContexte.h"
#include "FiltreKm.h"

#include <debugout/DebugStream.h>
#include <phrasebook/CThesauRes.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A classic log of total mileage 125000 with one event.
const char* const kJournal125000 = R"({"format": "classique", "kmTotal": 125000,
    "enregistrements": [{"numLID": "0x10", "numAbsolu": 1, "genre": "apparition", "km": 12120,
      "valeurs": [{"type": 4, "valeur": 12.5}, {"type": 1, "valeur": 0},
                  {"type": 4, "valeur": 28.4}, {"type": 1, "valeur": 83}]}]})";

std::string phrase(long numero) {
    return CThesauRes(numero, "DIAGPH").GetText();
}

class EcransFiltres : public ::testing::Test {
protected:
    void donneesFullCan() { donnees.reset(nouvellesDonnees(true)); }

    FiltreKm& filtreKm() { return *dynamic_cast<FiltreKm*>(donnees->getFiltre(0)); }
    FiltreContexte& filtreCtx() { return *dynamic_cast<FiltreContexte*>(donnees->getFiltre(1)); }

    // State 6 of the main automaton, entered from the chronological list.
    EtatAutomateJdd::EtatAutomate choisirFiltres() {
        EtatChoisirFiltres etat;
        return etat.activer(*donnees, EtatAutomateJdd::AFFICHAGE_CHRONO);
    }

    std::unique_ptr<DonneesAutomateJdd> donnees{nouvellesDonnees()};
};

} // namespace

TEST_F(EcransFiltres, MileageFilterSwitchedOnAndItsRangeTypedAndStepped) {
    JournalCharge journal(*donnees, kJournal125000);
    ASSERT_EQ(donnees->kmTotal(), 125000u);
    // On: the mileage screen opens on the minimum, caret after its digits. Type 1000 over the
    // 0; on the maximum, step its second digit 5 down to 0 with F4; F1 twice.
    ScriptEcrans script("Enter,Backspace,1,0,0,0,Down,Left,Left,Left,Left,"
                        "F4,F4,F4,F4,F4,F1,F1");

    EXPECT_EQ(choisirFiltres(), EtatAutomateJdd::FILTRER);

    EXPECT_TRUE(filtreKm().actif());
    EXPECT_EQ(filtreKm().criteres().kmMin(), 1000u);
    EXPECT_EQ(filtreKm().criteres().kmMax(), 120000u);
    EXPECT_EQ(donnees->getIndexItemChoixFiltre(), 0);

    const std::string liste = script.ecrans().at(0);
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(liste, phrase(15436)), phrase(3872))) << liste;
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(liste, phrase(15435)), phrase(3872))) << liste;

    // The first opening proposes 0 and the total mileage.
    const std::string km = script.ecrans().at(1);
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(km, phrase(8393)), "125000")) << km;
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(km, phrase(15441)), "[0 ")) << km;
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(km, phrase(15442)), "[125000 ")) << km;

    // Back on the list, the mileage filter shows as on.
    const std::string retour = script.ecrans().back();
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(retour, phrase(15436)), phrase(3873))) << retour;
}

TEST_F(EcransFiltres, InvalidRangeNotifiedThenF9ReopensTheScreenWithTheStoredValues) {
    JournalCharge journal(*donnees, kJournal125000);
    ScriptEcrans script("Enter,Backspace,5,0,0,Down,Backspace,Backspace,Backspace,Backspace,"
                        "Backspace,Backspace,4,0,0,F1,F9,F1,F7");
    DebugCapture cap;

    // F7 in the notification leaves the filter choice, and the whole feature with it.
    EXPECT_EQ(choisirFiltres(), EtatAutomateJdd::RETOUR_GENERAL);

    EXPECT_EQ(filtreKm().criteres().kmMin(), 500u);
    EXPECT_EQ(filtreKm().criteres().kmMax(), 400u);
    EXPECT_EQ(donnees->phraseNotification(), phrase(15532));

    // The message is wrapped on the screen: look for its first words.
    const std::string debutMessage = phrase(15532).substr(0, phrase(15532).find(" :"));
    const std::string notification = script.premierEcranAvec(debutMessage);
    ASSERT_FALSE(notification.empty());
    EXPECT_TRUE(contient(notification, phrase(346))) << notification;
    // The screen reopened by F9 shows what validerKm stored.
    std::size_t apres = 0;
    for (std::size_t i = 0; i < script.ecrans().size(); ++i)
        if (contient(script.ecrans()[i], debutMessage))
            apres = apres == 0 ? i + 1 : apres;
    const std::string rouvert = script.premierEcranAvec(phrase(8393), apres);
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(rouvert, phrase(15441)), "[500 ")) << rouvert;
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(rouvert, phrase(15442)), "[400 ")) << rouvert;

    EXPECT_EQ(cap->texts("src\\aFltChoi"),
              (std::vector<std::string>{
                  "=== Automate choix filtres : activation de EtatSelectionFiltres ===",
                  "=== Automate choix filtres : activation de EtatFiltreKm ===",
                  "=== Automate choix filtres : activation de EtatNotifierChoixFlt ===",
                  "=== Automate choix filtres : activation de EtatFiltreKm ===",
                  "=== Automate choix filtres : activation de EtatNotifierChoixFlt ===",
                  "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F7"}));
}

TEST_F(EcransFiltres, ValidatingAFilterThatIsOnSwitchesItOffAndStaysOnTheList) {
    JournalCharge journal(*donnees, kJournal125000);
    filtreKm().setActif(true);
    filtreKm().criteres(2000, 3000);
    // Off, then on again: the mileage screen shows the stored range, not 0 and the total.
    ScriptEcrans script("Enter,Enter,F1,F1");

    EXPECT_EQ(choisirFiltres(), EtatAutomateJdd::FILTRER);

    EXPECT_TRUE(filtreKm().actif());
    const std::string eteint = script.ecrans().at(1);
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(eteint, phrase(15436)), phrase(3872))) << eteint;
    const std::string km = script.premierEcranAvec(phrase(8393));
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(km, phrase(15441)), "[2000 ")) << km;
    EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(km, phrase(15442)), "[3000 ")) << km;
}

TEST_F(EcransFiltres, OnAFullCanLogOnlyTheMileageFilterIsListed) {
    donneesFullCan();
    ScriptEcrans script("Down,Enter,F1,F1");
    DebugCapture cap;

    EXPECT_EQ(choisirFiltres(), EtatAutomateJdd::FILTRER);

    const std::string liste = script.ecrans().at(0);
    EXPECT_FALSE(contient(liste, phrase(15435))) << liste;
    // Down has nowhere to go: Enter switches the mileage filter on.
    EXPECT_TRUE(filtreKm().actif());
    EXPECT_TRUE(cap->contains("=== Automate choix filtres : activation de EtatFiltreKm ==="));
}

TEST_F(EcransFiltres, ContextScreenOffersTheLinesOfTheGroupsPresent) {
    donnees->journalDftCom()->setGroupesPresents('A');
    donnees->journalDftCom()->setGroupesPresents('E');
    ScriptEcrans script("Down,Enter,F1,F1");

    EXPECT_EQ(choisirFiltres(), EtatAutomateJdd::FILTRER);
    EXPECT_TRUE(filtreCtx().actif());

    const std::string ecran = script.premierEcranAvec(phrase(3126));
    ASSERT_FALSE(ecran.empty());
    std::size_t precedente = 0;
    for (long ligne : {3126L, 8437L, 5743L, 6066L, 5423L}) {
        const std::size_t position = ecran.find(phrase(ligne));
        ASSERT_NE(position, std::string::npos) << ligne << "\n" << ecran;
        EXPECT_GT(position, precedente) << ligne;
        precedente = position;
        EXPECT_TRUE(contient(ScriptEcrans::ligneAvec(ecran, phrase(ligne)), "---")) << ligne;
    }
    EXPECT_FALSE(contient(ecran, phrase(5424))) << ecran;

    // The list reopens on the line chosen last.
    const std::string liste = script.ecrans().back();
    EXPECT_EQ(ScriptEcrans::ligneAvec(liste, phrase(15435)).rfind(">", 0), 0u) << liste;
    EXPECT_EQ(donnees->getIndexItemChoixFiltre(), 1);
}

TEST_F(EcransFiltres, TwoMeasuredCriteriaGreyTheOtherLinesUntilOneIsCleared) {
    donnees->journalDftCom()->setGroupesPresents('A');
    donnees->journalDftCom()->setGroupesPresents('E');
    // Lines: battery, SEV, outside temperature, coolant temperature, speed.
    ScriptEcrans script(
        // Coolant temperature, then speed, take a criterion: outside temperature greys, so
        // going up from coolant temperature lands on the SEV line.
        "Down,Enter,"
        "Down,Down,Down,Enter,Down,Enter,Up,Up,Enter,"
        // Step coolant temperature through its three sub-contexts back to none: outside
        // temperature can be chosen again.
        "Down,Enter,Enter,Enter,Up,Enter,F1,F1");

    EXPECT_EQ(choisirFiltres(), EtatAutomateJdd::FILTRER);

    const CriteresFiltreCtx& criteres = filtreCtx().criteres();
    EXPECT_EQ(criteres.tempEau(), -1);
    EXPECT_EQ(criteres.vitesseVehicule(), 0);
    EXPECT_EQ(criteres.donneesSEV(), 0);
    EXPECT_EQ(criteres.tempExterieur(), 0);
    EXPECT_EQ(criteres.regime(), -1);
    EXPECT_EQ(criteres.tensionBatterie(), -1);

    // The coolant line as it changed from screen to screen (without the current-line mark):
    // none, its three sub-contexts, none again.
    std::vector<std::string> eau;
    for (const std::string& ecran : script.ecrans()) {
        const std::string ligne = ScriptEcrans::ligneAvec(ecran, phrase(6066));
        if (ligne.size() > 2 && (eau.empty() || eau.back() != ligne.substr(2)))
            eau.push_back(ligne.substr(2));
    }
    ASSERT_EQ(eau.size(), 5u);
    EXPECT_TRUE(contient(eau[0], "---")) << eau[0];
    EXPECT_TRUE(contient(eau[1], phrase(7918))) << eau[1];
    EXPECT_TRUE(contient(eau[2], phrase(15451))) << eau[2];
    EXPECT_TRUE(contient(eau[3], phrase(7919))) << eau[3];
    EXPECT_TRUE(contient(eau[4], "---")) << eau[4];
}

TEST_F(EcransFiltres, TheContextScreenNeedsTheContextFilter) {
    donneesFullCan();
    DebugCapture cap;
    EtatFiltreCtx etat;
    EXPECT_EQ(etat.activer(*donnees, EtatAutomateChoixFlt::CHOIX_SELECTION),
              EtatAutomateChoixFlt::CHOIX_SELECTION);
    EXPECT_TRUE(cap->contains("ASSERTION src\\eFiltres:414 [filtreCtx != NULL] "
                              "EtatFiltreCtx::activer, paramètre invalide"));
}

TEST_F(EcransFiltres, AScreenWhoseLinesAreRefusedFallsBack) {
    donnees->journalDftCom()->setGroupesPresents('A');
    const int maxLignes = SCREENBASE_GlobalExternalData::gObj().nbLignesMaxDialogue;
    const struct {
        int lignesAcceptees;
        std::unique_ptr<EtatAutomateChoixFlt> etat;
        EtatAutomateChoixFlt::EtatAutomate repli;
        const char* trace;
    } cas[] = {
        {1, std::make_unique<EtatSelectionFiltres>(), EtatAutomateChoixFlt::CHOIX_SORTIE_F1,
         "EtatSelectionFiltres::activer : impossible de créer l'IHM de choix des filtres"},
        {3, std::make_unique<EtatFiltreCtx>(), EtatAutomateChoixFlt::CHOIX_SELECTION,
         "EtatSelectionFiltres::activer : impossible de créer l'IHM de choix des filtres"},
        {2, std::make_unique<EtatFiltreKm>(), EtatAutomateChoixFlt::CHOIX_SELECTION,
         "EtatFiltreKm::activer : impossible de créer l'IHM de filtre par kilométrage"},
    };
    for (const auto& c : cas) {
        SCREENBASE_GlobalExternalData::gObj().nbLignesMaxDialogue = c.lignesAcceptees;
        DebugCapture cap;
        EXPECT_EQ(c.etat->activer(*donnees, EtatAutomateChoixFlt::CHOIX_SELECTION), c.repli)
            << c.trace;
        EXPECT_TRUE(cap->contains(c.trace)) << c.trace;
    }
    SCREENBASE_GlobalExternalData::gObj().nbLignesMaxDialogue = maxLignes;
}

TEST_F(EcransFiltres, NotificationGoesBackByF9AndLeavesByF7) {
    const struct {
        const char* touche;
        EtatAutomateChoixFlt::EtatAutomate attendu;
    } cas[] = {
        {"F9", EtatAutomateChoixFlt::CHOIX_FILTRE_KM},
        {"F7", EtatAutomateChoixFlt::CHOIX_SORTIE_F7},
    };
    for (const auto& c : cas) {
        ScriptEcrans script(c.touche);
        DebugCapture cap;
        EtatNotifierChoixFlt etat;
        // Without a message the notification still says something, and reports it.
        EXPECT_EQ(etat.activer(*donnees, EtatAutomateChoixFlt::CHOIX_FILTRE_KM), c.attendu)
            << c.touche;
        EXPECT_TRUE(cap->contains("ASSERTION src\\eFiltres:342 [] Message d'erreur non défini"));
        EXPECT_FALSE(
            script.premierEcranAvec("Libellé de l'erreur ou de l'avertissement inconnu").empty());
    }
}
