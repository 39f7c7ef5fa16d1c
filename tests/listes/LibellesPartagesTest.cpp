// Rows of one fault share the block of their fault's fields (identification, texts, counts,
// types): a shared value must never leak to another fault, to a row set afterwards, or to rows
// already in the window, and what a row holds of its own event stays its own.

#include "EtatAfficherAntiChrono.h"
#include "EtatAfficherChrono.h"
#include "Fabrique.h"

#include <logscreens/AffichageJDDFullCan.h>
#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>
#include <phrasebook/PhraseBook.h>

#include <gtest/gtest.h>

#include <functional>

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

// Every field of the shared block, changed on one of two copies of a row: the other copy keeps
// the value it had.
TEST(LibellesPartages, ChangingAnyFieldOfARowLeavesItsCopiesAsTheyWere) {
    struct Cas {
        const char* champ;
        std::function<void(AffichageJDDFullCan&)> changer;
        std::function<bool(const AffichageJDDFullCan&)> commeAvant;
    };
    const Cas cas[] = {
        {"numLID", [](auto& l) { l.numLID(9); }, [](const auto& l) { return l.numLID() == 1; }},
        {"numAbsolu", [](auto& l) { l.numAbsolu(9); },
         [](const auto& l) { return l.numAbsolu() == 2; }},
        {"codeDefaut", [](auto& l) { l.codeDefaut("9999"); },
         [](const auto& l) { return l.codeDefaut() == "C001"; }},
        {"codeUCE", [](auto& l) { l.codeUCE(std::string("99")); },
         [](const auto& l) { return l.codeUCE() == "52"; }},
        {"libelleDefaut", [](auto& l) { l.libelleDefaut("autre"); },
         [](const auto& l) { return l.libelleDefaut() == "capteur de pluie du pare-brise"; }},
        {"libelleUCE", [](auto& l) { l.libelleUCE("autre"); },
         [](const auto& l) { return l.libelleUCE() == "BSI"; }},
        {"nbApparitions", [](auto& l) { l.nbApparitions(9); },
         [](const auto& l) { return l.nbApparitions() == 3u; }},
        {"codeFormate", [](auto& l) { l.codeFormate("U999"); },
         [](const auto& l) { return l.codeFormate() == "P001"; }},
        {"nbrDefaut", [](auto& l) { l.nbrDefaut(9); },
         [](const auto& l) { return l.nbrDefaut() == 4u; }},
        {"typeCalculateur", [](auto& l) { l.typeCalculateur(2); },
         [](const auto& l) { return l.typeCalculateur() == 1; }},
        {"typeDefaut", [](auto& l) { l.typeDefaut(2); },
         [](const auto& l) { return l.typeDefaut() == 1; }},
        {"kmDefaut", [](auto& l) { l.kmDefaut(9); },
         [](const auto& l) { return l.kmDefaut() == 1000u; }},
        {"typeEvenement", [](auto& l) { l.typeEvenement(2); },
         [](const auto& l) { return l.typeEvenement() == 1; }},
        {"kmApparition", [](auto& l) { l.kmApparition(9); },
         [](const auto& l) { return l.kmApparition() == 5u; }},
        {"estApparu", [](auto& l) { l.estApparu(false); },
         [](const auto& l) { return l.estApparu(); }},
    };
    AffichageJDDFullCan modele;
    modele.numLID(1);
    modele.numAbsolu(2);
    modele.codeDefaut("C001");
    modele.codeUCE("52");
    modele.libelleDefaut("capteur de pluie du pare-brise");
    modele.libelleUCE("BSI");
    modele.nbApparitions(3);
    modele.codeFormate("P001");
    modele.nbrDefaut(4);
    modele.typeCalculateur(1);
    modele.typeDefaut(1);
    modele.kmDefaut(1000);
    modele.typeEvenement(1);
    modele.kmApparition(5);
    modele.estApparu(true);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.champ);
        AffichageJDDFullCan change = modele;
        const AffichageJDDFullCan copie = change;
        c.changer(change);
        EXPECT_FALSE(c.commeAvant(change));
        EXPECT_TRUE(c.commeAvant(copie));
        EXPECT_TRUE(c.commeAvant(modele));
        // The other fields of the changed row stay as they were.
        for (const Cas& autre : cas) {
            if (&autre != &c) {
                EXPECT_TRUE(autre.commeAvant(change)) << autre.champ;
            }
        }
    }
}

// A copy filled again with the values it already holds still shares its texts; a value that
// differs gives it texts of its own.
TEST(LibellesPartages, ARowFilledAgainWithTheSameValuesKeepsSharing) {
    AffichageJDD modele;
    modele.numLID(0x21);
    modele.libelleDefaut("capteur de pluie du pare-brise");
    AffichageJDD copie = modele;
    copie.numLID(0x21);
    copie.libelleDefaut(std::string("capteur de pluie du pare-brise"));
    copie.kmApparition(1200);
    EXPECT_EQ(&copie.libelleDefaut(), &modele.libelleDefaut());
    copie.numLID(0x22);
    EXPECT_NE(&copie.libelleDefaut(), &modele.libelleDefaut());
    EXPECT_EQ(copie.libelleDefaut(), "capteur de pluie du pare-brise");
    EXPECT_EQ(modele.numLID(), 0x21);
    EXPECT_EQ(modele.kmApparition(), 0u);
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

// Events of one fault code that differ in the unit, its label, the unit type or the label each
// show their own; those that differ only in the mileage and the event type share the texts.
TEST(LibellesPartages, AntiChronoRowsShowWhatTheirOwnEventHolds) {
    const auto hexa = Evenement::CALCULATEUR_CODE_HEXA;
    const auto lettre = Evenement::CALCULATEUR_CODE_LETTRE;
    Fabrique f;
    // Added oldest first: the list shows them from the last one.
    f.ajouterFullCan(0xC001, 0x52, hexa, true, 1000, "@Tcapteur", "@TBSI");
    f.ajouterFullCan(0xC001, 0x53, hexa, true, 1100, "@Tcapteur", "@TBSI");
    f.ajouterFullCan(0xC001, 0x52, hexa, true, 1200, "@Tcapteur", "@TBSM");
    f.ajouterFullCan(0xC001, 0x52, lettre, true, 1300, "@Tcapteur", "@TBSI");
    f.ajouterFullCan(0xC001, 0x52, hexa, false, 1400, "@Tcapteur", "@TBSI");

    TFenetreJDDFullCan fenetre(nullptr, AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
    EtatAfficherAntiChrono::ajouterLignes(fenetre, f.tableau());
    ASSERT_EQ(fenetre.nombreLignes(), 5);
    struct Attendu {
        const char* codeUCE;
        const char* libelleUCE;
        int typeCalculateur;
        int typeEvenement;
        unsigned long km;
    };
    const Attendu attendu[] = {
        {"12", "@TBSI", 1, 2, 1400}, {"12", "@TBSI", 2, 1, 1300}, {"12", "@TBSM", 1, 1, 1200},
        {"13", "@TBSI", 1, 1, 1100}, {"12", "@TBSI", 1, 1, 1000},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const AffichageJDDFullCan& l = *fenetre.ligne(i);
        const Evenement& e = *f.tableau()[static_cast<std::size_t>(4 - i)];
        EXPECT_EQ(l.codeUCE(), attendu[i].codeUCE);
        EXPECT_EQ(l.libelleUCE(), attendu[i].libelleUCE);
        EXPECT_EQ(l.typeCalculateur(), attendu[i].typeCalculateur);
        EXPECT_EQ(l.typeEvenement(), attendu[i].typeEvenement);
        EXPECT_EQ(l.kmDefaut(), attendu[i].km);
        EXPECT_EQ(l.codeFormate(), e.codeDefautFormate());
        EXPECT_EQ(l.libelleDefaut(), phrase(21116) + " (C001) : capteur");
    }
    EXPECT_EQ(&fenetre.ligne(0)->libelleDefaut(), &fenetre.ligne(4)->libelleDefaut());
    EXPECT_NE(fenetre.ligne(1)->codeFormate(), fenetre.ligne(0)->codeFormate());
}

// The rows of one fault in the time-order list share its texts; a fault with the same LID and
// absolute number but another label has a row of its own, and both show the count of the LID and
// absolute number.
TEST(LibellesPartages, ChronoRowsOfOneFaultShareItsTexts) {
    const Defaut a{0x21, 1, "1201", "", "@Tcapteur de pluie du pare-brise"};
    const Defaut aAutreLibelle{0x21, 1, "1201", "", "@Tautre"};
    const Defaut b{0x22, 1, "1202", "", "@Tcapteur de pluie du pare-brise"};
    Fabrique f;
    f.ajouter(a, APPARU, 100);
    f.ajouter(b, APPARU_DISPARU, 200, 300);
    f.ajouter(aAutreLibelle, APPARU, 400);
    f.ajouter(a, DISPARU, 0, 500);

    TFenetreJDD fenetre(nullptr);
    EtatAfficherChrono::ajouterLignes(fenetre, f.tableau());
    ASSERT_EQ(fenetre.nombreLignes(), 4);
    const AffichageJDD& a0 = *fenetre.ligne(0);
    const AffichageJDD& b1 = *fenetre.ligne(1);
    const AffichageJDD& a2 = *fenetre.ligne(2);
    const AffichageJDD& a3 = *fenetre.ligne(3);
    EXPECT_EQ(&a0.libelleDefaut(), &a3.libelleDefaut());
    EXPECT_NE(&a0.libelleDefaut(), &b1.libelleDefaut());
    EXPECT_EQ(a0.libelleDefaut(), b1.libelleDefaut());
    EXPECT_EQ(a2.libelleDefaut(), "autre");
    EXPECT_EQ(b1.numLID(), 0x22);
    EXPECT_EQ(a0.nbApparitions(), 2u);
    EXPECT_EQ(a2.nbApparitions(), 2u);
    EXPECT_EQ(a3.nbApparitions(), 2u);
    EXPECT_EQ(b1.nbApparitions(), 1u);
    // What each row holds of its own event.
    EXPECT_TRUE(a0.defautPermanent());
    EXPECT_EQ(a0.kmApparition(), 100u);
    EXPECT_FALSE(a3.defautPermanent());
    EXPECT_FALSE(a3.estApparu());
    EXPECT_EQ(a3.kmDisparition(), 500u);
}

// Enough faults for the lists' tables of models to grow several times while rows are added: every
// row still shows its own fault, and the count of its own LID and absolute number.
TEST(LibellesPartages, ThousandsOfFaultsEachKeepTheirOwnRows) {
    constexpr int FAUTES = 3000;
    Fabrique classique;
    Fabrique fullCan;
    for (int tour = 0; tour < 2; ++tour) {
        for (int k = 0; k < FAUTES; ++k) {
            const std::string libelle = "@Tdéfaut " + std::to_string(k);
            classique.ajouter({k % 256, k / 256, "0001", "", libelle},
                              tour == 0 || k % 3 == 0 ? APPARU : DISPARU, 10u + k);
            fullCan.ajouterFullCan(static_cast<unsigned short>(k), 0x52,
                                   Evenement::CALCULATEUR_CODE_HEXA, tour == 0, 10u + k, libelle);
        }
    }

    TFenetreJDD chrono(nullptr);
    EtatAfficherChrono::ajouterLignes(chrono, classique.tableau());
    ASSERT_EQ(chrono.nombreLignes(), 2 * FAUTES);
    TFenetreJDDFullCan antiChrono(nullptr, AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
    EtatAfficherAntiChrono::ajouterLignes(antiChrono, fullCan.tableau());
    ASSERT_EQ(antiChrono.nombreLignes(), 2 * FAUTES);
    for (int i = 0; i < 2 * FAUTES; ++i) {
        const int k = i % FAUTES;
        const AffichageJDD& l = *chrono.ligne(i);
        ASSERT_EQ(l.libelleDefaut(), "défaut " + std::to_string(k)) << i;
        ASSERT_EQ(l.numLID(), k % 256) << i;
        ASSERT_EQ(l.numAbsolu(), k / 256) << i;
        ASSERT_EQ(l.nbApparitions(), k % 3 == 0 ? 2u : 1u) << i;
        ASSERT_EQ(l.kmApparition(), i < FAUTES || k % 3 == 0 ? 10u + k : 0u) << i;

        // Shown from the last event: row i is event 2 * FAUTES - 1 - i.
        const int n = 2 * FAUTES - 1 - i;
        const Evenement& e = *fullCan.tableau()[static_cast<std::size_t>(n)];
        const AffichageJDDFullCan& f = *antiChrono.ligne(i);
        ASSERT_EQ(f.libelleDefaut(), phrase(21116) + " (" + e.codeDefaut() + ") : défaut " +
                                         std::to_string(n % FAUTES))
            << i;
        ASSERT_EQ(f.codeFormate(), e.codeDefautFormate()) << i;
        ASSERT_EQ(f.typeEvenement(), n < FAUTES ? 1 : 2) << i;
    }
    // The two events of each fault share its model's texts.
    for (int i = 0; i < FAUTES; ++i) {
        ASSERT_EQ(&chrono.ligne(i)->libelleDefaut(), &chrono.ligne(i + FAUTES)->libelleDefaut())
            << i;
        ASSERT_EQ(&antiChrono.ligne(i)->libelleDefaut(),
                  &antiChrono.ligne(i + FAUTES)->libelleDefaut())
            << i;
    }
}

} // namespace
