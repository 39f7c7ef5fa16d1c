// The dialog of lines: key bar, codes of the keys, moves over the lines that can be chosen,
// edit lines, the end of the loop when the input ends.
#include "SessionEcrans.h"

#include <phrasebook/CThesauRes.h>
#include <screenbase/ScreenBase.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int ajouterDouble(CDlgTele& d, const std::string& gauche, const std::string& droite,
                  bool selectionnable = true) {
    return d.AddSetDoubleLabel(gauche, droite, 15, 15, 2, 2, TSize(233, 20), TSize(100, 20),
                               "Aide de la ligne", TColor::Black, TColor::Black, TColor::LtYellow,
                               TColor::White, TColor::White, selectionnable, true);
}

class Dialogue : public SessionEcrans {
protected:
    // One test lowers the global line limit to 2. Restoring 64 here, not at the end of that test,
    // also covers a test left early by a failed ASSERT; with the limit still at 2, later dialogs
    // of five lines would lose lines.
    void TearDown() override {
        SCREENBASE_GlobalExternalData::gObj().nbLignesMaxDialogue = 64;
        SessionEcrans::TearDown();
    }
};

TEST_F(Dialogue, LaListeDesFiltresMontreSesLignesEtSesTouches) {
    demarrer("Down", 14, 60);
    CDlgTele d(true, &parent);
    d.SetHeaderAllText("Z1", "Z2", "Z3", "Z4");
    // This text does not appear in the expected screen: the help of the selected line, given by
    // ajouterDouble, stands in its place.
    d.SetHelpText(CThesauRes(15438, "DIAGPH"));
    d.SetHelpFontSize(15);
    d.SetValidKey(true, true);
    // The print key is requested, yet the expected bar has no F5, because no print file is set.
    // The last test of the file covers both situations.
    d.SetPrintKey(true, true);
    d.SetF1Key(true, CThesauRes(15439, "DIAGPH"), true);
    d.SetTitleText(CThesauRes(15437, "DIAGPH"), true);
    d.SetTitleFontSize(15);
    d.SetTitleFormat(18);
    EXPECT_EQ(ajouterDouble(d, "Filtre kilométrage", "Inactif"), 1);
    EXPECT_EQ(ajouterDouble(d, "Filtre contexte", "Actif"), 1);
    d.ExecuteDialog(false);
    d.SetSelIndex(0, true);
    boucleDialogue(d);
    d.CloseDialog();
    ASSERT_EQ(ecrans().size(), 2u);
    EXPECT_EQ(ecrans()[0], "Z1           │ Z2           │ Z3           │ Z4\n"
                           "\n"
                           "                     Choix des filtres\n"
                           "────────────────────────────────────────────────────────────\n"
                           "\n"
                           "> Filtre kilométrage            Inactif\n"
                           "  Filtre contexte               Actif\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "────────────────────────────────────────────────────────────\n"
                           "Aide de la ligne\n"
                           "Entrée Valider  F1 Filtrer          Échap+chiffre = touche F\n");
    EXPECT_EQ(ligne(ecrans()[1], 6), "> Filtre contexte               Actif");
    EXPECT_EQ(d.GetSelIndex(), 1);
    EXPECT_EQ(d.GetEditLineIndex(), 1);
}

TEST_F(Dialogue, ChaqueToucheOfferteDonneSonCode) {
    struct Cas {
        const char* nom;
        void (*configurer)(CDlgTele&);
        const char* script;
        // Codes expected from the script, in order. A key that the dialog does not offer leaves no
        // trace here: the first case presses eight keys or key pairs' halves, but just Enter (1),
        // F1 (4) and Esc 1 (4) count.
        std::vector<int> codes;
        // Code reported once the input has ended, so that a caller waiting for a key can leave its
        // loop. It is F1's 4 even where Enter is offered too, and 64 when the dialog offers no
        // key.
        int codeDeFin;
    };
    const Cas cas[] = {
        {"liste des filtres",
         [](CDlgTele& d) {
             d.SetValidKey(true, true);
             d.SetF1Key(true, std::string("Filtrer"), true);
         },
         "Enter,F3,F1,Esc,1,F7,F9,F6",
         {1, 4, 4},
         4},
        {"kilométrage",
         [](CDlgTele& d) {
             d.SetF1Key(true, std::string("Filtrer"), true);
             d.SetF3Key(true, CThesauRes(std::string("+")), true);
             d.SetF4Key(true, CThesauRes(std::string("-")), true);
         },
         "Enter,F3,F4,Esc,3,Esc,4,F1",
         {16, 32, 16, 32, 4},
         4},
        {"contexte",
         [](CDlgTele& d) { d.ShowKeys(CodesTouches::VALIDATION, true, true); },
         "F1,Enter,F9",
         {1},
         1},
        {"délestage",
         [](CDlgTele& d) { d.ShowKeys(CodesTouches::FERMETURE, true, true); },
         "Enter,F1,F9,Esc,9",
         {2, 2},
         2},
        {"rien", [](CDlgTele&) {}, "Enter,F1,F9", {}, 64},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        demarrer(c.script);
        CDlgTele d(true, &parent);
        c.configurer(d);
        ajouterDouble(d, "Ligne", "");
        d.ExecuteDialog(false);
        EXPECT_EQ(boucleDialogue(d), c.codes);
        // The input ended: the dialog reports the way out it offers.
        d.ResetKeys();
        EXPECT_EQ(d.GetSelectedKey(), c.codeDeFin);
    }
}

TEST_F(Dialogue, LaBarreNeMontreQueLesTouchesOffertes) {
    demarrer("");
    CDlgTele d(true, &parent);
    d.SetF1Key(true, std::string("Filtrer"), true);
    d.SetF3Key(true, std::string("+"), true);
    // F4 differs from F3 in its last argument, and that is enough to keep it out of the bar
    // although the first argument is true.
    d.SetF4Key(true, std::string("-"), false);
    d.ShowKeys(CodesTouches::FERMETURE, true, true);
    d.ExecuteDialog(false);
    boucleDialogue(d);
    EXPECT_EQ(ligne(ecrans()[0], 23),
              "F1 Filtrer  F3 +  F9 Fermer                             Échap+chiffre = touche F");
}

TEST_F(Dialogue, LesDeplacementsSautentLesLignesGrisees) {
    struct Cas {
        const char* script;
        int ligne;
    };
    const Cas cas[] = {{"", 1},         {"Up", 1},   {"Down", 3},    {"Down,Down", 4}, {"End", 4},
                       {"End,Home", 1}, {"PgDn", 4}, {"Down,Up", 1}, {"End,Up", 3}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.script);
        demarrer(c.script);
        CDlgTele d(true, &parent);
        d.SetValidKey(true, true);
        ajouterDouble(d, "Total", "1234", false);
        ajouterDouble(d, "Un", "");
        ajouterDouble(d, "Deux", "");
        ajouterDouble(d, "Trois", "");
        ajouterDouble(d, "Quatre", "");
        // Greyed after being added, unlike "Total", which is added as not selectable: the moves
        // must respect both ways.
        d.GetItemAt(2)->setSelectable(false);
        d.GetItemAt(2)->SetColor(TColor::Gray);
        d.ExecuteDialog(false);
        boucleDialogue(d);
        EXPECT_EQ(d.GetSelIndex(), c.ligne);
        // LIGNE_COURANTE stands for the selected line and must give the very same object as its
        // index.
        EXPECT_EQ(d.GetItemAt(CDlgTele::LIGNE_COURANTE), d.GetItemAt(c.ligne));
    }
}

TEST_F(Dialogue, UneLigneDeSaisiePrendDesChiffresAuCurseur) {
    struct Cas {
        const char* script;
        const char* texte;
        int curseur;
    };
    // The caret starts after the last digit. For "Left,Left,7" it goes from 3 to 1, the 7 is
    // inserted there and 500 becomes 5700 with the caret at 2. It stops at either end of the
    // value, and Backspace at 0 removes nothing. Backspace on a value just chosen removes its last
    // digit, not the whole value, so "Backspace,1" gives 501.
    const Cas cas[] = {
        {"", "500", 3},
        {"Backspace", "50", 2},
        {"Left,Left,7", "5700", 2},
        {"Left,Left,Left,Left,Backspace,9", "9500", 1},
        // The value is chosen when the line is entered: the first digit replaces it.
        {"1,2,3", "123", 3},
        {"Backspace,1", "501", 3},
        {"Down,Up,4", "4", 1},
        {"Left,1,2,3,4,5", "50123450", 7},
        // As many digits as the largest mileage has, whatever the room shown.
        {"1,2,3,4,5,6,7,8,9,0,1", "1234567890", 10},
        {"Left,Right,Right,0", "5000", 4},
        {"Esc,7,Backspace", "50", 2}, // F7 is not an editing key
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.script);
        demarrer(c.script);
        CDlgTele d(true, &parent);
        d.SetF1Key(true, std::string("Filtrer"), true);
        ajouterDouble(d, "Total", "9000", false);
        // The 7 is the room shown, not a limit on the input: one of the cases ends with eight
        // digits and another with ten.
        EXPECT_EQ(d.AddEditLine("Minimum", 7, "500", false), 1);
        EXPECT_EQ(d.AddEditLine("Maximum", 7, "9000", false), 1);
        d.ExecuteDialog(false);
        boucleDialogue(d);
        EXPECT_EQ(d.GetSelIndex(), 1);
        CTeleCtrl* item = d.GetItemAt(CDlgTele::LIGNE_COURANTE);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsEditLine());
        EXPECT_EQ(item->GetEditText(), c.texte);
        EXPECT_EQ(item->GetCaretPos(), c.curseur);
        char tampon[20];
        // Filled with a character other than zero, so that the comparison succeeds only if the
        // call writes the terminator itself.
        std::memset(tampon, 'x', sizeof tampon);
        ASSERT_TRUE(d.GetEditValueAtLine(CDlgTele::LIGNE_COURANTE, tampon, 20));
        EXPECT_STREQ(tampon, c.texte);
    }
}

TEST_F(Dialogue, LaValeurChoisieSeVoitJusquALaPremiereTouche) {
    // The value of the line entered is marked as chosen; moving the caret drops the choice.
    for (const auto& [script, choisie] : {std::pair{"", true}, std::pair{"Left", false}}) {
        SCOPED_TRACE(script);
        demarrer(script);
        CDlgTele d(true, &parent);
        ajouterDouble(d, "Total", "9000", false);
        d.AddEditLine("Minimum", 7, "500", false);
        d.ExecuteDialog(false);
        boucleDialogue(d);
        const std::string texte = ligne(ecrans().back(), 6);
        // The byte offset of the bracket serves as a column below. That holds because the text
        // before it, the mark and "Minimum", is plain ASCII; an accented label would shift it.
        const std::size_t champ = texte.find('[');
        ASSERT_NE(champ, std::string::npos) << texte;
        const auto& grille = SessionTerminal::instance().terminal().grille();
        // The three cells after the bracket hold the digits of 500. With no key pressed they are
        // underlined; after Left they are not.
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ((grille.cellule(6, static_cast<int>(champ) + c).style.attributs &
                       StyleCellule::SOULIGNE) != 0,
                      choisie)
                << "column " << c;
        // The room after the value is never marked.
        EXPECT_EQ(grille.cellule(6, static_cast<int>(champ) + 4).style.attributs &
                      StyleCellule::SOULIGNE,
                  0);
    }
}

TEST_F(Dialogue, LesValeursDesLignesSeLisentEnTexteEtEnNombre) {
    demarrer("");
    CDlgTele d(true, &parent);
    ajouterDouble(d, "Total", "123456", false);
    d.AddEditLine("Minimum", 7, "0500", false);
    d.AddEditLine("Maximum", 12, "99999999999", false);
    d.ExecuteDialog(false);
    // Both start at 7, a value no line holds, so a call that returned true without writing would
    // be noticed.
    std::uint32_t min = 7;
    unsigned long max = 7;
    ASSERT_TRUE(d.GetEditValueAtLine(1, min));
    ASSERT_TRUE(d.GetEditValueAtLine(2, max));
    // "0500" is read as decimal in spite of its leading zero.
    EXPECT_EQ(min, 500u);
    // 99999999999 does not fit in 32 bits: the result stops at the largest 32-bit value instead of
    // wrapping round, even where unsigned long is wider.
    EXPECT_EQ(max, 4294967295UL);
    EXPECT_FALSE(d.GetEditValueAtLine(3, min));
    char court[4];
    ASSERT_TRUE(d.GetEditValueAtLine(0, court, 4));
    EXPECT_STREQ(court, "123");
    // The current line is 1, since "Total" cannot be chosen; the next read by index must see the
    // new text.
    d.SetEditValueAtLine(CDlgTele::LIGNE_COURANTE, "0600", true);
    ASSERT_TRUE(d.GetEditValueAtLine(1, min));
    EXPECT_EQ(min, 600u);
    d.SetEditValueAtLine(7, "1", true); // no such line: nothing happens
    EXPECT_EQ(d.GetItemAt(7), nullptr);
    EXPECT_EQ(d.GetItemAt(-1), nullptr);
}

TEST_F(Dialogue, LeTexteDeDroiteEtLesLignesGriseesSontRedessines) {
    demarrer("Enter");
    CDlgTele d(true, &parent);
    d.SetValidKey(true, true);
    ajouterDouble(d, "Filtre kilométrage", "Inactif");
    ajouterDouble(d, "Régime moteur", "---");
    d.ExecuteDialog(false);
    d.ResetKeys();
    // Handles the Enter of the script, which is its last key. The second call further down
    // therefore has no key to handle and serves to redraw.
    d.ActiveMessage();
    ASSERT_EQ(d.GetSelectedKey(), 1);
    d.GetItemAt(CDlgTele::LIGNE_COURANTE)->SetRightText("Actif");
    d.GetItemAt(1)->setSelectable(false);
    d.SetDirty(true, CDlgTele::LIGNE_COURANTE, true);
    d.ActiveMessage();
    EXPECT_EQ(ligne(ecrans().back(), 5), "> Filtre kilométrage            Actif");
    EXPECT_FALSE(d.GetItemAt(1)->IsSelectable());
    // Column 2 is the first letter of the left label, after the two columns of the mark. No colour
    // was set on this line, so the dimming follows from its not being selectable.
    EXPECT_EQ(SessionTerminal::instance().terminal().grille().cellule(6, 2).style.attributs &
                  StyleCellule::ATTENUE,
              StyleCellule::ATTENUE);
}

TEST_F(Dialogue, UnDialoguePleinRefuseLaLigneDeTrop) {
    // Set before the dialog is created and its lines are added; the fixture's TearDown puts the
    // usual limit back.
    SCREENBASE_GlobalExternalData::gObj().nbLignesMaxDialogue = 2;
    demarrer("");
    CDlgTele d(true, &parent);
    // The second line added also gives 1, so the result says that the line was accepted and is not
    // its index. Once the limit is reached, each way of adding gives 0 and the count stays at 2.
    EXPECT_EQ(ajouterDouble(d, "Un", ""), 1);
    EXPECT_EQ(d.AddEditLine("Deux", 7, "0", false), 1);
    EXPECT_EQ(ajouterDouble(d, "Trois", ""), 0);
    EXPECT_EQ(d.AddEditLine("Quatre", 7, "0", false), 0);
    EXPECT_EQ(d.AddSetDoubleLabel(1, "Cinq", "X", 15, 15, 2, 2, TSize(0, 0), TSize(0, 0), "",
                                  TColor::Black, TColor::Black, TColor::White, TColor::White,
                                  TColor::LtRed, false, true),
              0);
    EXPECT_EQ(d.GetItemsCount(), 2);
}

TEST_F(Dialogue, ActiveMessageNeTraiteQuUneToucheParAppel) {
    demarrer("Down,Enter,Enter");
    CDlgTele d(true, &parent);
    d.SetValidKey(true, true);
    ajouterDouble(d, "Un", "");
    ajouterDouble(d, "Deux", "");
    d.ExecuteDialog(false);
    std::vector<std::pair<int, int>> vus;
    for (int i = 0; i < 3; ++i) {
        // Reset before each call, so that the code recorded belongs to the key handled by that
        // call.
        d.ResetKeys();
        EXPECT_TRUE(d.ActiveMessage());
        vus.push_back({d.GetSelIndex(), d.GetSelectedKey()});
    }
    EXPECT_EQ(vus, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 1}}));
    d.ResetKeys();
    EXPECT_FALSE(ActiveMessage());
}

TEST_F(Dialogue, UnDialogueModalRendLaToucheQuiLeFerme) {
    demarrer("Down,F9");
    CDlgTele d(true, &parent);
    d.ShowKeys(CodesTouches::FERMETURE, true, true);
    for (const char* marque : {"X", " ", "X"})
        d.AddSetDoubleLabel(1, "Niveau", marque, 15, 15, 2, 2, TSize(0, 0), TSize(0, 0), "",
                            TColor::Black, TColor::Black, TColor::White, TColor::White,
                            TColor::LtRed, false, true);
    // The modal form plays the script itself, so boucleDialogue is not needed. Down does not end
    // it; F9 does, and its code 2 is the result.
    EXPECT_EQ(d.ExecuteDialog(true), 2);
    // No line can be chosen: none is marked, Down moves nothing.
    EXPECT_EQ(ligne(ecrans()[1], 5), "  Niveau   X");
    EXPECT_EQ(ligne(ecrans()[1], 6), "  Niveau");
    // Without any line to choose, the index is -1 and the current line is null, so callers have to
    // test the pointer before using it.
    EXPECT_EQ(d.GetSelIndex(), -1);
    EXPECT_EQ(d.GetItemAt(CDlgTele::LIGNE_COURANTE), nullptr);
    d.CloseDialog();
    // The second call checks that closing a dialog already closed does no harm.
    d.CloseDialog();
}

} // namespace

namespace {

TEST_F(Dialogue, LaToucheDImpressionNExisteQuAvecUnFichierEtYEcritLEcran) {
    // The process number in the name keeps test processes running at the same time from writing to
    // the same file.
    fs::path fichier =
        fs::temp_directory_path() / ("helvo-impression-" + std::to_string(::getpid()));
    // Removes what an earlier run may have left, so that the text found later was written by this
    // test. A missing file is not an error here.
    fs::remove(fichier);
    for (bool avecFichier : {false, true}) {
        SCOPED_TRACE(avecFichier);
        SCREENBASE_GlobalExternalData::gObj().fichierImpression =
            avecFichier ? fichier.string() : std::string();
        // Esc 5 stands for F5. SetPrintKey is called the same way on both passes, so the global
        // file name alone decides whether the key exists.
        demarrer("Esc,5");
        CDlgTele d(true, &parent);
        d.SetTitleText(std::string("Choix des filtres"), true);
        d.SetPrintKey(true, true);
        ajouterDouble(d, "Filtre kilométrage", "Inactif");
        d.ExecuteDialog(false);
        std::vector<int> codes = boucleDialogue(d);
        std::string barre = ligne(ecrans()[0], 23);
        if (avecFichier) {
            // Printing also reports a code, 8, besides writing the file, so the caller learns of
            // it as of any other key offered.
            EXPECT_EQ(codes, std::vector<int>{8});
            EXPECT_EQ(barre.rfind("F5 Imprimer", 0), 0u) << barre;
            std::ifstream f(fichier);
            std::string contenu((std::istreambuf_iterator<char>(f)),
                                std::istreambuf_iterator<char>());
            EXPECT_NE(contenu.find("> Filtre kilométrage"), std::string::npos) << contenu;
        } else {
            EXPECT_TRUE(codes.empty());
            EXPECT_EQ(barre.find("F5"), std::string::npos) << barre;
        }
    }
    // The fixture's own TearDown code restores just the line limit. A file name left here would
    // add F5 to the bars that other tests compare, such as that of the filter list.
    SCREENBASE_GlobalExternalData::gObj().fichierImpression.clear();
    fs::remove(fichier);
}

} // namespace
