// Rows of one fault share their label text: a shared text must never leak to another fault, to a
// row set afterwards, or to rows already in the window.

#include "EtatAfficherAntiChrono.h"
#include "Fabrique.h"

#include <logscreens/AffichageJDDFullCan.h>
#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>
#include <phrasebook/PhraseBook.h>

#include <gtest/gtest.h>

namespace {

std::string phrase(long numero) {
    return textePhrase(numero, "DIAGPH");
}

TEST(LibellesPartages, ARowCopyKeepsItsLabelWhenTheOriginalChanges) {
    AffichageJDD l;
    EXPECT_EQ(l.libelleDefaut(), "");
    l.libelleDefaut("Capteur");
    AffichageJDD copie = l;
    l.libelleDefaut("Autre");
    EXPECT_EQ(copie.libelleDefaut(), "Capteur");
    EXPECT_EQ(l.libelleDefaut(), "Autre");
    l.libelleDefaut(std::string());
    EXPECT_EQ(l.libelleDefaut(), "");
}

TEST(LibellesPartages, ReservedAndMovedRowsAreKeptAsGiven) {
    TFenetreJDD fenetre(nullptr);
    AffichageJDD a;
    a.numLID(0x21);
    a.libelleDefaut("premier");
    fenetre.ajouteDefaut(a);
    fenetre.reserverLignes(3);
    AffichageJDD b;
    b.numLID(0x22);
    b.libelleDefaut("second");
    fenetre.ajouteDefaut(std::move(b));
    fenetre.reserverLignes(1); // less than the rows there: changes nothing
    ASSERT_EQ(fenetre.nombreLignes(), 2);
    EXPECT_EQ(fenetre.ligne(0)->libelleDefaut(), "premier");
    EXPECT_EQ(fenetre.ligne(1)->numLID(), 0x22);
    EXPECT_EQ(fenetre.ligne(1)->libelleDefaut(), "second");
}

// The label of a FullCAN row is built from the code and the fault's label: faults that share one
// but not the other get labels of their own; the events of one fault share one text.
TEST(LibellesPartages, AntiChronoLabelsFollowBothTheCodeAndTheFaultLabel) {
    Fabrique f;
    const auto hexa = Evenement::CALCULATEUR_CODE_HEXA;
    f.ajouterFullCan(0xC001, 0x52, hexa, true, 1000, "@Tcapteur");
    f.ajouterFullCan(0xC002, 0x52, hexa, true, 1100, "@Tcapteur");
    f.ajouterFullCan(0xC001, 0x52, hexa, false, 1200, "@Tautre");
    f.ajouterFullCan(0xC001, 0x52, hexa, false, 1300, "@Tcapteur");

    TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
    EtatAfficherAntiChrono::ajouterLignes(fenetre, f.tableau());
    ASSERT_EQ(fenetre.nombreLignes(), 4);
    const std::string defaut = phrase(21116);
    EXPECT_EQ(fenetre.ligne(0)->libelleDefaut(), defaut + " (C001) : capteur");
    EXPECT_EQ(fenetre.ligne(1)->libelleDefaut(), defaut + " (C001) : autre");
    EXPECT_EQ(fenetre.ligne(2)->libelleDefaut(), defaut + " (C002) : capteur");
    EXPECT_EQ(fenetre.ligne(3)->libelleDefaut(), defaut + " (C001) : capteur");
    EXPECT_EQ(&fenetre.ligne(0)->libelleDefaut(), &fenetre.ligne(3)->libelleDefaut());

    // Rows added by a second call come after the first ones, which stay as they were.
    EtatAfficherAntiChrono::ajouterLignes(fenetre, f.tableau());
    ASSERT_EQ(fenetre.nombreLignes(), 8);
    EXPECT_EQ(fenetre.ligne(1)->libelleDefaut(), defaut + " (C001) : autre");
    EXPECT_EQ(fenetre.ligne(6)->libelleDefaut(), defaut + " (C002) : capteur");
    EXPECT_EQ(fenetre.ligne(6)->kmDefaut(), 1100u);
}

} // namespace
