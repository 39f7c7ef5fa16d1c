// The report's aligned lines: columns padded by the width of their characters, numbers to the
// right, long titles on two lines, the last column free (wrapping under itself, a block after
// a line break), every text escaped.
#include <rapport/ListeAlignee.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string lignes(const std::string& page) {
    std::string resultat;
    for (std::size_t p = page.find("<div>"); p != std::string::npos; p = page.find("<div>", p)) {
        const std::size_t fin = page.find("</div>", p);
        resultat += page.substr(p + 5, fin - p - 5) + "|\n";
        p = fin;
    }
    return resultat;
}

TEST(ListeAlignee, ColumnsPaddedByTheWidthOfTheirCharacters) {
    ListeAlignee liste({{"N", ListeAlignee::DROITE},
                        {"Unité", ListeAlignee::GAUCHE},
                        {"Libellé", ListeAlignee::GAUCHE}});
    liste.ligne({"12", "BSI", "Capteur <a> & \"b\""});
    liste.ligne({"3", "Éclairage", "Feu"});
    // A wide character takes two columns, a combining accent none.
    liste.ligne({"1000", "\xE8\xBB\x8A", "e\xCC\x81t\xC3\xA9"});
    liste.ligne({"7"}); // cells left out are empty
    // What follows a line break goes in the block after the label.
    liste.ligne({"5", "BSI", "Feu\nTension 12 V\nRégime 800 tr/min"});
    EcritureHtml html;
    liste.ecrire(html, "ql qt");
    EXPECT_EQ(lignes(html.page()), "   N  Unité      Libellé|\n"
                                   "  12  BSI        Capteur &lt;a&gt; &amp; \"b\"|\n"
                                   "   3  Éclairage  Feu|\n"
                                   "1000  \xE8\xBB\x8A         e\xCC\x81t\xC3\xA9|\n"
                                   "   7             |\n"
                                   "   5  BSI        Feu<p>Tension 12 V\nRégime 800 tr/min</p>|\n");
    EXPECT_EQ(liste.nbLignes(), 5u);
    // The last column wraps under itself: the indent is the other columns and their blanks; the
    // block after a line break starts under the last column too unless told otherwise.
    EXPECT_NE(html.page().find("<table class=\"ql qt\"><thead><tr><th style=\"--r:0ch;--s:17ch;\">"
                               "<div>"),
              std::string::npos)
        << html.page();
    EXPECT_NE(html.page().find("<tbody><tr><td style=\"--r:17ch;--s:17ch;\">"), std::string::npos);
    liste.suiteSous(1);
    EcritureHtml sous;
    liste.ecrire(sous, "ql");
    EXPECT_NE(sous.page().find("<tbody><tr><td style=\"--r:17ch;--s:6ch;\">"), std::string::npos);
}

// A long title takes two lines at the bottom of the header, its column as wide as the wider of
// its values and its two lines.
TEST(ListeAlignee, LongTitlesTakeTwoLines) {
    ListeAlignee liste({{"Premier kilométrage", ListeAlignee::DROITE},
                        {"Actif à la lecture", ListeAlignee::GAUCHE},
                        {"Libellé", ListeAlignee::GAUCHE}});
    liste.ligne({"12120", "Oui", "Feu"});
    EcritureHtml html;
    liste.ecrire(html, "ql");
    EXPECT_EQ(lignes(html.page()), "    Premier  Actif à la  \n"
                                   "kilométrage  lecture     Libellé|\n"
                                   "      12120  Oui         Feu|\n");
}

// A column but the last never takes more than 32 characters, so that a very long unit name
// leaves the label its room; the label itself is never cut.
TEST(ListeAlignee, ALongTextOfAColumnIsCut) {
    ListeAlignee liste({{"N", ListeAlignee::DROITE},
                        {"Unité", ListeAlignee::GAUCHE},
                        {"Libellé", ListeAlignee::GAUCHE}});
    const std::string libelle(80, 'l');
    liste.ligne({"1", "Calculateur de contrôle moteur essence à injection directe", libelle});
    liste.ligne({"2", "BSI", "Feu"});
    EcritureHtml html;
    liste.ecrire(html, "ql");
    EXPECT_EQ(lignes(html.page()), "N  Unité                             Libellé|\n"
                                   "1  Calculateur de contrôle moteur …  " +
                                       libelle +
                                       "|\n"
                                       "2  BSI                               Feu|\n");
}

TEST(ListeAlignee, HeadingsStandBetweenTheLinesTheyLead) {
    ListeAlignee liste({{"N", ListeAlignee::DROITE}, {"Libellé", ListeAlignee::GAUCHE}});
    liste.intertitre("Nouveaux <2>");
    liste.ligne({"10", "Feu"});
    liste.intertitre("Disparus");
    liste.ligne({"2", "Phare"});
    EcritureHtml html;
    liste.ecrire(html, "ql");
    EXPECT_NE(html.page().find("\n<div class=\"k\">Nouveaux &lt;2&gt;</div>\n<div>10  Feu</div>\n"
                               "<div class=\"k\">Disparus</div>\n<div> 2  Phare</div>\n</td>"),
              std::string::npos)
        << html.page();
}

TEST(ListeAlignee, NoLineLeavesTheHeaderAndAnEmptyBody) {
    ListeAlignee liste({{"N", ListeAlignee::DROITE}, {"Libellé", ListeAlignee::GAUCHE}});
    EcritureHtml html;
    liste.ecrire(html, "ql");
    EXPECT_EQ(lignes(html.page()), "N  Libellé|\n");
    EXPECT_NE(html.page().find("<tbody><tr><td style=\"--r:3ch;--s:3ch;\">\n</td></tr></tbody>"),
              std::string::npos)
        << html.page();
}

} // namespace
