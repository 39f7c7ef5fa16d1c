// The fault-log list windows: rows with all their fields, the frame, the keys they report.
#include "SessionEcrans.h"

#include <logscreens/LogScreens.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>

#include <chrono>

namespace {

// The mileages are stored whatever the flags say. Callers pass 0 when a flag is false, and the
// expected screens then show a dash in that column instead of 0.
AffichageJDD ligneClassique(int lid, int absolu, const std::string& libelle, unsigned nb,
                            bool apparu, unsigned long kmApp, bool disparu, unsigned long kmDisp) {
    AffichageJDD l;
    l.numLID(lid);
    l.numAbsolu(absolu);
    l.libelleDefaut(libelle);
    l.nbApparitions(nb);
    l.estApparu(apparu);
    l.kmApparition(kmApp);
    l.aDisparu(disparu);
    l.kmDisparition(kmDisp);
    // Permanence is derived from disparu, not passed in: a fault that has not gone away shows
    // "Oui" under "Perm.", and one that has shows "Non".
    l.defautPermanent(!disparu);
    return l;
}

// Create() is left to the test so that titles, mileage and rows can be set first. The fourth
// header text is a phrase reference, not literal text: the first test expects it on screen as
// "Information".
void preparer(FenetreListeJDD& f) {
    f.InitWindow(1);
    f.InitZoneClient();
    f.SetHeaderAllText("Véhicule", "VIN 123", "Atelier", "@P346-DIAGPH");
}

class Listes : public SessionEcrans {};

TEST_F(Listes, LaListeChronologiqueMontreLeCadreLesLignesEtLaBarreDeTouches) {
    // The empty script ends the input at once, so the loop records a single screen, drawn before
    // any key. The sizes are lines, then columns: 14 by 60 is also the smallest size the windows
    // accept.
    demarrer("", 14, 60);
    // This is a phrase reference held in global state. The window resolves it and shows it on the
    // second line as "Filtre kilométrage".
    SCREENBASE_GlobalExternalData::gObj().texteEnTeteHote = "@P15436-DIAGPH";
    TFenetreJDD f(&parent);
    preparer(f);
    f.kmCourant(123456);
    f.journalPlein(0);
    f.titre("Journal chronologique");
    f.afficheKm(true);
    f.ajouteDefaut(ligneClassique(0x83, 5, "Batterie faible", 2, true, 1200, true, 1300));
    // The label has 16 characters and the column has room for 15, so the expected row keeps 14 of
    // them and ends with an ellipsis. "Batterie faible" has exactly 15 and is shown whole.
    f.ajouteDefaut(ligneClassique(0x12, 17, "Capteur de pluie", 1, true, 2500, false, 0));
    // This row repeats the LID, number and label of the first one. Both are expected on screen,
    // since the list keeps rows in the order given and does not merge duplicates.
    f.ajouteDefaut(ligneClassique(0x83, 5, "Batterie faible", 2, false, 0, true, 3100));
    f.Create();
    // The index counts from 0 while the footer counts from 1, so 1 puts the marker on the LID 12
    // row and gives "Ligne 2 / 3".
    f.selection(1);
    boucle(f);
    ASSERT_EQ(ecrans().size(), 1u);
    EXPECT_EQ(ecrans()[0], "Véhicule     │ VIN 123      │ Atelier      │ Information\n"
                           "Filtre kilométrage\n"
                           "                   Journal chronologique\n"
                           "────────────────────────────────────────────────────────────\n"
                           " Kilométrage : 123456 km    Journal plein : Non\n"
                           "   LID    N° Libellé           Nb Perm.   Km app.  Km disp.\n"
                           "    83     5 Batterie faible    2  Non       1200      1300\n"
                           ">   12    17 Capteur de plu…    1  Oui       2500         –\n"
                           "    83     5 Batterie faible    2  Non          –      3100\n"
                           "\n"
                           "                                                Ligne 2 / 3\n"
                           "────────────────────────────────────────────────────────────\n"
                           "\n"
                           "F1 Filtres  F6 Détail  F7 Quitter  F9 Menu\n");
}

TEST_F(Listes, SansKilometrageLesColonnesDeKilometrageDisparaissent) {
    demarrer("", 14, 60);
    TFenetreJDD f(&parent);
    preparer(f);
    f.titre("Par quantité");
    f.afficheKm(false);
    // Neither event flag is set, yet "Oui" is expected under "Perm.", because ligneClassique looks
    // at disparu alone.
    f.ajouteDefaut(ligneClassique(0x85, 2, "Défaut de l'habitacle", 3, false, 0, false, 0));
    f.Create();
    boucle(f);
    // ligne() counts from 0: the column headings are at index 5 and the first row is at index 6.
    // The label column takes over the width that the two mileage columns leave.
    EXPECT_EQ(ligne(ecrans()[0], 5), "   LID    N° Libellé                               Nb Perm.");
    EXPECT_EQ(ligne(ecrans()[0], 6), ">   85     2 Défaut de l'habitacle                  3  Oui");
}

TEST_F(Listes, LaListeFullCanMontreLesTypesEtLeKilometrage) {
    demarrer("", 14, 80);
    TFenetreJDDFullCan f(&parent, AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
    preparer(f);
    f.titre("Antichronologique");
    AffichageJDDFullCan a;
    a.codeFormate("P012");
    a.codeUCE("12");
    a.libelleUCE("BSI");
    a.libelleDefaut("Défaut (0012) : Tension");
    // The expected rows show event type 1 as "App." and 2 as "Disp.". The "2/1" under "Typ." is
    // typeDefaut followed by typeCalculateur.
    a.typeEvenement(1);
    a.typeDefaut(2);
    a.typeCalculateur(1);
    a.kmDefaut(45678);
    f.ajouteDefaut(a);
    // The same object is changed and added again. The first row must still show "App." and 45678
    // afterwards, so a row must not follow later changes to the object it was made from.
    a.typeEvenement(2);
    // The unavailable marker is a reserved value that must come out as a dash, never as a number.
    a.kmDefaut(AffichageJDDFullCan::kKmIndisponible);
    f.ajouteDefaut(a);
    f.Create();
    boucle(f);
    const std::string& e = ecrans()[0];
    EXPECT_EQ(ligne(e, 5),
              "  Code Typ. Calculateur Libellé                                      Évén.    Km");
    EXPECT_EQ(ligne(e, 6),
              "> P012 2/1  12 BSI      Défaut (0012) : Tension                      App.  45678");
    EXPECT_EQ(ligne(e, 7),
              "  P012 2/1  12 BSI      Défaut (0012) : Tension                      Disp.     –");
    // No mileage and no log-full line were given.
    EXPECT_EQ(ligne(e, 4), "");
}

TEST_F(Listes, LaListeFullCanParQuantiteMeneParLeNombre) {
    // The first screen is recorded before Down is read, so its marker is still on the row with
    // count 3. The accessors are read after the loop, when the selection has moved to the row with
    // count 1.
    demarrer("Down", 14, 80);
    TFenetreJDDFullCan f(&parent, AffichageJDDFullCan::AFFICHAGE_QUANTITE);
    preparer(f);
    f.titre("Par quantité");
    f.afficheKm(false);
    // The two passes give C003 on unit 12, then C001 on unit 2C. Every identifying value differs,
    // so reading the wrong row would be noticed.
    for (unsigned n : {3u, 1u}) {
        AffichageJDDFullCan l;
        l.nbrDefaut(n);
        l.codeDefaut("C00" + std::to_string(n));
        l.codeUCE(n == 3 ? "12" : "2C");
        l.codeFormate("C00" + std::to_string(n));
        l.libelleDefaut("Occurrences (" + std::to_string(n) + ") : Défaut");
        l.typeDefaut(1);
        l.typeCalculateur(2);
        f.ajouteDefaut(l);
    }
    f.Create();
    boucle(f);
    EXPECT_EQ(ligne(ecrans()[0], 5), "  Nb Code Typ. Cal. Libellé");
    EXPECT_EQ(ligne(ecrans()[0], 6), ">  3 C003 1/2  12   Occurrences (3) : Défaut");
    EXPECT_EQ(f.selection(), 1);
    EXPECT_EQ(f.codeDefaut(), "C001");
    EXPECT_EQ(f.codeUCE(), "2C");
}

// The FullCAN rows lead with the count and the fault code: the other columns leave the label
// room for at least 24 columns of the fault's own label at 80 columns, and a wider terminal gives
// its room to the unit's name and the label.
struct CasLargeur {
    const char* nom;
    AffichageJDDFullCan::TypeAffichage type;
    int colonnes;
    // This goes into every row through nbrDefaut, but into the label text only for the quantity
    // display.
    unsigned nombre;
    bool nomUnite; // the unit's name is shown
    // True when the count is expected in a column of its own, just before the code, and not merely
    // inside the label.
    bool colonneNombre;
};

const CasLargeur kCasLargeur[] = {
    {"événements, 80 colonnes", AffichageJDDFullCan::AFFICHAGE_EVENEMENTS, 80, 1, false, false},
    {"quantité, 80 colonnes", AffichageJDDFullCan::AFFICHAGE_QUANTITE, 80, 4, false, true},
    // The count is in the label: its column goes first when the room is short (a five-character
    // code and a count of two digits or more).
    {"quantité à deux chiffres", AffichageJDDFullCan::AFFICHAGE_QUANTITE, 80, 12, false, false},
    {"quantité à trois chiffres", AffichageJDDFullCan::AFFICHAGE_QUANTITE, 80, 250, false, false},
    {"événements, 160 colonnes", AffichageJDDFullCan::AFFICHAGE_EVENEMENTS, 160, 1, true, false},
    {"quantité, 160 colonnes", AffichageJDDFullCan::AFFICHAGE_QUANTITE, 160, 12, true, true},
};

TEST_F(Listes, LesLignesFullCanMontrentLeLibelleDuDefaut) {
    const std::string propre = "BSI : commande de feux de recul en circuit ouvert côté gauche";
    for (const CasLargeur& c : kCasLargeur) {
        SCOPED_TRACE(c.nom);
        // Each case needs its own session because the terminal width is fixed when it starts.
        demarrer("", 14, c.colonnes);
        TFenetreJDDFullCan f(&parent, c.type);
        preparer(f);
        f.titre("Liste");
        const bool quantite = c.type == AffichageJDDFullCan::AFFICHAGE_QUANTITE;
        AffichageJDDFullCan l;
        l.nbrDefaut(c.nombre);
        l.codeDefaut("8106");
        l.codeUCE("12");
        l.codeFormate("C1106");
        l.libelleUCE("Boîtier de servitude intelligent");
        // For a quantity of 12 this gives "Occurrences (12) : Défaut (8106) : ", and for an event
        // just "Défaut (8106) : ". The longer prefix uses up label width, which is why the number
        // of digits matters at 80 columns.
        const std::string debut =
            (quantite ? "Occurrences (" + std::to_string(c.nombre) + ") : " : std::string()) +
            "Défaut (8106) : ";
        l.libelleDefaut(debut + propre);
        l.typeDefaut(1);
        l.typeCalculateur(2);
        l.typeEvenement(1);
        // Ten digits is the most a 32-bit mileage can need, so the event rows are tested with the
        // mileage column at its widest and the least room left for the label.
        l.kmDefaut(4294967294UL);
        f.ajouteDefaut(l);
        f.Create();
        boucle(f);
        const std::string rangee = ligne(ecrans().back(), 6);
        const std::size_t p = rangee.find(debut);
        // This has to be an ASSERT: p bounds the search for the count column below, which would
        // mean nothing if the prefix were missing.
        ASSERT_NE(p, std::string::npos) << rangee;
        // substr counts bytes, not columns. The first 24 bytes of this label are plain ASCII, so
        // the two agree; an accented letter among them would make the check cover fewer columns or
        // cut a character in half.
        EXPECT_NE(rangee.find(debut + propre.substr(0, 24)), std::string::npos) << rangee;
        // The name is searched without its last word, so a shortened name still counts as shown.
        EXPECT_EQ(rangee.find("Boîtier de servitude") != std::string::npos, c.nomUnite) << rangee;
        // rfind accepts matches starting at p or earlier, so the search stays to the left of the
        // label. With a count of 12 it looks for " 12 C1106", which the "(12)" inside the label
        // cannot satisfy.
        EXPECT_EQ(rangee.rfind(" " + std::to_string(c.nombre) + " C1106", p) != std::string::npos,
                  c.colonneNombre)
            << rangee;
        EXPECT_NE(rangee.find("C1106 1/2"), std::string::npos) << rangee;
        if (!quantite) {
            EXPECT_NE(rangee.find("4294967294"), std::string::npos) << rangee;
        }
        if (c.colonnes >= 160) {
            EXPECT_NE(rangee.find(propre), std::string::npos) << rangee;
        }
        // The window is closed while its session is still running, and the session is stopped
        // before the next pass starts one with another width.
        f.Destroy(0);
        SessionTerminal::instance().arreter();
    }
}

TEST_F(Listes, LaLigneChoisieDonneSonIdentification) {
    demarrer("Down,Down");
    TFenetreJDD f(&parent);
    preparer(f);
    // With no rows yet, the accessors must give 0 and an empty string rather than read a row that
    // does not exist.
    EXPECT_EQ(f.numLID(), 0);
    EXPECT_EQ(f.codeDefaut(), "");
    for (int i = 0; i < 3; ++i) {
        // The rows get LIDs 0x80 to 0x82 and numbers 10 to 12, with codes that end in their index.
        // Two Downs from row 0 must therefore give 0x82, 12, D2 and U2.
        AffichageJDD l = ligneClassique(0x80 + i, 10 + i, "L", 1, true, 0, false, 0);
        l.codeDefaut("D" + std::to_string(i));
        l.codeUCE("U" + std::to_string(i));
        f.ajouteDefaut(l);
    }
    f.Create();
    boucle(f);
    EXPECT_EQ(f.selection(), 2);
    EXPECT_EQ(f.numLID(), 0x82);
    EXPECT_EQ(f.numAbsolu(), 12);
    EXPECT_EQ(f.codeDefaut(), "D2");
    EXPECT_EQ(f.codeUCE(), "U2");
    // An index out of range is brought to the nearest row instead of being refused: 99 becomes 2,
    // the last of three, and -4 becomes 0.
    f.selection(99);
    EXPECT_EQ(f.selection(), 2);
    f.selection(-4);
    EXPECT_EQ(f.selection(), 0);
}

// Moves stop at both ends and do not wrap. Three PgDn would reach 42 and stop at 29, while End
// then PgUp gives 29 - 14 = 15.
TEST_F(Listes, LesTouchesDeDeplacementMenentLaSelection) {
    struct Cas {
        const char* script;
        int selection;
    };
    // 30 rows, 14 in view at 80x24 (a page is 14 rows).
    const Cas cas[] = {
        {"Up", 0},       {"Down", 1},  {"Down,Down,Up", 1},    {"End", 29},      {"End,Down", 29},
        {"End,Home", 0}, {"PgDn", 14}, {"PgDn,PgDn,PgDn", 29}, {"End,PgUp", 15}, {"PgDn,PgUp", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.script);
        demarrer(c.script);
        TFenetreJDD f(&parent);
        preparer(f);
        for (int i = 0; i < 30; ++i)
            f.ajouteDefaut(ligneClassique(1, i, "L" + std::to_string(i), 1, true, 0, false, 0));
        f.Create();
        // boucle() returns the keys the window reported. An empty result shows that movement keys
        // are handled inside the window and do not reach its caller.
        EXPECT_TRUE(boucle(f).empty());
        EXPECT_EQ(f.selection(), c.selection);
    }
}

TEST_F(Listes, LaFenetreNeRapporteQueSesQuatreTouchesEtLeursEquivalents) {
    // Esc followed by 1, 6, 7 or 9 stands for that function key, so each of the four codes is
    // expected twice. F3, F4, Enter, a bare 5 and a final Esc must report nothing. The codes are
    // virtual keys, 112 being F1 and 120 being F9.
    demarrer("F1,F3,F6,Esc,1,F4,Esc,6,F7,Esc,7,Enter,F9,Esc,9,5,Esc");
    TFenetreJDD f(&parent);
    preparer(f);
    f.ajouteDefaut(ligneClassique(1, 1, "L", 1, true, 0, false, 0));
    f.Create();
    EXPECT_EQ(boucle(f), (std::vector<int>{112, 117, 112, 117, 118, 118, 120, 120}));
}

TEST_F(Listes, UneListeVideNeTombePas) {
    // The three moves have no row to go to and must leave the selection at -1. F6 is still
    // reported, so a caller must be ready for a detail request without a selected row.
    demarrer("Down,End,PgDn,F6");
    TFenetreJDD f(&parent);
    preparer(f);
    f.Create();
    EXPECT_EQ(boucle(f), std::vector<int>{117});
    EXPECT_EQ(f.selection(), -1);
    EXPECT_EQ(f.numLID(), 0);
    EXPECT_NE(ecran().find("Aucune ligne à afficher"), std::string::npos);
}

TEST_F(Listes, UneListeDe65535LignesSOuvreEtDefileSansAttendre) {
    std::string script = "End";
    for (int i = 0; i < 200; ++i)
        script += ",PgUp";
    script += ",Home,PgDn,End";
    demarrer(script);
    // The clock covers adding the rows as well as opening and scrolling, so the two-second limit
    // applies to all of it.
    auto debut = std::chrono::steady_clock::now();
    TFenetreJDD f(&parent);
    preparer(f);
    f.afficheKm(true);
    for (int i = 0; i < 65535; ++i)
        f.ajouteDefaut(ligneClassique(0x80 + i % 16, i, "Défaut numéro " + std::to_string(i), 1,
                                      true, static_cast<unsigned long>(i), false, 0));
    f.Create();
    boucle(f);
    auto duree = std::chrono::steady_clock::now() - debut;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(duree).count(), 2000);
    EXPECT_EQ(f.selection(), 65534);
    EXPECT_NE(ecran().find("Défaut numéro 65534"), std::string::npos);
    EXPECT_NE(ecran().find("Ligne 65535 / 65535"), std::string::npos);
    // Screen 0 precedes any key, screen 1 follows End and screen 2 the first PgUp. That page goes
    // from index 65534 to 65520, which the footer shows as 65521.
    EXPECT_NE(ecrans()[1].find("Ligne 65535 / 65535"), std::string::npos);
    EXPECT_NE(ecrans()[2].find("Ligne 65521 / 65535"), std::string::npos);
}

TEST_F(Listes, ALaFinDeLEntreeGetKeyRapporteF7) {
    demarrer("");
    TFenetreJDD f(&parent);
    preparer(f);
    f.Create();
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, 0, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    // 118 is F7. No key was dispatched, yet the window answers as if the user had quit, so code
    // that waits on GetKey() still finishes.
    EXPECT_EQ(f.GetKey(), 118);
}

} // namespace
