// The FullCAN layout: one event per record, big-endian fault code, typed variables kept raw.
#include "EnvironnementJdd.h"

#include "GestionnaireContexteJDDFullCan.h"

namespace {

const char* const kVehicule = "VEHICULE_ESSAI";

// GoogleTest builds a new fixture object for each test, so every case starts with its own m_env
// and the files one test writes are set up again by the next.
class LectureFullCan : public ::testing::Test {
protected:
    EnvironnementJdd m_env;
};

// Seven bytes come before the first record: one leading byte, the total km on four bytes
// (0x00002710 = 10000, low byte first) and the record count on two. Only the low byte of the count
// is filled, so the argument must stay at or below 255; 256 would be written as 0.
std::vector<std::uint8_t> entete(unsigned nbEnregistrements) {
    return {0x00, 0x10, 0x27, 0x00, 0x00, static_cast<std::uint8_t>(nbEnregistrements), 0x00};
}

// Records are passed as comma-separated JSON objects without the brackets. Whatever goes in extra
// lands right after 10000, so it has to start with its own comma.
std::string journal(const std::string& enregistrements, const std::string& extra = "") {
    return R"({"format": "fullcan", "kmTotal": 10000)" + extra + R"(, "enregistrements": [)" +
           enregistrements + "]}";
}

// The bytes are copied by length because a raw value is not a terminated string and may contain
// zeros. A null value gives an empty vector, so a variable without bytes can be compared like the
// others.
std::vector<std::uint8_t> octetsVA(const VaJDD& va) {
    const char* v = va.valeurVA();
    return v ? std::vector<std::uint8_t>(v, v + va.getNbOctetValeur())
             : std::vector<std::uint8_t>{};
}

} // namespace

TEST_F(LectureFullCan, TheRecordHeaderOfALetterUnit) {
    std::vector<std::uint8_t> octets = entete(1);
    // Written by hand to pin the byte order without going through the JSON writer. The fault code
    // 0x41 0x23 has its high byte first, while the km 0x39 0x30 0x00 0x00 has its low byte first
    // (0x3039 = 12345). The last zero is the variable count.
    const std::uint8_t enregistrement[] = {0x01, 0x41, 0x23, 0x52, 0x00,  // unit type to kind
                                           0x39, 0x30, 0x00, 0x00, 0x00}; // km 12345, no variable
    octets.insert(octets.end(), std::begin(enregistrement), std::end(enregistrement));
    m_env.ecrire(octets);
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(true, kVehicule, ""));
    ASSERT_EQ(jdd.listeEvenement().size(), 1u);
    const Evenement& e = *jdd.listeEvenement()[0];
    EXPECT_EQ(e.typeCalculateur(), Evenement::CALCULATEUR_CODE_LETTRE);
    EXPECT_EQ(e.codeDefaut(), "4123");
    // The two top bits of the code choose the letter in "PCBU" and the other fourteen are printed
    // in hexadecimal: 0x4123 >> 14 is 1, hence C, and 0x4123 & 0x3FFF is 0x123.
    EXPECT_EQ(e.codeDefautFormate(), "C123");
    EXPECT_EQ(e.codeUCE(), "12") << "unit byte 0x52, bits 5 and 6 cleared";
    EXPECT_EQ(e.typeDefaut(), 3);
    EXPECT_EQ(e.typeEvenement(), Evenement::APPARITION);
    ASSERT_NE(e.apparition(), nullptr);
    EXPECT_EQ(e.apparition()->km(), 12345u);
    EXPECT_EQ(e.kmDefaut(), 12345u);
    EXPECT_TRUE(e.apparition()->lesVA().empty());
    // A FullCAN record carries no LID, absolute number or group, so these stay at zero.
    EXPECT_EQ(e.numLID(), 0);
    EXPECT_EQ(e.numAbsolu(), 0);
    EXPECT_EQ(e.groupe(), 0);
    // 16675 is 0x4123 in decimal; reading the two bytes in the other order would give 0x2341,
    // which is 9025.
    EXPECT_TRUE(capture->contains("JddObj::lireCodeDefaut : rempli correcte : 16675"));
    // The expected label holds a backslash followed by the letter t, not a tab character.
    EXPECT_EQ(e.libelleDefaut(), "@P2617-thesau@\\t@P482-diagph");
}

TEST_F(LectureFullCan, TheUnitTypeByte) {
    struct Cas {
        std::uint8_t octet;
        Evenement::TypeCalculateur type;
    };
    // Only 0 and 1 name a known kind. The values 2 and 255 check both ends of the rest, which load
    // as undefined without making the load fail.
    const Cas cas[] = {{0, Evenement::CALCULATEUR_CODE_HEXA},
                       {1, Evenement::CALCULATEUR_CODE_LETTRE},
                       {2, Evenement::CALCULATEUR_INDEFINI},
                       {255, Evenement::CALCULATEUR_INDEFINI}};
    std::string enregistrements;
    for (const Cas& c : cas)
        enregistrements += std::string(enregistrements.empty() ? "" : ", ") +
                           R"({"typeCalculateur": )" + std::to_string(c.octet) +
                           R"(, "codeDefaut": "8123", "octetUCE": "D2"})";
    m_env.ecrire(journal(enregistrements));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(true, kVehicule, ""));
    ASSERT_EQ(jdd.listeEvenement().size(), std::size(cas));
    for (std::size_t i = 0; i < std::size(cas); ++i)
        EXPECT_EQ(jdd.listeEvenement()[i]->typeCalculateur(), cas[i].type) << i;
    // For a hexadecimal unit the code keeps its low twelve bits behind a zero (0x8123 gives
    // "0123"), and the unit byte loses bit 6 only: 0xD2 & 0xBF = 0x92.
    EXPECT_EQ(jdd.listeEvenement()[0]->codeDefautFormate(), "0123");
    EXPECT_EQ(jdd.listeEvenement()[0]->codeUCE(), "92");
    EXPECT_EQ(jdd.listeEvenement()[0]->typeDefaut(), 1);
}

TEST_F(LectureFullCan, EveryVariableTakesTheBytesOfItsType) {
    std::string valeurs;
    // Each value is its type plus one, so a type byte mistaken for a value would show. The
    // largest, 17, still fits in one byte.
    for (int type = 1; type <= 16; ++type)
        valeurs += std::string(valeurs.empty() ? "" : ", ") + R"({"type": )" +
                   std::to_string(type) + R"(, "valeur": )" + std::to_string(type + 1) + "}";
    m_env.ecrire(journal(R"({"codeDefaut": 1, "octetUCE": 18, "valeurs": [)" + valeurs + "]}"));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(true, kVehicule, ""));
    const ValeursContexte::TableauVA& va = jdd.listeEvenement()[0]->apparition()->lesVA();
    ASSERT_EQ(va.size(), 16u);
    for (unsigned i = 0; i < 16; ++i) {
        const unsigned type = i + 1;
        SCOPED_TRACE(type);
        EXPECT_EQ(va[i].getTypeVA(), type);
        EXPECT_EQ(va[i].getNbOctetValeur(), GestionnaireContexteJDDFullCan::getNbOctetValeur(
                                                static_cast<unsigned char>(type)));
        // Types whose format is 1 must decode to the number written; the others must return the
        // unavailable marker, even though their bytes were read.
        EXPECT_EQ(
            GestionnaireContexteJDDFullCan::getFloatValeur(
                static_cast<unsigned char>(type), va[i].valeurVA(), va[i].getNbOctetValeur()),
            GestionnaireContexteJDDFullCan::getFormatQuantite(static_cast<unsigned char>(type)) == 1
                ? static_cast<float>(type + 1)
                : GestionnaireContexteJDDFullCan::kFloatIndisponible);
    }
    // The scalar values of a classic context stay unset.
    const ValeursContexte& c = *jdd.listeEvenement()[0]->apparition();
    EXPECT_EQ(c.tensionBatterie(), 255.0f);
    EXPECT_EQ(c.donneesSEV(), 0xFF);
}

TEST_F(LectureFullCan, AnUnknownVariableTypeConsumesOnlyItsTypeByte) {
    // Types 200 and 0 are each followed by a known type. If either consumed a value byte, the
    // following type and value would be read out of step.
    m_env.ecrire(journal(R"({"codeDefaut": 1, "octetUCE": 18, "valeurs": [
        {"type": 200}, {"type": 6, "valeur": 42}, {"type": 0}, {"type": 8, "valeur": 300}]})"));
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(true, kVehicule, ""));
    const ValeursContexte::TableauVA& va = jdd.listeEvenement()[0]->apparition()->lesVA();
    ASSERT_EQ(va.size(), 4u);
    EXPECT_EQ(va[0].getTypeVA(), 200);
    EXPECT_EQ(va[0].getNbOctetValeur(), 0u);
    EXPECT_EQ(va[0].valeurVA(), nullptr);
    EXPECT_EQ(va[1].getTypeVA(), 6);
    EXPECT_EQ(octetsVA(va[1]), (std::vector<std::uint8_t>{42}));
    EXPECT_EQ(va[2].getTypeVA(), 0);
    // 300 is 0x012C, stored low byte first, unlike the fault code.
    EXPECT_EQ(octetsVA(va[3]), (std::vector<std::uint8_t>{0x2C, 0x01}));
    // The message ends with the raw byte 200 as a character, not with the digits "200".
    EXPECT_TRUE(capture->contains(
        std::string("GestionnaireContexteJDDFullCan::getNbOctetValeur : Type de VA inconnu : ") +
        static_cast<char>(200)));
}

TEST_F(LectureFullCan, RecordsAreNeverPairedAndSetNoGroup) {
    // All three records share one code and one unit, so only the absence of pairing keeps three
    // events. Kind 9 shows that a value other than the named ones also loads as a disappearance.
    m_env.ecrire(journal(R"({"codeDefaut": "0101", "octetUCE": "12", "km": 100},
        {"codeDefaut": "0101", "octetUCE": "12", "genre": "disparition", "km": 200},
        {"codeDefaut": "0101", "octetUCE": "12", "genre": 9, "km": 300})"));
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(true, kVehicule, ""));
    const TableauEvenements& liste = jdd.listeEvenement();
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_NE(liste[0]->apparition(), nullptr);
    EXPECT_EQ(liste[0]->disparition(), nullptr);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(liste[i]->apparition(), nullptr);
        ASSERT_NE(liste[i]->disparition(), nullptr);
        EXPECT_EQ(liste[i]->typeEvenement(), Evenement::DISPARITION);
        EXPECT_EQ(liste[i]->kmDefaut(), 100u * (i + 1));
    }
    EXPECT_EQ(jdd.getGroupesPresents(), 0u);
}

TEST_F(LectureFullCan, TheFullCanReaderIgnoresTheDebugSwitch) {
    m_env.ecrireDebugIni("[General]\nModeJDD=Simule\n");
    // The simulated log holds no record and the real one holds one, so the event count tells which
    // was read.
    EnvironnementJdd::ecrireOctets(m_env.fichierSimule(), entete(0));
    m_env.ecrire(journal(R"({"codeDefaut": 1, "octetUCE": 18})"));
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(true, kVehicule, ""));
    EXPECT_EQ(jdd.listeEvenement().size(), 1u);
    EXPECT_FALSE(
        capture->contains("JddObj::remplir : Attention jddtest.bin est lu option de debug.ini"));
}

TEST_F(LectureFullCan, EachHeaderStepRunsOnlyAfterThePreviousOne) {
    struct Cas {
        std::size_t longueur;
        std::vector<std::string> echecs;
    };
    // Lengths follow the layout: header up to 7, unit type 8, code 10, unit byte 11, kind 12, km
    // 16, variable count 17, variable type 18, two-byte value 20. A cut in the header or in a
    // record's first fields gives one message. A cut inside the context is reported, then the next
    // record's unit type fails too and ends the load.
    const Cas cas[] = {
        {0, {"JddObj::lireJddPlein : erreur recuperation jdd plein"}},
        {3, {"JddObj::lireKmTotal : erreur recuperation km total"}},
        {6, {"JddObj::nbDefaut : erreur recuperation nb evenement"}},
        {7, {"JddObj::lireTypeCalculateur : erreur recuperation type calculateur"}},
        {9, {"JddObj::lireCodeDefaut : erreur recuperation code Defaut"}},
        {10, {"JddObj::lireCodeUCE : erreur recuperation code UCE"}},
        {11, {"JddObj::lireApparition : erreur recuperation apparition"}},
        {14,
         {"JddObj::remplirContexteFullCAN : erreur recuperation kilométrage",
          "JddObj::remplirContexteFullCAN : erreur recuperation nb va",
          "JddObj::lireTypeCalculateur : erreur recuperation type calculateur"}},
        {16,
         {"JddObj::remplirContexteFullCAN : erreur recuperation nb va",
          "JddObj::lireTypeCalculateur : erreur recuperation type calculateur"}},
        {17,
         {"JddObj::remplirContexteFullCAN : erreur recuperation va type",
          "JddObj::lireTypeCalculateur : erreur recuperation type calculateur"}},
        {19,
         {std::string("JddObj::remplirContexteFullCAN : erreur recuperation va type ") + '\x08',
          "JddObj::lireTypeCalculateur : erreur recuperation type calculateur"}},
        {20, {"JddObj::lireTypeCalculateur : erreur recuperation type calculateur"}},
    };
    // The second record gives the load something to miss at length 20, where the first is
    // complete.
    DescriptionJdd d = lireDescriptionJdd(journal(
        R"({"codeDefaut": 1, "octetUCE": 18, "valeurs": [{"type": 8, "valeur": 300}]},
           {"codeDefaut": 2, "octetUCE": 18})"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.longueur);
        d.longueur = c.longueur;
        m_env.ecrire(d);
        DebugCapture capture;
        JddObj jdd(EnvironnementJdd::kTable);
        EXPECT_FALSE(jdd.initialiserJdd(true, kVehicule, ""));
        // The whole list is compared in order, so an additional message fails the test as much as
        // a missing one.
        EXPECT_EQ(echecsDeLecture(capture), c.echecs);
        // A failed load keeps no event, not even the first record read in full at length 20.
        EXPECT_TRUE(jdd.listeEvenement().empty());
    }
}
