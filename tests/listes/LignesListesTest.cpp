// The rows that each list gives its window.

#include "EtatAfficherAntiChrono.h"
#include "EtatAfficherChrono.h"
#include "EtatAfficherQtt.h"
#include "EtatAfficherQttFullCan.h"
#include "Fabrique.h"

#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>
#include <phrasebook/PhraseBook.h>
#include <screenbase/DisplayText.h>

#include <gtest/gtest.h>

namespace {

// Looks up a phrase in the dictionary that the "@P...-DIAGPH" labels name, so phrase(21116) is the
// text expected for the label "@P21116-DIAGPH".
std::string phrase(long numero) {
    return textePhrase(numero, "DIAGPH");
}

// What a chronological row should show. The two flags are kept apart from the kilometres, because
// 0 is also the distance expected when the event has no such context.
struct LigneChrono {
    bool permanent;
    unsigned int apparitions;
    bool apparu;
    unsigned long kmApparition;
    bool disparu;
    unsigned long kmDisparition;
};

TEST(LignesChrono, PairedPermanentAndLoneDisappearanceRows) {
    const Defaut a{0x21, 1, "1201", "", "@P21116-DIAGPH"};
    const Defaut b{0x22, 7, "1202", "", "@P32163-DIAGPH"};
    // Same LID and absolute number as a: counted with it.
    const Defaut aAutreCode{0x21, 1, "1299", "", "@Tlibre"};
    Fabrique f;
    // The single context argument says whether the event holds an appearance, a disappearance,
    // both or none; the two numbers after it are their kilometres, in that order.
    f.ajouter(a, APPARU_DISPARU, 100, 200);
    f.ajouter(b, DISPARU, 0, 400);
    f.ajouter(a, APPARU, 300);
    f.ajouter(aAutreCode, APPARU, 500);
    f.ajouter(b, AUCUN);

    TFenetreJDD fenetre(nullptr);
    EtatAfficherChrono::ajouterLignes(fenetre, f.tableau());

    // The rows keep the order of the events. The count is the fault's total over the whole log,
    // repeated on its rows: a appears at 100 and 300 and aAutreCode at 500, hence 3 on rows 0, 2
    // and 3. Fault b has a disappearance and an event without context, hence 0. The permanent flag
    // is expected wherever the event has no disappearance, even on the last row, which has no
    // appearance either.
    const LigneChrono attendu[] = {
        {false, 3, true, 100, true, 200}, {false, 0, false, 0, true, 400},
        {true, 3, true, 300, false, 0},   {true, 3, true, 500, false, 0},
        {true, 0, false, 0, false, 0},
    };
    // The assertion ends the test here on a wrong number of rows, before the loop dereferences a
    // row that might not be there.
    ASSERT_EQ(fenetre.nombreLignes(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const AffichageJDD& l = *fenetre.ligne(i);
        const Evenement& e = *f.tableau()[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.numLID(), e.numLID());
        EXPECT_EQ(l.numAbsolu(), e.numAbsolu());
        EXPECT_EQ(l.libelleDefaut(), GetDisplayText(e.libelleDefaut()));
        EXPECT_EQ(l.defautPermanent(), attendu[i].permanent);
        EXPECT_EQ(l.nbApparitions(), attendu[i].apparitions);
        EXPECT_EQ(l.estApparu(), attendu[i].apparu);
        EXPECT_EQ(l.kmApparition(), attendu[i].kmApparition);
        EXPECT_EQ(l.aDisparu(), attendu[i].disparu);
        EXPECT_EQ(l.kmDisparition(), attendu[i].kmDisparition);
    }
    // The loop resolves the expected label from the event itself. These two lines pin the result
    // to known texts: a phrase taken from the dictionary, and a "@T" label whose remainder is
    // shown as it stands.
    EXPECT_EQ(fenetre.ligne(0)->libelleDefaut(), phrase(21116));
    EXPECT_EQ(fenetre.ligne(3)->libelleDefaut(), "libre");
}

TEST(LignesChrono, TwoAppearancesOfOneFaultShowTwoOnBothRows) {
    const Defaut a{0x30, 2, "3002", "", ""};
    Fabrique f;
    f.ajouter(a, APPARU);
    f.ajouter(a, APPARU);
    TFenetreJDD fenetre(nullptr);
    EtatAfficherChrono::ajouterLignes(fenetre, f.tableau());
    ASSERT_EQ(fenetre.nombreLignes(), 2);
    EXPECT_EQ(fenetre.ligne(0)->nbApparitions(), 2u);
    EXPECT_EQ(fenetre.ligne(1)->nbApparitions(), 2u);
}

// The events are added oldest first and the rows are expected in reverse, so row 0 is the event at
// 2000 km and row 1 the one at 1000 km.
TEST(LignesAntiChrono, MostRecentEventFirstWithCodesTypesAndLabel) {
    Fabrique f;
    Evenement* ancien =
        f.ajouterFullCan(0xC001, 0x52, Evenement::CALCULATEUR_CODE_HEXA, true, 1000, "@Tvieux");
    Evenement* recent = f.ajouterFullCan(0x0012, 0x12, Evenement::CALCULATEUR_CODE_LETTRE, false,
                                         2000, "@P21115-DIAGPH", "Unité 12");

    TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
    EtatAfficherAntiChrono::ajouterLignes(fenetre, f.tableau());
    ASSERT_EQ(fenetre.nombreLignes(), 2);

    const AffichageJDDFullCan& l0 = *fenetre.ligne(0);
    EXPECT_EQ(l0.codeFormate(), recent->codeDefautFormate());
    // The formatted code depends on the kind of unit: with a letter unit, 0x0012 becomes "P012".
    EXPECT_EQ(l0.codeFormate(), "P012");
    EXPECT_EQ(l0.libelleUCE(), "Unité 12");
    // Both unit bytes used here, 0x12 and 0x52, are shown as "12".
    EXPECT_EQ(l0.codeUCE(), "12");
    EXPECT_EQ(l0.typeEvenement(), 2);
    EXPECT_EQ(l0.typeDefaut(), 2); // not determined (3) is shown as 2
    EXPECT_EQ(l0.typeCalculateur(), 2);
    // The label is built from a phrase, the raw code on four hexadecimal digits, then the event's
    // own text.
    EXPECT_EQ(l0.libelleDefaut(), phrase(21116) + " (0012) : " + phrase(21115));
    EXPECT_EQ(l0.kmDefaut(), 2000u);
    // In this display the separate fault code stays empty; the code is carried by the label and
    // the formatted code.
    EXPECT_EQ(l0.codeDefaut(), "");

    const AffichageJDDFullCan& l1 = *fenetre.ligne(1);
    EXPECT_EQ(l1.codeFormate(), ancien->codeDefautFormate());
    EXPECT_EQ(l1.codeUCE(), "12");
    EXPECT_EQ(l1.typeEvenement(), 1);
    EXPECT_EQ(l1.typeDefaut(), 1);
    EXPECT_EQ(l1.typeCalculateur(), 1);
    EXPECT_EQ(l1.libelleDefaut(), phrase(21116) + " (C001) : vieux");
    EXPECT_EQ(l1.kmDefaut(), 1000u);
}

TEST(LignesQtt, PermanentFlagFollowsTheLid) {
    struct Cas {
        int lid;
        int contextes;
        bool permanent;
    };
    // LID 0x84 is given a disappearance and is still expected permanent, whereas 0x83, 0x85 and
    // 0x88 are not permanent without one. In this list the event's contexts do not decide the
    // flag, unlike in the chronological list.
    const Cas cas[] = {
        {0x83, APPARU, false},        {0x85, APPARU, false}, {0x88, APPARU, false},
        {0x84, APPARU_DISPARU, true}, {0x21, APPARU, true},
    };
    Fabrique f;
    // The faults differ by LID and appear once, so the grouping gives five lines with equal
    // counts. Ties keep the order of first appearance, which lets row i be checked against cas[i].
    for (const Cas& c : cas)
        f.ajouter({c.lid, 1, "0001", "", "@P15459-DIAGPH"}, c.contextes);
    TableauTriQuantite lignes;
    EtatAfficherQtt::triParQuantite(lignes, f.tableau());
    TFenetreJDD fenetre(nullptr);
    EtatAfficherQtt::ajouterLignes(fenetre, lignes);
    ASSERT_EQ(fenetre.nombreLignes(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cas[i].lid);
        const AffichageJDD& l = *fenetre.ligne(i);
        EXPECT_EQ(l.numLID(), cas[i].lid);
        EXPECT_EQ(l.numAbsolu(), 1);
        EXPECT_EQ(l.defautPermanent(), cas[i].permanent);
        EXPECT_EQ(l.nbApparitions(), 1u);
        EXPECT_EQ(l.libelleDefaut(), phrase(15459));
    }
}

TEST(LignesQttFullCan, CountLeadsTheLabel) {
    Fabrique f;
    // Three of the events share code and unit byte and make one line with a count of 3. The second
    // differs by its unit byte, 0x53, and makes a line of its own.
    f.ajouterFullCan(0x4123, 0x52, Evenement::CALCULATEUR_CODE_HEXA, true, 10, "@Tcapteur");
    f.ajouterFullCan(0x4123, 0x53, Evenement::CALCULATEUR_CODE_HEXA, true, 20, "@Tautre");
    f.ajouterFullCan(0x4123, 0x52, Evenement::CALCULATEUR_CODE_HEXA, false, 30, "@Tcapteur");
    f.ajouterFullCan(0x4123, 0x52, Evenement::CALCULATEUR_CODE_HEXA, true, 40, "@Tcapteur");
    TableauTriQuantite lignes;
    EtatAfficherQtt::triParOccurence(lignes, f.tableau());
    TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_QUANTITE);
    EtatAfficherQttFullCan::ajouterLignes(fenetre, lignes);

    ASSERT_EQ(fenetre.nombreLignes(), 2);
    const AffichageJDDFullCan& l0 = *fenetre.ligne(0);
    EXPECT_EQ(l0.nbrDefaut(), 3u);
    EXPECT_EQ(l0.codeUCE(), "12");
    EXPECT_EQ(l0.codeDefaut(), "4123");
    EXPECT_EQ(l0.codeFormate(), "0123");
    EXPECT_EQ(l0.typeDefaut(), 2);
    EXPECT_EQ(l0.typeCalculateur(), 1);
    // The count is placed in front of the label that the anti-chronological list builds, giving
    // here "(3)", then "(4123)", then the event's text.
    EXPECT_EQ(l0.libelleDefaut(), phrase(32163) + " (3) : " + phrase(21116) + " (4123) : capteur");
    const AffichageJDDFullCan& l1 = *fenetre.ligne(1);
    EXPECT_EQ(l1.nbrDefaut(), 1u);
    EXPECT_EQ(l1.codeUCE(), "13");
    EXPECT_EQ(l1.libelleDefaut(), phrase(32163) + " (1) : " + phrase(21116) + " (4123) : autre");
}

} // namespace
