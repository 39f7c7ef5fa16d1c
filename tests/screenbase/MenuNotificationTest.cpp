// The menu and the notifications: what they show, the key they return, their end on quit.
#include "SessionEcrans.h"

#include <notifkit/NotifKit.h>
#include <owl/TApplication.h>
#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <screenbase/ScreenBase.h>
#include <win/RegistreFenetres.h>

namespace {

class MenuNotification : public SessionEcrans {
protected:
    // ligne is read as the starting line and written back as the chosen one, counting from 0. The
    // empty key set at the end leaves the menu with its standard keys, and the return value must
    // match touche.
    int menu(int& ligne) {
        CThesauRes lignes[2] = {CThesauRes(15457, "DIAGPH"), CThesauRes(15458, "DIAGPH")};
        int touche = 0;
        int r = DoDlgMenu(CThesauRes(3759, "DIAGPH"), lignes, 2, ligne, touche, "Z1", "Z2", "Z3",
                          "Z4", &parent, SetOfKey());
        EXPECT_EQ(r, touche);
        return touche;
    }
};

TEST_F(MenuNotification, LeMenuMontreSesLignesEtSesTouches) {
    demarrer("Down", 14, 60);
    int ligne = 0;
    menu(ligne);
    EXPECT_EQ(ecrans()[0], "Z1           │ Z2           │ Z3           │ Z4\n"
                           "\n"
                           "                  Choix de la présentation\n"
                           "────────────────────────────────────────────────────────────\n"
                           "\n"
                           "  > 1. Liste chronologique des événements\n"
                           "    2. Liste des défauts par nombre d'apparitions\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "────────────────────────────────────────────────────────────\n"
                           "\n"
                           "Entrée Valider  F7 Quitter  F9 Retour\n");
    EXPECT_EQ(ligne, 1);
    // The menu must have removed its own window before returning, or later keys would still go to
    // it.
    EXPECT_EQ(RegistreFenetres::instance().profondeur(), 0u);
}

TEST_F(MenuNotification, LeMenuRendLaLigneEtLaTouche) {
    struct Cas {
        const char* script;
        int ligneDepart;
        int ligne;
        int touche;
    };
    const Cas cas[] = {
        {"Enter", 0, 0, 32},    {"Down,Enter", 0, 1, 32}, {"Down,Down,Enter", 0, 1, 32},
        {"Up,Enter", 1, 0, 32}, {"Enter", 1, 1, 32},      {"F7", 0, 0, 64},
        {"Esc,7", 0, 0, 64},    {"Down,F9", 0, 1, 128},   {"F1,F3,F6,F4,Esc,Enter", 0, 0, 32},
        {"", 0, 0, 64},         {"Down", 0, 1, 64},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.script);
        demarrer(c.script);
        // A copy is needed because DoDlgMenu changes the line and the cases are const.
        int ligne = c.ligneDepart;
        EXPECT_EQ(menu(ligne), c.touche);
        EXPECT_EQ(ligne, c.ligne);
    }
}

TEST_F(MenuNotification, UneToucheDuJeuDonneSonCodeDansLeMenu) {
    demarrer("F1");
    SetOfKey touches;
    // Adding F1 makes it end the menu with code 4. With the empty set used by menu(), the same key
    // is ignored.
    touches.Add(CodesTouches::F1);
    CThesauRes lignes[1] = {CThesauRes(std::string("Seule ligne"))};
    int ligne = 0;
    int touche = 0;
    DoDlgMenu(CThesauRes(std::string("Titre")), lignes, 1, ligne, touche, "", "", "", "", &parent,
              touches);
    EXPECT_EQ(touche, 4);
}

// Offers F9 and F7 and nothing else. The code comes back twice, as the return value and inside
// touche, and the tests check both.
int notifier(TWindow* parent, const std::string& message, Key& touche) {
    SetOfKey touches;
    touches.Add(CodesTouches::F9);
    touches.Add(CodesTouches::F7);
    return AfficheNotification(parent, "Z1", "Z2", "Z3", "Z4", message, touches, 0, touche,
                               GetDicoMapPhrase(346, "DIAGPH"), 2, true);
}

TEST_F(MenuNotification, LaNotificationMontreLeMessageEtSesDeuxTouches) {
    // A screen is recorded at each wait for a key: the first one, one after Enter and one after
    // F1. F9 then closes the notification, which makes three.
    demarrer("Enter,F1,F9", 14, 60);
    Key touche;
    EXPECT_EQ(notifier(&parent, CThesauRes(8388, "DIAGPH").GetText(), touche), 128);
    EXPECT_EQ(touche.GetCode(), 128);
    // Enter and F1 are not offered: the notification waited for F9.
    ASSERT_EQ(ecrans().size(), 3u);
    EXPECT_EQ(ecrans()[0], "Z1           │ Z2           │ Z3           │ Z4\n"
                           "\n"
                           "                        Information\n"
                           "────────────────────────────────────────────────────────────\n"
                           "\n"
                           "\n"
                           "\n"
                           "   Le journal des défauts est vide ou n'a pas pu être lu.\n"
                           "\n"
                           "\n"
                           "\n"
                           "────────────────────────────────────────────────────────────\n"
                           "\n"
                           "F9 Retour  F7 Quitter               Échap+chiffre = touche F\n");
}

TEST_F(MenuNotification, LaNotificationRendF7EtFinitSurLaFinDeLEntree) {
    // The empty script is the end of the input. It must give the same 64 as F7, otherwise the
    // notification would wait forever.
    for (const char* script : {"F7", "Esc,7", ""}) {
        SCOPED_TRACE(script);
        demarrer(script);
        Key touche;
        EXPECT_EQ(notifier(&parent, "Message", touche), 64);
        EXPECT_EQ(touche.GetCode(), 64);
    }
}

TEST_F(MenuNotification, LaNotificationDAttenteSAfficheSansTouche) {
    demarrer("");
    SetOfKey aucune;
    // With no key on offer nothing can close this notification from the keyboard, so the code that
    // opened it has to destroy it. The last line of the screen, where keys are listed, is expected
    // to be empty.
    aucune.Flush();
    Notification* n = new Notification(aucune, &parent, CThesauRes(2105, "DIAGPH").GetText(), 2);
    n->InitWindow(1);
    n->InitZoneClient();
    n->SetHeaderAllText("Z1", "Z2", "Z3", "Z4");
    n->SetHelpText("");
    n->ResetKey();
    n->Create();
    n->ShowWindow(SW_SHOW);
    // The count is taken before UpdateWindow so that an increase proves the text was drawn at
    // once, without a message loop running.
    int avant = SessionTerminal::instance().memoire()->rafraichissements();
    EXPECT_EQ(UpdateWindow(n->GetHandle()), 1);
    SetFocus(n->GetHandle());
    EXPECT_GT(SessionTerminal::instance().memoire()->rafraichissements(), avant);
    std::string e = ecran();
    EXPECT_EQ(ligne(e, 12), "                   Traitement en cours, veuillez patienter...");
    EXPECT_EQ(ligne(e, 23), "");
    // The script is empty, so reading even one key here would reach the end of the input and mark
    // the session as finished.
    EXPECT_TRUE(GetApplicationObject()->PumpWaitingMessages());
    // Waiting for nothing takes no key from the input.
    EXPECT_FALSE(SessionTerminal::instance().finie());
    // Destroy closes the window but does not free the object, which is still queried afterwards
    // and then deleted by the test.
    n->Destroy(0);
    EXPECT_FALSE(n->IsWindow());
    EXPECT_EQ(RegistreFenetres::instance().profondeur(), 0u);
    delete n;
}

} // namespace
