// The help box that F2 opens over any screen: the keys of the screen with what each does, from
// the key table of the bar; the next key closes it and does nothing else.
#include "SessionEcrans.h"

#include <debugout/DebugStream.h>
#include <logscreens/LogScreens.h>
#include <screenbase/ScreenBase.h>

namespace {

void preparer(C_RTWndBase& f) {
    f.InitWindow(1);
    f.InitZoneClient();
    f.SetHeaderAllText("Z1", "Z2", "Z3", "Z4");
}

class Aide : public SessionEcrans {};

TEST_F(Aide, LaBoiteListeLesTouchesDeLaListeEtLaToucheSuivanteLaFerme) {
    struct Cas {
        const char* script;
        std::vector<int> touches; // reported by the window
        int selection;
    };
    const Cas cas[] = {
        {"F2,F6", {}, 0},                             // F6 closes the box: no detail asked
        {"F2,F6,F6", {117}, 0},                       // then F6 does what it does
        {"F2,Down", {}, 0},                           // the move closing the box moves nothing
        {"F2,Down,Down", {}, 1}, {"Esc,2,F9", {}, 0}, // Esc 2 is F2
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.script);
        demarrer(c.script);
        TFenetreJDD f(&parent);
        preparer(f);
        f.titre("Liste");
        for (int i = 0; i < 3; ++i) {
            AffichageJDD l;
            l.numLID(i);
            l.libelleDefaut("Défaut " + std::to_string(i));
            f.ajouteDefaut(l);
        }
        f.Create();
        DebugCapture cap;
        EXPECT_EQ(boucle(f), c.touches);
        EXPECT_EQ(f.selection(), c.selection);
        EXPECT_TRUE(cap->lines().empty());
        // The screen shown while the box is open.
        const std::string ouverte = ecrans().at(1);
        for (const char* attendu :
             {"Aide : touches de cet écran", "F1  Filtres", "F6  Détail", "F7  Quitter", "F9  Menu",
              "Déplacer la sélection", "Une touche quelconque ferme cette aide"})
            EXPECT_NE(ouverte.find(attendu), std::string::npos) << attendu << "\n" << ouverte;
        // Closed again: the list as it was.
        EXPECT_EQ(ecrans().at(2), ecrans().at(0));
        f.Destroy(0);
        SessionTerminal::instance().arreter();
    }
}

TEST_F(Aide, DansUnDialogueLaToucheQuiFermeNeSaisitRien) {
    demarrer("F2,7,F2,Backspace");
    CDlgTele d(true, &parent);
    d.SetF1Key(true, std::string("Filtrer"), true);
    d.SetF3Key(true, std::string("+"), true);
    EXPECT_EQ(d.AddEditLine("Minimum", 7, "500", false), 1);
    d.ExecuteDialog(false);
    EXPECT_TRUE(boucleDialogue(d).empty());
    CTeleCtrl* ligne = d.GetItemAt(CDlgTele::LIGNE_COURANTE);
    ASSERT_NE(ligne, nullptr);
    EXPECT_EQ(ligne->GetEditText(), "500");
    const std::string ouverte = ecrans().at(1);
    for (const char* attendu : {"F1  Filtrer", "F3  +", "Modifier la valeur de la ligne"})
        EXPECT_NE(ouverte.find(attendu), std::string::npos) << attendu << "\n" << ouverte;
    d.CloseDialog();
}

} // namespace
