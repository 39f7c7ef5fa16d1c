// The classic layout: header, records keyed by LID and absolute number, pairing of appearances
// and disappearances, context values placed by group, and the choice of the file.
#include "EnvironnementJdd.h"

#include <generator/GenerateurJdd.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

// The source name under which the capture files the traces of the load. The string holds a single
// backslash.
const char* const kSource = "src\\JDDOBJ";

// Test table: the key (3, 7) of the pairing cases, one fault per group, one whose group is no
// letter of A to F, one with an empty group.
class LectureClassique : public ::testing::Test {
protected:
    // Each row is a LID, an absolute number and a group. From 0x0A to 0x0F the last hexadecimal
    // digit is also the group letter, so a test can be read without this table. LID 0x44 must stay
    // out of it, as one test needs an unknown key.
    LectureClassique()
        : m_env({{3, 7, 'A'},
                 {0x0A, 1, 'A'},
                 {0x0B, 1, 'B'},
                 {0x0C, 1, 'C'},
                 {0x0D, 1, 'D'},
                 {0x0E, 1, 'E'},
                 {0x0F, 1, 'F'},
                 {0x20, 1, 'Z'},
                 {0x21, 1, 0}}) {}

    EnvironnementJdd m_env;
};

// Builds the JSON of one record. The kind is put between quotes, so a test that needs a numeric
// kind writes its record by hand.
std::string enregistrement(int lid, int absolu, const char* genre, unsigned km,
                           const std::string& valeurs = "") {
    return "{\"numLID\": " + std::to_string(lid) + ", \"numAbsolu\": " + std::to_string(absolu) +
           ", \"genre\": \"" + genre + "\", \"km\": " + std::to_string(km) + ", \"valeurs\": [" +
           valeurs + "]}";
}

// Wraps records in a description with the full flag at 1 and a total mileage of 1234, which
// several tests check. The extra text lands between two members, so it must bring its own leading
// comma, as in ', "nbEnregistrements": 1'.
std::string journal(const std::vector<std::string>& enregistrements,
                    const std::string& extra = "") {
    std::string json = R"({"format": "classique", "jddPlein": 1, "kmTotal": 1234)" + extra +
                       R"(, "enregistrements": [)";
    for (std::size_t i = 0; i < enregistrements.size(); ++i)
        json += (i ? ", " : "") + enregistrements[i];
    return json + "]}";
}

// Builds a list of type 4 values, the floats, for the last argument of enregistrement. An empty
// list gives an empty text, that is, a record without values.
std::string reels(std::initializer_list<double> valeurs) {
    std::string texte;
    for (double v : valeurs)
        texte += std::string(texte.empty() ? "" : ", ") +
                 "{\"type\": 4, \"valeur\": " + std::to_string(v) + "}";
    return texte;
}

} // namespace

// The two entry points differ here: remplir succeeds once it has read a count of zero, while
// initialiserJdd also requires at least one event.
TEST_F(LectureClassique, AHeaderWithoutRecordsLoadsButGivesAnEmptyJournal) {
    m_env.ecrire(journal({}));
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    EXPECT_TRUE(jdd.remplir());
    EXPECT_EQ(jdd.jddPlein(), 1);
    EXPECT_EQ(jdd.kmTotal(), 1234u);
    EXPECT_EQ(capture->texts(kSource),
              (std::vector<std::string>{"JddObj::lireKmTotal : 1234", "JddObj::lireNbDefaut : 0"}));

    // A new object and an emptied capture make sure that the messages checked next come from this
    // second load alone.
    JddObj autre(EnvironnementJdd::kTable);
    capture.sink().clear();
    EXPECT_FALSE(autre.initialiserJdd(false, "", ""));
    EXPECT_TRUE(
        capture->contains("JddObj::initialiserJdd : aucun evenement dans le journal des défauts"));
    // An empty journal has a message of its own and must not be reported as a failed read.
    EXPECT_FALSE(capture->contains("JddObj::initialiserJdd : Remplissage KO"));
}

TEST_F(LectureClassique, AFileCutInsideTheCountFailsAndKeepsTheHeaderRead) {
    DescriptionJdd d = lireDescriptionJdd(journal({enregistrement(3, 7, "apparition", 10)}));
    // The full flag takes 1 byte and the total mileage 4, so 6 bytes leave one of the two bytes of
    // the count.
    d.longueur = 6;
    m_env.ecrire(d);
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    EXPECT_FALSE(jdd.initialiserJdd(false, "", ""));
    EXPECT_EQ(echecsDeLecture(capture),
              std::vector<std::string>{"JddObj::nbDefaut : erreur recuperation nb evenement"});
    EXPECT_TRUE(capture->contains("JddObj::initialiserJdd : Remplissage KO"));
    EXPECT_TRUE(jdd.listeEvenement().empty());
    // A failed load empties the event list but leaves the header fields that were read before the
    // cut.
    EXPECT_EQ(jdd.kmTotal(), 1234u);
    EXPECT_EQ(jdd.jddPlein(), 1);
}

TEST_F(LectureClassique, AMissingFileCannotBeOpened) {
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    EXPECT_FALSE(jdd.initialiserJdd(false, "", ""));
    EXPECT_EQ(echecsDeLecture(capture),
              std::vector<std::string>{"Erreur ouverture fichier de la com"});
    EXPECT_TRUE(capture->contains("JddObj::initialiserJdd : Remplissage KO"));
}

// A disappearance closes the latest appearance of its key that is still open. The one at 300
// therefore closes the appearance at 200, and the one at 400 goes back to the appearance at 100.
TEST_F(LectureClassique, TwoAppearancesAreClosedMostRecentFirst) {
    m_env.ecrire(journal(
        {enregistrement(3, 7, "apparition", 100), enregistrement(3, 7, "apparition", 200),
         enregistrement(3, 7, "disparition", 300), enregistrement(3, 7, "disparition", 400)}));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    const TableauEvenements& liste = jdd.listeEvenement();
    ASSERT_EQ(liste.size(), 2u);
    // Events keep the order in which their appearances were read, whatever the order in which they
    // are closed.
    EXPECT_EQ(liste[0]->apparition()->km(), 100u);
    ASSERT_NE(liste[0]->disparition(), nullptr);
    EXPECT_EQ(liste[0]->disparition()->km(), 400u);
    EXPECT_EQ(liste[1]->apparition()->km(), 200u);
    ASSERT_NE(liste[1]->disparition(), nullptr);
    EXPECT_EQ(liste[1]->disparition()->km(), 300u);
    for (const Evenement* e : liste)
        EXPECT_EQ(e->typeEvenement(), Evenement::DISPARITION);
    // Both events are closed, so the search for an open appearance of this key finds none.
    EXPECT_EQ(jdd.rechercherApparition(3, 7), -1);
}

TEST_F(LectureClassique, ADisappearanceWithoutItsAppearanceIsAnEventOfItsOwn) {
    // The second disappearance finds the only appearance closed already.
    m_env.ecrire(
        journal({enregistrement(3, 7, "apparition", 100), enregistrement(3, 7, "disparition", 200),
                 enregistrement(0x0E, 1, "disparition", 300, reels({12.5}))}));
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    ASSERT_EQ(jdd.listeEvenement().size(), 2u);
    // The first two records share event 0, so the lone disappearance is event 1.
    const Evenement& seul = *jdd.listeEvenement()[1];
    EXPECT_EQ(seul.numLID(), 0x0E);
    EXPECT_EQ(seul.apparition(), nullptr);
    ASSERT_NE(seul.disparition(), nullptr);
    EXPECT_EQ(seul.disparition()->km(), 300u);
    EXPECT_EQ(seul.disparition()->tensionBatterie(), 12.5f);
    EXPECT_EQ(seul.typeEvenement(), Evenement::DISPARITION);
    EXPECT_EQ(seul.groupe(), 'E');
    // Group A of key (3, 7) gives bit 0 and group E gives bit 4: a disappearance on its own counts
    // for the group set too.
    EXPECT_EQ(jdd.getGroupesPresents(), 0x01u | 0x10u);

    // Only the traces with this prefix are kept. The list must hold each of them once, in order,
    // since a single event takes this path.
    std::vector<std::string> traces;
    for (const std::string& t : capture->texts(kSource))
        if (t.rfind("cas disp seul", 0) == 0)
            traces.push_back(t);
    EXPECT_EQ(traces, (std::vector<std::string>{"cas disp seul", "cas disp seul1", "cas disp seul2",
                                                "cas disp seul3"}));
}

// The kind is written as the number 255, neither 0 nor one of the two names, to show that the
// reader only tells zero from the rest.
TEST_F(LectureClassique, AnyKindByteButZeroIsADisappearance) {
    m_env.ecrire(journal({enregistrement(3, 7, "apparition", 100),
                          R"({"numLID": 3, "numAbsolu": 7, "genre": 255, "km": 200})"}));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    ASSERT_EQ(jdd.listeEvenement().size(), 1u);
    EXPECT_EQ(jdd.listeEvenement()[0]->disparition()->km(), 200u);
}

TEST_F(LectureClassique, GroupBValuesByTypeAndAFifthValueDropped) {
    m_env.ecrire(journal({enregistrement(0x0B, 1, "apparition", 5000,
                                         R"({"type": 1, "valeur": 124}, {"type": 1, "valeur": 6},
                                            {"type": 2, "valeur": 258}, {"type": 3, "valeur": 70000},
                                            {"type": 1, "valeur": 9})")}));
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    const ValeursContexte& c = *jdd.listeEvenement()[0]->apparition();
    EXPECT_EQ(c.km(), 5000u);
    EXPECT_EQ(c.tensionBatterie(), 124.0f);
    // 6 is 110 in binary, and its two low bits, 10, make 2.
    EXPECT_EQ(c.donneesSEV(), 2) << "the two low bits of 6";
    EXPECT_EQ(c.vitesseVehicule(), 258.0f);
    EXPECT_EQ(c.regime(), 70000.0f);
    // Group B has no place for either temperature, so both keep 255, the marker of a value that
    // was not set.
    EXPECT_EQ(c.tempEau(), 255.0f);
    EXPECT_EQ(c.tempExterieur(), 255.0f);
    // The fifth value is read and dropped with one message. The load still succeeds, and the first
    // four values stay in place.
    EXPECT_EQ(capture->count("JddObj::affecterVA : nombre de variables associées dépassé"), 1u);
}

// Positions 0 and 1 are the battery voltage and the SEV status in all six groups. The group only
// decides where positions 2 and 3 go, and the two fields it leaves out must keep 255.
TEST_F(LectureClassique, EachGroupPlacesItsFourValues) {
    struct Cas {
        int lid;
        float tempExterieur, tempEau, vitesse, regime;
    };
    // Values 12, 2, 30, 40 at positions 0 to 3.
    const Cas cas[] = {
        {0x0A, 30, 40, 255, 255}, // A: outside, coolant
        {0x0B, 255, 255, 30, 40}, // B: speed, engine
        {0x0C, 30, 255, 40, 255}, // C: outside, speed
        {0x0D, 30, 255, 255, 40}, // D: outside, engine
        {0x0E, 255, 30, 40, 255}, // E: coolant, speed
        {0x0F, 255, 30, 255, 40}, // F: coolant, engine
    };
    // The records follow the order of the cases and have distinct keys, so event i belongs to case
    // i.
    std::vector<std::string> enregistrements;
    for (const Cas& c : cas)
        enregistrements.push_back(
            enregistrement(c.lid, 1, "apparition", 10, reels({12, 2, 30, 40})));
    m_env.ecrire(journal(enregistrements));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    ASSERT_EQ(jdd.listeEvenement().size(), std::size(cas));
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(std::string("group ") + jdd.listeEvenement()[i]->groupe());
        const ValeursContexte& v = *jdd.listeEvenement()[i]->apparition();
        EXPECT_EQ(v.tensionBatterie(), 12.0f);
        EXPECT_EQ(v.donneesSEV(), 2);
        EXPECT_EQ(v.tempExterieur(), cas[i].tempExterieur);
        EXPECT_EQ(v.tempEau(), cas[i].tempEau);
        EXPECT_EQ(v.vitesseVehicule(), cas[i].vitesse);
        EXPECT_EQ(v.regime(), cas[i].regime);
    }
    // Six groups met set bits 0 to 5, which is 0x3F.
    EXPECT_EQ(jdd.getGroupesPresents(), 0x3Fu);
}

TEST_F(LectureClassique, TheSevStatusIsRoundedFromItsValue) {
    struct Cas {
        const char* valeur; // the second value of the context
        unsigned sev;
    };
    // The results follow the integer part, rounded down, of the value plus one half: 2.5 gives 3,
    // and -0.5 gives 0. A result outside 0 to 3 becomes 0xFF, as with 3.5, which gives 4, and
    // -0.6, which gives -1. Only the byte type is masked instead, so 255 gives 3 while the type 3
    // value 4 gives 0xFF.
    const Cas cas[] = {
        {R"({"type": 4, "valeur": 2.7})", 3},
        {R"({"type": 4, "valeur": 3.6})", 0xFF},
        {R"({"type": 4, "valeur": -0.4})", 0},
        {R"({"type": 4, "valeur": -0.5})", 0},
        {R"({"type": 4, "valeur": -0.6})", 0xFF},
        {R"({"type": 4, "valeur": 0.5})", 1},
        {R"({"type": 4, "valeur": 1.49})", 1},
        {R"({"type": 4, "valeur": 1.5})", 2},
        {R"({"type": 4, "valeur": 2.5})", 3},
        {R"({"type": 4, "valeur": 3.5})", 0xFF},
        {R"({"type": 4, "octets": "0000C07F"})", 0xFF}, // NaN
        {R"({"type": 1, "valeur": 255})", 3},           // byte: its two low bits only
        {R"({"type": 2, "valeur": 3})", 3},
        {R"({"type": 3, "valeur": 4})", 0xFF},
    };
    // Each case is put second, behind a battery voltage of 12, because the second position is the
    // one read as the SEV status. The records share one key, but as appearances they each open an
    // event.
    std::vector<std::string> enregistrements;
    for (const Cas& c : cas)
        enregistrements.push_back(enregistrement(
            0x0A, 1, "apparition", 10, std::string(R"({"type": 4, "valeur": 12}, )") + c.valeur));
    m_env.ecrire(journal(enregistrements));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    ASSERT_EQ(jdd.listeEvenement().size(), std::size(cas));
    for (std::size_t i = 0; i < std::size(cas); ++i)
        EXPECT_EQ(jdd.listeEvenement()[i]->apparition()->donneesSEV(), cas[i].sev) << cas[i].valeur;
}

TEST_F(LectureClassique, ValueTypesDecodeLittleEndian) {
    m_env.ecrire(journal({enregistrement(0x0B, 1, "apparition", 10,
                                         R"({"type": 4, "octets": "0000C0BF"},
                                            {"type": 2, "valeur": 3},
                                            {"type": 2, "octets": "0102"},
                                            {"type": 3, "valeur": 16777217})")}));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    const ValeursContexte& c = *jdd.listeEvenement()[0]->apparition();
    // The bytes 00 00 C0 BF read in little-endian order are 0xBFC00000, the float -1.5.
    EXPECT_EQ(c.tensionBatterie(), -1.5f);
    // The bytes 01 02 make 0x0201, or 513. In the other order they would give 258.
    EXPECT_EQ(c.vitesseVehicule(), 513.0f);
    // 16777217 is 2 to the power 24 plus 1, which needs one bit more than a float's mantissa
    // holds.
    EXPECT_EQ(c.regime(), 16777216.0f) << "the nearest float";
}

// Group 'Z' is in the table but has no placement, so the four values are read and refused one by
// one. The mileage does not depend on the group and is set all the same.
TEST_F(LectureClassique, AnUnknownGroupKeepsTheMarkersButSetsTheMileage) {
    m_env.ecrire(journal({enregistrement(0x20, 1, "apparition", 777, reels({12, 2, 30, 40}))}));
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    const Evenement& e = *jdd.listeEvenement()[0];
    EXPECT_EQ(e.groupe(), 'Z');
    const ValeursContexte& c = *e.apparition();
    EXPECT_EQ(c.km(), 777u);
    EXPECT_EQ(c.donneesSEV(), 0xFF);
    for (float v :
         {c.tensionBatterie(), c.vitesseVehicule(), c.tempEau(), c.tempExterieur(), c.regime()})
        EXPECT_EQ(v, 255.0f);
    // One message for each of the four values, not one for the record.
    EXPECT_EQ(
        capture->count("JddObj::affecterVA : groupe inconnu : impossible d'affecter les valeurs"),
        4u);
    EXPECT_EQ(jdd.getGroupesPresents(), 0u);
}

TEST_F(LectureClassique, TheGroupSetHasOneBitPerGroupMet) {
    struct Cas {
        std::vector<int> lids;
        unsigned groupes;
    };
    // Bit 0 stands for A and bit 5 for F. A and E give 0x01 + 0x10 = 0x11, and B, D and F give
    // 0x02 + 0x08 + 0x20 = 0x2A. A group met twice changes nothing.
    const Cas cas[] = {
        {{0x0A, 0x0E}, 0x11}, {{0x0E, 0x0E, 0x0A}, 0x11}, {{0x0B, 0x0D, 0x0F}, 0x2A},
        {{0x20}, 0},    // 'Z' sets nothing
        {{0x21}, 0x01}, // an empty group is 'A'
        {{0x44}, 0x01}, // not in the table: 'A'
    };
    for (const Cas& c : cas) {
        std::vector<std::string> enregistrements;
        for (int lid : c.lids)
            enregistrements.push_back(enregistrement(lid, 1, "apparition", 10));
        // Each case overwrites the file and loads it into a new object, so no group carries over
        // from the case before.
        m_env.ecrire(journal(enregistrements));
        JddObj jdd(EnvironnementJdd::kTable);
        ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
        EXPECT_EQ(jdd.getGroupesPresents(), c.groupes) << "first LID " << c.lids.front();
    }
}

// The size of an unknown type cannot be known, so nothing after it can be located in the file. The
// load has to stop there instead of skipping the value.
TEST_F(LectureClassique, AnUnknownValueTypeEndsTheLoad) {
    m_env.ecrire(journal({enregistrement(0x0B, 1, "apparition", 10,
                                         R"({"type": 4, "valeur": 12}, {"type": 5, "octets": "01"},
                                            {"type": 1, "valeur": 3})"),
                          enregistrement(0x0C, 1, "apparition", 20)}));
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    // remplir leaves what it had decoded when it failed, which allows the partial event to be
    // examined. The same file through initialiserJdd, further down, leaves an empty list.
    EXPECT_FALSE(jdd.remplir());
    ASSERT_EQ(jdd.listeEvenement().size(), 1u) << "the next record is not decoded";
    const ValeursContexte& c = *jdd.listeEvenement()[0]->apparition();
    EXPECT_EQ(c.tensionBatterie(), 12.0f) << "what came before the failure stays";
    // The unknown type stood in the second position, so the SEV status was not reached and keeps
    // its marker.
    EXPECT_EQ(c.donneesSEV(), 0xFF);
    std::vector<std::string> echecs = echecsDeLecture(capture);
    ASSERT_FALSE(echecs.empty());
    EXPECT_EQ(echecs.front(), "JddObj::remplirContexte : erreur type va inconnu");

    JddObj autre(EnvironnementJdd::kTable);
    EXPECT_FALSE(autre.initialiserJdd(false, "", ""));
    EXPECT_TRUE(autre.listeEvenement().empty());
}

TEST_F(LectureClassique, TheRecordCountDecidesHowManyRecordsAreRead) {
    const std::vector<std::string> deux{enregistrement(3, 7, "apparition", 10),
                                        enregistrement(0x0A, 1, "apparition", 20)};
    {
        // Two records are written but one is announced. The second record and the trailing bytes
        // are left unread, without an error.
        m_env.ecrire(journal(deux, R"(, "nbEnregistrements": 1, "octetsFin": "FFFF")"));
        JddObj jdd(EnvironnementJdd::kTable);
        ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
        EXPECT_EQ(jdd.listeEvenement().size(), 1u);
    }
    {
        // Three records are announced and two written, so the first read to fail is that of the
        // third record's key. The two good records are dropped with the rest.
        m_env.ecrire(journal(deux, R"(, "nbEnregistrements": 3)"));
        DebugCapture capture;
        JddObj jdd(EnvironnementJdd::kTable);
        EXPECT_FALSE(jdd.initialiserJdd(false, "", ""));
        EXPECT_EQ(echecsDeLecture(capture).front(),
                  "JddObj::lireCodeLidAbsolu : erreur recuperation code LID ou absolu");
        EXPECT_TRUE(jdd.listeEvenement().empty());
    }
}

TEST_F(LectureClassique, OnlyTheExactSimuleValueSelectsTheSimulatedFile) {
    // The host's file and the simulated one differ by their total mileage.
    EnvironnementJdd::ecrireOctets(
        m_env.fichierSimule(),
        ecrireJdd(lireDescriptionJdd(R"({"format": "classique", "kmTotal": 999,
            "enregistrements": [{"numLID": 3, "numAbsolu": 7}]})")));
    // Both files are in place for every case, so the total mileage alone shows which was read:
    // 1234 for the host's, 999 for the simulated one.
    m_env.ecrire(journal({enregistrement(3, 7, "apparition", 10)}));
    struct Cas {
        const char* ini; // null: no debug INI file
        unsigned long kmTotal;
    };
    // Only the first entry matches. The others change the case of the value, the value itself or
    // the section, and the last has no INI file at all.
    const Cas cas[] = {
        {"[General]\nModeJDD=Simule\n", 999},  {"[General]\nModeJDD=simule\n", 1234},
        {"[General]\nModeJDD=SIMULE\n", 1234}, {"[General]\nModeJDD=Reel\n", 1234},
        {"[Autre]\nModeJDD=Simule\n", 1234},   {nullptr, 1234},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ini ? c.ini : "(none)");
        // The INI file of the previous case must go first, or the case without one would still
        // find it.
        std::filesystem::remove(m_env.dossier() + "/debug.ini");
        if (c.ini)
            m_env.ecrireDebugIni(c.ini);
        DebugCapture capture;
        JddObj jdd(EnvironnementJdd::kTable);
        EXPECT_TRUE(jdd.initialiserJdd(false, "", ""));
        EXPECT_EQ(jdd.kmTotal(), c.kmTotal);
        // The warning must be there when the simulated file is read and absent otherwise, so this
        // compares two truth values.
        EXPECT_EQ(
            capture->contains("JddObj::remplir : Attention jddtest.bin est lu option de debug.ini"),
            c.kmTotal == 999);
    }
}

TEST_F(LectureClassique, TheFullCanFlagWithoutAVehicleNameReadsAClassicFile) {
    m_env.ecrire(journal({enregistrement(0x0D, 1, "apparition", 10)}));
    JddObj jdd(EnvironnementJdd::kTable);
    // The vehicle name is empty, so the full CAN argument does not take effect even though
    // associations are given. The record is read with its classic key and finds group D, bit 3, in
    // the table.
    ASSERT_TRUE(jdd.initialiserJdd(true, "", "BSI:NEW_VERSION|"));
    ASSERT_EQ(jdd.listeEvenement().size(), 1u);
    EXPECT_EQ(jdd.listeEvenement()[0]->numLID(), 0x0D);
    EXPECT_EQ(jdd.listeEvenement()[0]->groupe(), 'D');
    EXPECT_EQ(jdd.getGroupesPresents(), 0x08u);
}

TEST_F(LectureClassique, AContextCutPartWayKeepsWhatWasRead) {
    DescriptionJdd d = lireDescriptionJdd(
        journal({enregistrement(0x0B, 1, "apparition", 4321, reels({12.5, 1, 50, 60}))}));
    std::vector<std::uint8_t> octets = ecrireJdd(d);
    // A type 4 value takes 5 bytes: its type and a 4-byte float. Removing 7 takes away the whole
    // fourth value and the last 2 bytes of the third.
    octets.resize(octets.size() - 7); // inside the third value
    m_env.ecrire(octets);
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    EXPECT_FALSE(jdd.remplir());
    ASSERT_EQ(jdd.listeEvenement().size(), 1u);
    const ValeursContexte& c = *jdd.listeEvenement()[0]->apparition();
    EXPECT_EQ(c.km(), 4321u);
    EXPECT_EQ(c.tensionBatterie(), 12.5f);
    EXPECT_EQ(c.donneesSEV(), 1);
    // The third value, a speed in group B, was cut in the middle. Its remaining bytes are not
    // used, and the field keeps its marker.
    EXPECT_EQ(c.vitesseVehicule(), 255.0f);
    // The fourth value then fails too, the file being closed.
    EXPECT_EQ(echecsDeLecture(capture),
              (std::vector<std::string>{"JddObj::remplirContexte : erreur recuperation va type 4",
                                        "JddObj::remplirContexte : erreur recuperation type va",
                                        "JddObj::remplirContexte : erreur type va inconnu"}));
}

TEST_F(LectureClassique, AValueCutInsideItsBytesFailsWithTheMessageOfItsType) {
    struct Cas {
        int type;
        const char* octets; // the whole value
    };
    // The values take 1, 2, 4 and 4 bytes after their type. The single byte of type 1 means that
    // the cut leaves a type with no value at all behind it.
    const Cas cas[] = {{1, "0C"}, {2, "B80B"}, {3, "01020304"}, {4, "00004841"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        const std::string valeurs = reels({12.5}) + ", {\"type\": " + std::to_string(c.type) +
                                    ", \"octets\": \"" + c.octets + "\"}";
        std::vector<std::uint8_t> octets = ecrireJdd(
            lireDescriptionJdd(journal({enregistrement(0x0B, 1, "apparition", 10, valeurs)})));
        // The value under test is the last thing in the file, so dropping one byte cuts that value
        // and nothing else.
        octets.pop_back(); // the last byte of the second value
        m_env.ecrire(octets);
        DebugCapture capture;
        JddObj jdd(EnvironnementJdd::kTable);
        EXPECT_FALSE(jdd.remplir());
        ASSERT_EQ(jdd.listeEvenement().size(), 1u);
        const ValeursContexte& contexte = *jdd.listeEvenement()[0]->apparition();
        EXPECT_EQ(contexte.tensionBatterie(), 12.5f);
        // The first value was placed before the cut, and the SEV status, which the cut value would
        // have given, keeps its marker.
        EXPECT_EQ(contexte.donneesSEV(), 0xFF);
        EXPECT_EQ(
            echecsDeLecture(capture),
            std::vector<std::string>{"JddObj::remplirContexte : erreur recuperation va type " +
                                     std::to_string(c.type)});
    }
}

// An empty table name is not the same as a key absent from the table, which gets group 'A'. Here
// the group stays 0, so the battery voltage of the record is not placed and the group set stays
// empty.
TEST_F(LectureClassique, WithoutATableNameEveryEventKeepsItsDefaults) {
    m_env.ecrire(journal({enregistrement(0x0B, 1, "apparition", 10, reels({12}))}));
    DebugCapture capture;
    JddObj jdd("");
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    const Evenement& e = *jdd.listeEvenement()[0];
    EXPECT_EQ(e.groupe(), 0);
    EXPECT_EQ(e.codeDefaut(), "");
    EXPECT_EQ(e.apparition()->tensionBatterie(), 255.0f);
    EXPECT_TRUE(capture->contains("JddObj::recupererInformationsTable : nom de la table inconnu!"));
    EXPECT_EQ(jdd.getGroupesPresents(), 0u);
}

// The pairing follows the list's own search: a reference run of that search over a generated log
// with few faults (so that every fault has many open appearances at once) gives, for each event,
// the records that filled it. The second load appends to the same journal, whose open
// appearances the new disappearances may close.
TEST_F(LectureClassique, PairingMatchesTheSearchOfTheListOverLongLogs) {
    ParametresGenerateur p;
    p.nbDefauts = 12;
    p.nbEnregistrements = 4000;
    std::vector<DescriptionJdd> journaux;
    // Two seeds give two different logs over the same few faults, so keys left open by the first
    // come back in the second.
    for (std::uint32_t graine : {5u, 6u}) {
        p.graine = graine;
        journaux.push_back(genererJdd(p));
    }

    // What one event should hold. The mileage 0xFFFFFFFF stands for a side the event does not
    // have, and the checks at the end turn a null context into the same value.
    struct Attendu {
        int lid, absolu;
        unsigned long kmApparition = 0xFFFFFFFF, kmDisparition = 0xFFFFFFFF;
        bool ferme = false;
    };
    // This list lives through both logs, as the journal under test does, so an event opened in the
    // first log can be closed in the second.
    std::vector<Attendu> attendus;
    JddObj jdd(""); // no table: contexts are not decoded, only the mileages
    for (std::size_t n = 0; n < journaux.size(); ++n) {
        // Distinct mileages tell records apart.
        unsigned long km = 1000000 * (n + 1);
        // The records are changed in place, by reference, because the same description is written
        // to the file after this loop. The first log counts from 1000001 and the second from
        // 2000001, so no mileage occurs twice.
        for (EnregistrementEcrit& e : journaux[n].enregistrements) {
            e.km = static_cast<std::uint32_t>(++km);
            if (e.genre == 0) {
                attendus.push_back({e.numLID, e.numAbsolu, e.km});
                continue;
            }
            // rend() means that no open appearance was found. Searching from the end makes the
            // latest one win, the rule the journal has to follow.
            auto ouvert = attendus.rend();
            for (auto it = attendus.rbegin(); it != attendus.rend(); ++it)
                if (it->lid == e.numLID && it->absolu == e.numAbsolu && !it->ferme) {
                    ouvert = it;
                    break;
                }
            if (ouvert == attendus.rend()) {
                // A disappearance without an open appearance becomes an event that is closed from
                // the start, so no later record can join it.
                attendus.push_back({e.numLID, e.numAbsolu, 0xFFFFFFFF, e.km, true});
            } else {
                ouvert->kmDisparition = e.km;
                ouvert->ferme = true;
            }
        }
        m_env.ecrire(journaux[n]);
        // Called twice on the same object: remplir adds its events after those already in the
        // list.
        ASSERT_TRUE(jdd.remplir());
    }

    const TableauEvenements& liste = jdd.listeEvenement();
    // The sizes must agree before the loop indexes both lists with the same position.
    ASSERT_EQ(liste.size(), attendus.size());
    std::size_t fermes = 0;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Evenement& e = *liste[i];
        ASSERT_EQ(e.numLID(), attendus[i].lid) << i;
        ASSERT_EQ(e.numAbsolu(), attendus[i].absolu) << i;
        ASSERT_EQ(e.apparition() ? e.apparition()->km() : 0xFFFFFFFF, attendus[i].kmApparition)
            << i;
        ASSERT_EQ(e.disparition() ? e.disparition()->km() : 0xFFFFFFFF, attendus[i].kmDisparition)
            << i;
        // Lone disappearances are marked closed as well, so the appearance is checked too and only
        // real pairs are counted.
        fermes += attendus[i].ferme && attendus[i].kmApparition != 0xFFFFFFFF;
    }
    EXPECT_GT(fermes, 1000u) << "the generated logs pair too little to show anything";
    // The list's search agrees with what is left open.
    for (const Attendu& a : attendus) {
        int position = jdd.rechercherApparition(a.lid, a.absolu);
        // A negative position means that nothing is left open for this key. Any other must point
        // to an event of that LID which still has no disappearance.
        if (position >= 0) {
            EXPECT_EQ(liste[static_cast<std::size_t>(position)]->disparition(), nullptr);
            EXPECT_EQ(liste[static_cast<std::size_t>(position)]->numLID(), a.lid);
        }
    }
}
