// The timeline window on the in-memory terminal: bars in the columns of their mileages, the
// scale, the selection and the keys, at a narrow and a wide size.
#include "Evenements.h"

#include <owl/TWindow.h>
#include <rapport/Chronogramme.h>
#include <rapport/FenetreChronogramme.h>
#include <term/SessionTerminal.h>
#include <win/Win.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

void paire(Evenements& ev, int lid, long kmA, long kmZ) {
    Evenement& e = ev.ajouter(lid, 1, 'A');
    Classique c;
    if (kmA >= 0) {
        c.km = static_cast<unsigned long>(kmA);
        ValeursContexte v = c.contexte();
        e.apparition(&v);
    }
    if (kmZ >= 0) {
        c.km = static_cast<unsigned long>(kmZ);
        ValeursContexte v = c.contexte();
        e.disparition(&v);
    }
}

std::vector<std::string> lignes(const std::string& ecran) {
    std::vector<std::string> l;
    std::istringstream in(ecran);
    for (std::string s; std::getline(in, s);)
        l.push_back(s);
    return l;
}

class FenetreChronogrammeTest : public ::testing::Test {
protected:
    void TearDown() override { SessionTerminal::instance().arreter(); }

    // Runs the window on the keys; returns the screens it showed and the keys it reported.
    std::vector<int> executer(const Chronogramme& c, const std::string& touches, int hauteur,
                              int largeur) {
        std::string erreur;
        EXPECT_TRUE(
            SessionTerminal::instance().demarrerScript(touches, "", erreur, hauteur, largeur))
            << erreur;
        FenetreChronogramme f(&m_parent, c);
        f.InitWindow(1);
        f.InitZoneClient();
        f.Create();
        std::vector<int> rapportees;
        MSG msg;
        while (GetMessageA(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (int k = f.GetKey()) {
                rapportees.push_back(k);
                f.ResetKey();
            }
        }
        f.Destroy(0);
        return rapportees;
    }
    static const std::vector<std::string>& ecrans() { return SessionTerminal::instance().ecrans(); }

    TWindow m_parent;
};

// The glyphs of a line from a column on, one a cell.
std::vector<std::string> cellules(const std::string& ligne, int depuis) {
    std::vector<std::string> c;
    std::size_t p = 0;
    for (int colonne = 0; p < ligne.size(); ++colonne) {
        const unsigned char o = static_cast<unsigned char>(ligne[p]);
        const std::size_t n = o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
        if (colonne >= depuis)
            c.push_back(ligne.substr(p, n));
        p += n;
    }
    return c;
}

Chronogramme exemple(Evenements& ev) {
    paire(ev, 0x10, 0, 500);   // the first half of the axis
    paire(ev, 0x10, 250, 500); // inside it: the same cells
    paire(ev, 0x11, 750, -1);  // still active: to the end
    paire(ev, 0x12, -1, 500);  // lone disappearance: one tick in the middle
    return Chronogramme(ev.tableau, false, 1000);
}

TEST_F(FenetreChronogrammeTest, BarsScaleAndLegendAt60Columns) {
    Evenements ev;
    const Chronogramme c = exemple(ev);
    const std::vector<int> touches = executer(c, "Down,F9", 16, 60);
    EXPECT_EQ(touches, (std::vector<int>{static_cast<int>(VK_F9)}));
    ASSERT_GE(ecrans().size(), 2u);
    const std::vector<std::string> l = lignes(ecrans()[0]);
    ASSERT_EQ(l.size(), 16u);
    // 36 columns of bars, 2 half-cells each over 0 to 1000 km: the half-cell of 500 km is the
    // left half of column 18, which closes the first bar and holds the tick.
    const std::vector<std::string> attendu = {
        "  Défaut                                        Ligne 1 / 3",
        "> 10 1                 ██████████████████▌·················",
        "  11 1                                            ▒▒▒▒▒▒▒▒▒",
        "  12 1                                   ┃",
        "",
        "",
        "",
        "                       ┼─────────────────┼────────────────┼",
        "                       0                 500             km",
    };
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        std::string ligne = l[4 + i];
        ligne.erase(ligne.find_last_not_of(' ') + 1);
        EXPECT_EQ(ligne, attendu[i]) << ecrans()[0];
    }
    EXPECT_EQ(l[14], "█ apparu → disparu   ▒ toujours actif   ┃ disparition seule");
    EXPECT_EQ(l[15].substr(0, 9), "F9 Fermer");
    // Down: the second fault selected, the first no longer marked.
    const std::vector<std::string> apres = lignes(ecrans()[1]);
    EXPECT_EQ(apres[5].substr(0, 4), "  10");
    EXPECT_EQ(apres[6].substr(0, 4), "> 11");
    EXPECT_NE(apres[4].find("Ligne 2 / 3"), std::string::npos);
}

TEST_F(FenetreChronogrammeTest, WideTerminalBarsStayWithinTheirColumns) {
    Evenements ev;
    const Chronogramme c = exemple(ev);
    executer(c, "F9", 20, 100);
    ASSERT_FALSE(ecrans().empty());
    const std::vector<std::string> l = lignes(ecrans()[0]);
    // Labels take a third of 100 columns; the bars start after them and end one column short of
    // the edge.
    const int x = 2 + 33 + 1;
    const std::vector<std::string> actif = cellules(l[6], x);
    ASSERT_EQ(actif.size(), 63u) << ecrans()[0];
    EXPECT_EQ(actif.back(), "▒");
    EXPECT_EQ(cellules(l[5], x).size(), 63u); // the selected row, dotted to the end
    const std::vector<std::string> echelle = cellules(l[l.size() - 5], x);
    ASSERT_EQ(echelle.size(), 63u);
    EXPECT_EQ(echelle.front(), "┼");
    EXPECT_EQ(echelle.back(), "┼"); // 1000 km, the end of the axis
    EXPECT_EQ(cellules(l[l.size() - 4], x).front(), "0");
}

} // namespace
