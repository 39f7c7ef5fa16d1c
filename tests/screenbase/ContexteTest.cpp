// The context windows: the classic table at appearance and disappearance, the FullCAN modes,
// F6 only when made available.
#include "SessionEcrans.h"

#include <logscreens/LogScreens.h>

namespace {

// Checks the text that two context windows, TJDD_CA and IhmContextFullCan, put on a scripted
// terminal. The builders fill an AffichageContexte, ouvrir hands it to a window and creates it,
// and boucle plays the keys given to demarrer and returns the codes the window reported. The tests
// then read ecrans(), where entry 0 is the first screen and later entries follow the keys.
// demarrer has to come first, because it sets the script and the size of the terminal on which the
// window draws.
StringVector liste(std::initializer_list<const char*> textes) {
    StringVector v;
    for (const char* t : textes)
        v.push_back(t);
    return v;
}

AffichageContexte contexteClassique() {
    AffichageContexte c;
    c.titre("Contexte du défaut");
    c.libelleDefaut("Batterie faible");
    c.libellesContexte(
        liste({"Tension batterie", "État SEV", "Vitesse véhicule", "Régime moteur"}));
    c.libellesContexte2(liste({"", "", "", ""}));
    // Raw values as the window receives them: on the screen the decimal point becomes a comma and
    // the trailing blank goes, so "850.0 " is expected as "850,0".
    c.apparition(liste({"12.5 V", "Contact mis", "Non disponible", "850.0 "}));
    // Two values for four labels, on purpose: the rows without a disappearance value must show a
    // dash instead of being dropped or read past the end of the list.
    c.disparition(liste({"13.1 V", "Arrêt"}));
    c.apparition2({});
    c.disparition2({});
    c.kmPremiereApparition(1200);
    c.kmPremiereDisparition(1300);
    c.kmDerniereApparition(5400);
    c.kmDerniereDisparition(5600);
    c.nbApparition(3);
    return c;
}

// A template because the two window classes take the same calls. The data and the mileage switch
// are set before Create, so the first screen already holds them.
template <class Fenetre> void ouvrir(Fenetre& f, const AffichageContexte& c, bool km) {
    f.InitWindow(1);
    f.SetHeaderAllText("Z1", "Z2", "Z3", "Z4");
    f.afficheKm(km);
    f.affecteDonnees(c);
    f.InitZoneClient();
    f.Create();
}

class Contexte : public SessionEcrans {};

TEST_F(Contexte, LeContexteClassiqueMontreLesDeuxColonnesEtLesKilometrages) {
    demarrer("", 24, 80);
    TJDD_CA f(&parent);
    ouvrir(f, contexteClassique(), true);
    f.Affiche();
    boucle(f);
    // The whole screen is compared, blanks included. The longest labels have 16 characters, which
    // puts the first value column at 20; the remaining 60 columns are shared equally, so the
    // second starts at 50.
    EXPECT_EQ(ecrans()[0],
              "Z1                │ Z2                │ Z3                │ Z4\n"
              "\n"
              "                               Contexte du défaut\n"
              "────────────────────────────────────────────────────────────────────────────────\n"
              " Défaut : Batterie faible\n"
              "\n"
              " Libellé            Apparition                    Disparition\n"
              " Tension batterie   12,5 V                        13,1 V\n"
              " État SEV           Contact mis                   Arrêt\n"
              " Vitesse véhicule   Non disponible                –\n"
              " Régime moteur      850,0                         –\n"
              "\n"
              " Première apparition : 1200 km           Première disparition : 1300 km\n"
              " Dernière apparition : 5400 km           Dernière disparition : 5600 km\n"
              " Nombre d'apparitions : 3\n"
              "\n"
              "\n"
              "\n"
              "\n"
              "\n"
              "\n"
              "────────────────────────────────────────────────────────────────────────────────\n"
              "\n"
              "F7 Quitter  F9 Retour                                   Échap+chiffre = touche F\n");
}

TEST_F(Contexte, SansKilometrageLeBlocDesKilometragesNApparaitPas) {
    demarrer("");
    TJDD_CA f(&parent);
    ouvrir(f, contexteClassique(), false);
    boucle(f);
    // Same data as the full-screen test with the switch off: the mileages are still in the
    // structure, so their absence comes from afficheKm(false). The value checked next shows that
    // the table itself was drawn.
    EXPECT_EQ(ecrans()[0].find("Première apparition"), std::string::npos);
    EXPECT_NE(ecrans()[0].find("12,5 V"), std::string::npos);
}

TEST_F(Contexte, F6NEstOffertQueSiElleEstRendueDisponible) {
    for (bool disponible : {false, true}) {
        SCOPED_TRACE(disponible);
        // Restarted on each pass, so ecrans()[0] is the first screen of that pass. Esc followed by
        // 6 stands for F6, so the script asks for F6 twice.
        demarrer("F6,Esc,6,F9");
        IhmContextFullCan f(&parent);
        ouvrir(f, AffichageContexte{}, true);
        // Not called with false on the other pass: that one checks the state a new window has by
        // default.
        if (disponible)
            f.SetAvailableF6(true);
        std::vector<int> touches = boucle(f);
        std::string barre = ligne(ecrans()[0], 23);
        if (disponible) {
            // 117 is the virtual key code of F6 and 120 that of F9: two requests by F6, then the
            // way out.
            EXPECT_EQ(touches, (std::vector<int>{117, 117, 120}));
            EXPECT_EQ(barre.find("F6 Délestage  F7 Quitter  F9 Retour"), 0u) << barre;
        } else {
            EXPECT_EQ(touches, std::vector<int>{120});
            EXPECT_EQ(barre.find("F7 Quitter  F9 Retour"), 0u) << barre;
        }
    }
}

// Builds the data for one display mode. The four fixed rows are common to the modes; mode 2 adds
// one value per variable, mode 4 a value at appearance and one at disappearance, and modes 1 and 3
// add nothing.
AffichageContexte contexteFullCan(int mode) {
    AffichageContexte c;
    c.titre("Contexte de l'événement");
    c.libelleDefaut("(0012) : Tension");
    c.libellesContexte(liste({"Calculateur", "Défaut", "Kilométrage", "Type d'événement"}));
    c.valeurFixe(liste({"BSI", "(0012) : Tension", "45678 km", "Apparition"}));
    c.modeAffichageFullCan(mode);
    if (mode == 2) {
        c.libellesContexte2(liste({"Niveau de délestage", "Phase de vie du véhicule"}));
        c.valeurCtx(liste({"4", "Contact mis"}));
    }
    if (mode == 4) {
        c.libellesContexte2(liste({"Tension batterie", "Phase de vie du véhicule"}));
        c.apparition(liste({"de 11.5 à 12.9 V", "Contact mis"}));
        c.disparition(liste({"de 12.8 à 13.9 V", "Veille"}));
    }
    return c;
}

TEST_F(Contexte, ChaqueModeFullCanMontreSesValeurs) {
    struct Cas {
        int mode;
        // The empty string that ends each case checks that the body stops there; for modes 1 and 3
        // it proves that no block of variables follows the fixed rows.
        std::vector<std::string> lignes; // body lines 0..
    };
    const Cas cas[] = {
        {1,
         {" Calculateur        BSI", " Défaut             (0012) : Tension",
          " Kilométrage        45678 km", " Type d'événement   Apparition", ""}},
        {2,
         {" Calculateur        BSI", " Défaut             (0012) : Tension",
          " Kilométrage        45678 km", " Type d'événement   Apparition", "",
          " Variables associées", " Niveau de délestage        4",
          " Phase de vie du véhicule   Contact mis", ""}},
        {3,
         {" Calculateur        BSI", " Défaut             (0012) : Tension",
          " Kilométrage        45678 km", " Type d'événement   Apparition", ""}},
        {4,
         {" Calculateur        BSI", " Défaut             (0012) : Tension",
          " Kilométrage        45678 km", " Type d'événement   Apparition", "",
          " Variables associées",
          " Libellé                    Apparition                Disparition",
          " Tension batterie           de 11,5 à 12,9 V          de 12,8 à 13,9 V",
          " Phase de vie du véhicule   Contact mis               Veille", ""}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        demarrer("");
        IhmContextFullCan f(&parent);
        ouvrir(f, contexteFullCan(c.mode), false);
        boucle(f);
        EXPECT_EQ(ligne(ecrans()[0], 2), "                            Contexte de l'événement");
        for (std::size_t i = 0; i < c.lignes.size(); ++i)
            EXPECT_EQ(ligne(ecrans()[0], 4 + static_cast<int>(i)), c.lignes[i]) << i;
    }
}

TEST_F(Contexte, UnCorpsTropLongDefileAvecLesFleches) {
    AffichageContexte c = contexteFullCan(2);
    StringVector libelles;
    StringVector valeurs;
    for (int i = 0; i < 40; ++i) {
        libelles.push_back("Variable " + std::to_string(i));
        valeurs.push_back(std::to_string(i * 10));
    }
    c.libellesContexte2(libelles);
    c.valeurCtx(valeurs);
    demarrer("Down,End,Up,PgUp,Home");
    IhmContextFullCan f(&parent);
    ouvrir(f, c, false);
    boucle(f);
    EXPECT_EQ(ligne(ecrans()[0], 4), " Calculateur        BSI");
    // End shows the last line at the bottom, Up moves the view by one, PgUp by a page.
    EXPECT_EQ(ligne(ecrans()[2], 20).rfind(" Variable 39", 0), 0u) << ecrans()[2];
    EXPECT_EQ(ligne(ecrans()[3], 20).rfind(" Variable 38", 0), 0u) << ecrans()[3];
    EXPECT_EQ(ligne(ecrans()[4], 4).rfind(" Variable 6 ", 0), 0u) << ecrans()[4];
    EXPECT_EQ(ligne(ecrans()[5], 4), " Calculateur        BSI");
}

} // namespace
