// No key, in any order, brings a screen down: a long random script on every kind of screen.
#include "SessionEcrans.h"

#include <logscreens/LogScreens.h>
#include <notifkit/NotifKit.h>
#include <phrasebook/CThesauRes.h>
#include <screenbase/ScreenBase.h>

#include <random>

namespace {

// The engine's sequence is fixed by the C++ standard, and the plain modulo keeps it that way where
// a library distribution could differ. A seed that fails therefore gives the same keys on another
// machine.
std::string scriptAuHasard(unsigned graine, int n) {
    static const char* const noms[] = {"F1",    "F3",        "F4",   "F6",   "F7",   "F9",  "Enter",
                                       "Up",    "Down",      "PgUp", "PgDn", "Home", "End", "Left",
                                       "Right", "Backspace", "Esc",  "0",    "5",    "9"};
    std::mt19937 alea(graine);
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ',';
        s += noms[alea() % (sizeof noms / sizeof noms[0])];
    }
    return s;
}

// The parameter is the seed of the key script.
class TouchesQuelconques : public SessionEcrans, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TouchesQuelconques, AucunEcranNeTombe) {
    const std::string script = scriptAuHasard(GetParam(), 400);
    {
        // Each block starts a new session with the same script, so the four screens all receive
        // the keys from the first one on. The terminal is 16 lines high, less than the 50 rows
        // added below, so the list has to scroll.
        demarrer(script, 16, 60);
        TFenetreJDD f(&parent);
        for (int i = 0; i < 50; ++i) {
            AffichageJDD l;
            l.numLID(i);
            l.libelleDefaut("Ligne " + std::to_string(i));
            f.ajouteDefaut(l);
        }
        f.Create();
        boucle(f);
        EXPECT_GE(f.selection(), 0);
    }
    {
        demarrer(script, 16, 60);
        IhmContextFullCan f(&parent);
        AffichageContexte c;
        c.modeAffichageFullCan(4);
        // There are more labels (30) than values (10), so the window also has to draw and scroll
        // over rows that have no value.
        StringVector l(30, "Variable");
        c.libellesContexte2(l);
        c.apparition(StringVector(10, "valeur"));
        f.affecteDonnees(c);
        f.SetAvailableF6(true);
        f.Create();
        boucle(f);
    }
    {
        demarrer(script, 16, 60);
        CDlgTele d(true, &parent);
        d.SetValidKey(true, true);
        d.SetF3Key(true, std::string("+"), true);
        d.AddSetDoubleLabel("Total", "9", 15, 15, 2, 2, TSize(233, 20), TSize(200, 20), "",
                            TColor::Black, TColor::Black, TColor::LtYellow, TColor::White,
                            TColor::White, false, false);
        d.AddEditLine("Minimum", 7, "0", false);
        d.AddEditLine("Maximum", 7, "1234567", false);
        d.ExecuteDialog(false);
        // The end of the script stops this loop, not a closing key: the dialog goes on receiving
        // keys after Esc or Enter.
        while (!SessionTerminal::instance().finie()) {
            d.ResetKeys();
            d.ActiveMessage();
            if (d.GetSelectedKey() == CodesTouches::F3) {
                // What the mileage screen does with F3: step the digit at the caret.
                CTeleCtrl* item = d.GetItemAt(CDlgTele::LIGNE_COURANTE);
                ASSERT_NE(item, nullptr);
                char tampon[20] = {0};
                d.GetEditValueAtLine(CDlgTele::LIGNE_COURANTE, tampon, 20);
                int pos = item->GetCaretPos();
                // The buffer has 20 bytes, so stopping at index 18 keeps the last one as the
                // terminating zero. A '3' becomes '4'; a '9', and the zero byte just past the
                // text, become '0'.
                if (pos < 19) {
                    tampon[pos] = tampon[pos] >= '0' && tampon[pos] < '9' ? tampon[pos] + 1 : '0';
                    d.SetEditValueAtLine(CDlgTele::LIGNE_COURANTE, tampon, true);
                }
            }
        }
        d.CloseDialog();
    }
    {
        demarrer(script, 16, 60);
        CThesauRes lignes[3] = {CThesauRes(std::string("a")), CThesauRes(std::string("b")),
                                CThesauRes(std::string("c"))};
        int ligne = 0;
        int touche = 0;
        // A key may end the menu long before the script does, so it is reopened until no input is
        // left. The chosen line carries over from one call to the next and must still be one of 0,
        // 1 or 2 at the end.
        while (!SessionTerminal::instance().finie())
            DoDlgMenu(CThesauRes(std::string("Menu")), lignes, 3, ligne, touche, "", "", "", "",
                      &parent, SetOfKey());
        EXPECT_GE(ligne, 0);
        EXPECT_LT(ligne, 3);
    }
    EXPECT_FALSE(ecrans().empty());
}

INSTANTIATE_TEST_SUITE_P(Graines, TouchesQuelconques, ::testing::Values(1u, 2u, 3u));

} // namespace
