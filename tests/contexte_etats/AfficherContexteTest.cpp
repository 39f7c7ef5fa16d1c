// The context display on the in-memory terminal, driven by key scripts: the way back by F9 in
// each mode, F7, the end of input, and the load-shedding dialog of FullCAN contexts.
#include "Evenements.h"

#include "EtatAfficherContexte.h"
#include "EtatRechercherContexte.h"
#include "EtatRechercherSignificativite.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageContexte.h>
#include <phrasebook/CThesauRes.h>
#include <term/SessionTerminal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected texts are looked up in the phrase book, so the tests compare phrase numbers and do not
// depend on the wording.
std::string diagph(long n) {
    return CThesauRes(n, "DIAGPH").GetText();
}

using Etat = EtatAutomateJdd;
using Mode = DonneesAutomateJdd::ModeAffichage;

// A test first gives donnees a record, then starts a key script, then calls lancer; the screens
// and the trace are read afterwards. GoogleTest builds a new fixture for each test, so neither
// donnees nor the captured trace carries over.
class AfficherContexte : public testing::Test {
protected:
    DonneesAutomateJdd donnees{"defauts", "Zone 1", "Zone 2", "Zone 3", "Zone 4", false, "", ""};
    DebugCapture cap;

    // The terminal session is a singleton that outlives the fixture. It is stopped here so that
    // this happens even when an assertion has ended the test early.
    void TearDown() override { SessionTerminal::instance().arreter(); }

    // Must run before lancer, which reads its keys from this script. ASSERT_TRUE can be used here
    // because the function returns void.
    void script(const std::string& touches) {
        std::string erreur;
        ASSERT_TRUE(SessionTerminal::instance().demarrerScript(touches, "", erreur)) << erreur;
    }

    // The record is handed to donnees, which holds none any more once the display has ended, so
    // the returned pointer must not be used after lancer. The default of -1 stands for a context
    // without a load-shedding level.
    AffichageContexte* record(int delestage = -1) {
        auto* contexte = new AffichageContexte();
        contexte->titre("Contexte de test");
        contexte->libelleDefaut("Défaut de test");
        contexte->libellesContexte(StringVector{"Tension"});
        contexte->apparition(StringVector{"12.5 V"});
        contexte->disparition(StringVector{"13.0 V"});
        contexte->valeurFixe(StringVector{"BSI"});
        contexte->modeAffichageFullCan(AffichageContexte::MODE_FULLCAN_SANS_VA);
        contexte->valeurDelestage(delestage);
        donnees.contexte(contexte);
        return contexte;
    }

    // The mode is set before the state runs, because it decides both the window that is shown and
    // the list to which F9 returns.
    Etat::EtatAutomate lancer(Mode mode) {
        donnees.mode(mode);
        EtatAfficherContexte etat;
        return etat.activer(donnees, Etat::RECHERCHER_CONTEXTE);
    }

    const std::vector<std::string>& ecrans() { return SessionTerminal::instance().ecrans(); }

    // The screens on which the load-shedding dialog was waiting.
    std::vector<std::string> ecransDelestage() {
        // The dialog is recognised by phrase 20125, which does not belong to the context window.
        // Copies are returned, so the caller can keep them while it looks at other screens.
        std::vector<std::string> dialogues;
        for (const std::string& e : ecrans())
            if (e.find(diagph(20125)) != std::string::npos)
                dialogues.push_back(e);
        return dialogues;
    }
};

TEST_F(AfficherContexte, WithoutARecordTheTechnicianIsNotified) {
    script("F9");
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO), Etat::NOTIFIER);
    EXPECT_EQ(donnees.phraseNotification(), diagph(15461));
    EXPECT_EQ(cap->texts("src\\eContxt"),
              (std::vector<std::string>{"EtatAfficherContexte::activer",
                                        "EtatAfficherContexte::activer : NOTIFIER"}));
    // The F9 of the script is not needed: without a record the state returns before it shows
    // anything.
    EXPECT_TRUE(ecrans().empty());
}

// The trace lines are compared as a complete ordered list, so a line added to or removed from the
// state's trace breaks the case.
struct CasRetour {
    Mode mode;
    Etat::EtatAutomate retour;
    std::vector<std::string> lignes;
};

// WithParamInterface adds GetParam to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class RetourParF9 : public AfficherContexte, public testing::WithParamInterface<CasRetour> {};

TEST_P(RetourParF9, BackToTheListOfTheModeAndTheRecordDeleted) {
    // With level 4 the FullCAN modes have the dialog at hand, and F9 must still lead straight back
    // to the list.
    record(4);
    script("F9");
    EXPECT_EQ(lancer(GetParam().mode), GetParam().retour);
    EXPECT_EQ(cap->texts("src\\eContxt"), GetParam().lignes);
    EXPECT_EQ(donnees.contexte(), nullptr);
    ASSERT_EQ(ecrans().size(), 1u);
    EXPECT_NE(ecrans()[0].find("Zone 1"), std::string::npos);
    EXPECT_NE(ecrans()[0].find("Contexte de test"), std::string::npos);
}

const std::string kActiver = "EtatAfficherContexte::activer";
// The spaces at both ends and after the colons are part of the compared text.
const std::string kCreationFullCan = " EtatAfficherContexte:: creation IhmContextFullCan ";
// Shared by the classic and the FullCAN mode of the same kind, as is kQtt. What sets the FullCAN
// modes apart in the trace is the creation line before it.
const std::string kChrono = "EtatAfficherContexte::activer : Mode Chronologique";
const std::string kQtt = "EtatAfficherContexte::activer : Mode par quantite";

// MODE_AUCUN also shows its record on one screen, but it has no list to return to and ends in the
// menu.
INSTANTIATE_TEST_SUITE_P(
    Modes, RetourParF9,
    testing::Values(CasRetour{DonneesAutomateJdd::MODE_CHRONO,
                              Etat::AFFICHAGE_CHRONO,
                              {kActiver, kChrono,
                               "EtatAfficherContexte::activer : AFFICHAGE_CHRONO"}},
                    CasRetour{DonneesAutomateJdd::MODE_QTT,
                              Etat::AFFICHAGE_QTT,
                              {kActiver, kQtt, "EtatAfficherContexte::activer : AFFICHAGE_QTT"}},
                    CasRetour{DonneesAutomateJdd::MODE_ANTI_CHRONO,
                              Etat::AFFICHAGE_ANTI_CHRONO,
                              {kActiver, kCreationFullCan, kChrono,
                               "EtatAfficherContexte::activer : AFFICHAGE_ANTI_CHRONO"}},
                    CasRetour{DonneesAutomateJdd::MODE_QTT_FULL_CAN,
                              Etat::AFFICHAGE_QTT_FULL_CAN,
                              {kActiver, kCreationFullCan, kQtt,
                               "EtatAfficherContexte::activer : AFFICHAGE_QTT_FULL_CAN"}},
                    CasRetour{DonneesAutomateJdd::MODE_AUCUN,
                              Etat::RETOUR_MENU,
                              {kActiver, "EtatAfficherContexte::activer : Mode par défaut",
                               "EtatAfficherContexte::activer : RETOUR_MENU"}}));

TEST_F(AfficherContexte, F7LeavesTheFeature) {
    record();
    // Down comes first to show that another key keeps the window open. F9 would then lead to the
    // chronological list in this mode; F7 must not.
    script("Down,F7");
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO), Etat::RETOUR_GENERAL);
    EXPECT_TRUE(cap->contains("EtatAfficherContexte::activer : RETOUR_GENERAL"));
    EXPECT_EQ(donnees.contexte(), nullptr);
}

TEST_F(AfficherContexte, TheEndOfInputGoesBackToTheMenu) {
    record();
    // No leaving key follows, so the script runs out while the window waits. The state has to end
    // by itself, and in the menu, not in the list by quantity that F9 would give.
    script("Down");
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_QTT), Etat::RETOUR_MENU);
    EXPECT_EQ(donnees.contexte(), nullptr);
    EXPECT_FALSE(cap->contains("EtatAfficherContexte::activer : RETOUR_GENERAL"));
}

TEST_F(AfficherContexte, F6ShowsTheLoadSheddingLevelOfAFullCanContext) {
    record(4);
    // F6 opens the dialog, the first F9 closes it and the second one leaves the context window.
    script("F6,F9,F9");
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_ANTI_CHRONO), Etat::AFFICHAGE_ANTI_CHRONO);
    const std::vector<std::string> dialogues = ecransDelestage();
    ASSERT_EQ(dialogues.size(), 1u);
    // Level 4: lines 2, 3 and 5 are marked.
    const long phrases[9] = {12460, 20121, 20122, 19454, 19455, 19456, 19457, 20124, 20125};
    const bool marquees[9] = {false, true, true, false, true, false, false, false, false};
    // Each search starts where the previous label was found, so the labels have to follow one
    // another on the screen in the order of the array.
    std::size_t position = 0;
    for (int i = 0; i < 9; ++i) {
        const std::string libelle = diagph(phrases[i]);
        position = dialogues[0].find(libelle, position);
        ASSERT_NE(position, std::string::npos) << libelle;
        // On a last line without a line feed this is npos. The length computed from it is then
        // larger than the rest of the text, and substr stops at the end.
        const std::size_t finLigne = dialogues[0].find('\n', position);
        // Looks only behind the label, so that an X inside the label itself is not taken for a
        // mark.
        const std::string reste =
            dialogues[0].substr(position + libelle.size(), finLigne - position - libelle.size());
        EXPECT_EQ(reste.find('X') != std::string::npos, marquees[i]) << libelle;
    }
    EXPECT_NE(dialogues[0].find("Zone 4"), std::string::npos);
    // Back on the context window after the dialog.
    EXPECT_NE(ecrans().back().find("Contexte de test"), std::string::npos);
    EXPECT_EQ(donnees.contexte(), nullptr);
}

TEST_F(AfficherContexte, AnInputEndingInsideTheDialogClosesIt) {
    record(6);
    script("F6");
    // The input ends inside the dialog, and that has to close the window beneath it too: the
    // result is the menu, as when input ends in the window, and not the FullCAN list.
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_QTT_FULL_CAN), Etat::RETOUR_MENU);
    EXPECT_EQ(ecransDelestage().size(), 1u);
    EXPECT_EQ(donnees.contexte(), nullptr);
}

struct CasSansF6 {
    Mode mode;
    int niveau;
    Etat::EtatAutomate retour;
};

class SansDelestage : public AfficherContexte, public testing::WithParamInterface<CasSansF6> {};

TEST_P(SansDelestage, F6IsNotOffered) {
    record(GetParam().niveau);
    // If F6 did open the dialog, F9 would only close it and the input would end in the context
    // window, giving RETOUR_MENU. Both expectations would then fail.
    script("F6,F9");
    EXPECT_EQ(lancer(GetParam().mode), GetParam().retour);
    EXPECT_TRUE(ecransDelestage().empty());
}

// The first two cases have a usable level but a classic mode; the last two have a FullCAN mode but
// 255 or -1, for which no level is shown.
INSTANTIATE_TEST_SUITE_P(
    Cas, SansDelestage,
    testing::Values(
        CasSansF6{DonneesAutomateJdd::MODE_QTT, 4, Etat::AFFICHAGE_QTT},
        CasSansF6{DonneesAutomateJdd::MODE_CHRONO, 4, Etat::AFFICHAGE_CHRONO},
        CasSansF6{DonneesAutomateJdd::MODE_QTT_FULL_CAN, 255, Etat::AFFICHAGE_QTT_FULL_CAN},
        CasSansF6{DonneesAutomateJdd::MODE_QTT_FULL_CAN, -1, Etat::AFFICHAGE_QTT_FULL_CAN}));

// ---------------------------------------------------------------------------------------------
// From the search to the display

TEST_F(AfficherContexte, TheContextOfAClassicEventIsShownSideBySide) {
    Evenements evts;
    // Group B shows speed and engine speed after the battery and SEV lines, so the values at 255
    // for the two temperatures are not displayed.
    Evenement& e = evts.ajouter(3, 4, 'B');
    ValeursContexte app = Classique{12.46f, 2, 30.0f, 255.0f, 255.0f, 850.0f}.contexte();
    app.km(1200);
    ValeursContexte disp = Classique{13.0f, 0, 0.0f, 255.0f, 255.0f, 1850.0f}.contexte();
    disp.km(1300);
    e.apparition(&app);
    e.disparition(&disp);
    // Places the events in the journal as the filter result. The search reads that result, so this
    // must come before it.
    evts.filtrer(*donnees.journalDftCom());
    donnees.mode(DonneesAutomateJdd::MODE_CHRONO);
    donnees.numDefaut(0);
    EtatRechercherContexte recherche;
    // The search builds the record inside donnees and lancer then displays that same record;
    // stopping here on another result avoids displaying nothing.
    ASSERT_EQ(recherche.activer(donnees, Etat::AFFICHAGE_CHRONO), Etat::AFFICHAGE_CONTEXTE);

    script("F9");
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_CHRONO), Etat::AFFICHAGE_CHRONO);
    ASSERT_EQ(ecrans().size(), 1u);
    const std::string& ecran = ecrans()[0];
    // The screen writes a decimal comma where the record holds a point: 850.0 is shown as 850,0.
    // Phrases 2465 and 3726 are the texts of the SEV values 2, at the appearance, and 0, at the
    // disappearance.
    for (const std::string& texte :
         {diagph(8798), diagph(5424), "850,0 " + diagph(1530), std::string("1850,0"), diagph(2465),
          diagph(3726), std::string("1200"), std::string("1300")})
        EXPECT_NE(ecran.find(texte), std::string::npos) << texte << "\n" << ecran;
}

TEST_F(AfficherContexte, TheSignificantContextOfAFaultIsShown) {
    Evenements evts;
    // Three appearances of one fault that differ by engine speed alone: 1500 twice, then 300.
    for (int i = 0; i < 3; ++i) {
        const ValeursContexte app =
            Classique{12.5f, 2, 10.0f, 255.0f, 255.0f, i == 2 ? 300.0f : 1500.0f}.contexte();
        evts.ajouter(7, 8, 'B').apparition(&app);
    }
    evts.filtrer(*donnees.journalDftCom());
    donnees.mode(DonneesAutomateJdd::MODE_QTT);
    // The mode by quantity designates a fault by its LID and absolute number, where the
    // chronological mode uses a line number.
    donnees.numLID(7);
    donnees.numAbsolu(8);
    EtatRechercherSignificativite recherche;
    ASSERT_EQ(recherche.activer(donnees, Etat::AFFICHAGE_QTT), Etat::AFFICHAGE_CONTEXTE);

    script("F9");
    EXPECT_EQ(lancer(DonneesAutomateJdd::MODE_QTT), Etat::AFFICHAGE_QTT);
    ASSERT_EQ(ecrans().size(), 1u);
    for (const std::string& texte : {diagph(15460), diagph(15448), diagph(1371)})
        EXPECT_NE(ecrans()[0].find(texte), std::string::npos) << texte << "\n" << ecrans()[0];
}

} // namespace
