/*
 * Writes UTF-8 text into a small character grid and reads it back by cell, by row or as a whole.
 * ecrire() returns the columns it filled, which can differ from the bytes and from the code
 * points, and the utf8 helpers cut and pad by columns too.
 */
#include <term/GrilleEcran.h>
#include <term/Utf8.h>

#include <gtest/gtest.h>

namespace {

TEST(GrilleEcran, UneCelluleTientUnCaractereEntier) {
    GrilleEcran g(2, 10);
    EXPECT_EQ(g.ecrire(0, 0, "été", {}), 3);
    EXPECT_EQ(g.cellule(0, 0).glyphe, "\xc3\xa9");
    EXPECT_EQ(g.cellule(0, 1).glyphe, "t");
    EXPECT_EQ(g.ligne(0), "été");
}

TEST(GrilleEcran, UnCaractereLargePrendDeuxCellules) {
    GrilleEcran g(1, 6);
    // The columns add up to 1 + 2 + 1 = 4; the right half of the wide character holds an empty
    // glyph, so ligne() adds nothing for it.
    EXPECT_EQ(g.ecrire(0, 0, "a漢b", {}), 4);
    EXPECT_EQ(g.cellule(0, 1).glyphe, "漢");
    EXPECT_EQ(g.cellule(0, 2).glyphe, "");
    EXPECT_EQ(g.ligne(0), "a漢b");
    // Overwriting its right half clears the whole character.
    g.ecrire(0, 2, "x", {});
    EXPECT_EQ(g.ligne(0), "a xb");
    // No room for the second half at the edge: a blank instead.
    GrilleEcran etroite(1, 3);
    etroite.ecrire(0, 2, "漢", {});
    EXPECT_EQ(etroite.cellule(0, 2).glyphe, " ");
}

TEST(GrilleEcran, LesMarquesCombinantesRejoignentLeurLettre) {
    GrilleEcran g(1, 5);
    EXPECT_EQ(g.ecrire(0, 0, "e\xcc\x81t", {}), 2);
    EXPECT_EQ(g.cellule(0, 0).glyphe, "e\xcc\x81");
    EXPECT_EQ(g.cellule(0, 1).glyphe, "t");
}

TEST(GrilleEcran, LesControlesDeviennentDesBlancsEtLeTexteEstCoupeAuBord) {
    GrilleEcran g(2, 6);
    g.ecrire(0, 0, "a\nb\tc\x1b", {});
    // The Esc became a blank in the sixth column, and ligne() leaves out trailing blanks.
    EXPECT_EQ(g.ligne(0), "a b c");
    g.ecrire(1, 3, "abcdef", {});
    EXPECT_EQ(g.ligne(1), "   abc");
    EXPECT_EQ(g.ecrire(5, 0, "hors", {}), 0);
    EXPECT_EQ(g.texte(), "a b c\n   abc\n");
}

TEST(GrilleEcran, UnOctetInvalideSAfficheCommeUnCaractereDeRemplacement) {
    GrilleEcran g(1, 5);
    g.ecrire(0, 0, "a\xff\xc3", {});
    EXPECT_EQ(g.ligne(0), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, TronquerEtAjusterComptentEnColonnes) {
    EXPECT_EQ(utf8::tronquer("Défaut", 6), "Défaut");
    EXPECT_EQ(utf8::tronquer("Défauts", 6), "Défau…");
    // The text takes 6 columns. With 1 kept for the ellipsis, 3 remain and one wide character
    // fits, so the result has 3 columns, not 4.
    EXPECT_EQ(utf8::tronquer("漢漢漢", 4), "漢…");
    EXPECT_EQ(utf8::ajuster("é", 3, 1), "  é");
    EXPECT_EQ(utf8::ajuster("é", 3, 0), " é ");
    EXPECT_EQ(utf8::largeurTexte("a漢é"), 4);
    std::string reste;
    // Adding trois would make 13 columns, above 8, so the cut falls on the space, which goes to
    // neither part.
    EXPECT_EQ(utf8::couperEnLignes("un deux trois", 8, &reste), "un deux");
    EXPECT_EQ(reste, "trois");
}

} // namespace
