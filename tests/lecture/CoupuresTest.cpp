// The sample logs, whole and cut at every byte: a whole sample loads, a cut one never does, the
// journal is then empty, and the first read failure names the field in which the cut fell.
#include "EnvironnementJdd.h"

#include <phrasebook/CThesauRes.h>

#include <map>

namespace {

// One sample log and the arguments its load needs. The name serves both for the JSON description
// and for the built binary file, and it also names the test instance.
struct Echantillon {
    const char* nom;
    bool fullCAN;
    const char* vehicule;
    const char* assoc;
    std::size_t nbEvenements;
};

const Echantillon kEchantillons[] = {
    {"classique", false, "", "", 68},
    {"fullcan", true, "BERLINE_2010",
     "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|"
     "RADIO:NEW_VERSION|",
     24},
};

// The message of a read failure in a field.
std::string messageDuChamp(const ChampEcrit& champ, bool fullCAN) {
    const std::string contexte =
        fullCAN ? "JddObj::remplirContexteFullCAN : " : "JddObj::remplirContexte : ";
    // The layouts share the header messages and differ in the record key. A classic key is a LID
    // and an absolute number, a full CAN key is a computer type, a fault code and a UCE byte.
    switch (champ.champ) {
    case ChampJdd::JddPlein:
        return "JddObj::lireJddPlein : erreur recuperation jdd plein";
    case ChampJdd::KmTotal:
        return "JddObj::lireKmTotal : erreur recuperation km total";
    case ChampJdd::NbEnregistrements:
        return "JddObj::nbDefaut : erreur recuperation nb evenement";
    // Both key bytes lead to the same message, so a cut on either one looks the same in the trace.
    case ChampJdd::NumLID:
    case ChampJdd::NumAbsolu:
        return "JddObj::lireCodeLidAbsolu : erreur recuperation code LID ou absolu";
    case ChampJdd::TypeCalculateur:
        return "JddObj::lireTypeCalculateur : erreur recuperation type calculateur";
    case ChampJdd::CodeDefaut:
        return "JddObj::lireCodeDefaut : erreur recuperation code Defaut";
    case ChampJdd::OctetUCE:
        return "JddObj::lireCodeUCE : erreur recuperation code UCE";
    case ChampJdd::Genre:
        return "JddObj::lireApparition : erreur recuperation apparition";
    case ChampJdd::Km:
        return contexte + "erreur recuperation kilométrage";
    case ChampJdd::NbValeurs:
        return contexte + "erreur recuperation nb va";
    case ChampJdd::TypeValeur:
        return contexte + (fullCAN ? "erreur recuperation va type" : "erreur recuperation type va");
    case ChampJdd::Valeur:
        // The classic type is printed as a number, as in "va type 4", while the full CAN type is
        // printed as the character it holds.
        return fullCAN
                   ? contexte + "erreur recuperation va type " + static_cast<char>(champ.typeValeur)
                   : contexte + "erreur recuperation va type " + std::to_string(champ.typeValeur);
    case ChampJdd::OctetsFin:
        break;
    }
    return "(no field)";
}

class Coupures : public ::testing::TestWithParam<Echantillon> {
protected:
    // Runs once m_env is built, so the paths set here are those the load finds. The three
    // databases are one and the same file.
    void SetUp() override {
        ReglagesHote& r = ReglagesHote::instance();
        r.fichierJdd = m_env.fichierJdd();
        r.baseDefauts = r.baseFullCan = r.baseThesau = std::string(HELVO_DATA_DIR) + "/helvo.db";
    }

    bool charger(JddObj& jdd) {
        return jdd.initialiserJdd(GetParam().fullCAN, GetParam().vehicule, GetParam().assoc);
    }

    EnvironnementJdd m_env;
};

} // namespace

TEST_P(Coupures, EveryCutFailsWithTheMessageOfItsField) {
    const Echantillon& e = GetParam();
    const DescriptionJdd description = lireDescriptionJdd(
        lireTout(std::string(HELVO_SOURCE_DIR) + "/data/samples/" + e.nom + ".json"));
    // The writer fills the plan with the start, size and kind of each field, which is what ties a
    // cut position to an expected message below.
    std::vector<ChampEcrit> plan;
    const std::vector<std::uint8_t> octets = ecrireJdd(description, &plan);

    const std::string construit =
        lireTout(std::string(HELVO_DATA_DIR) + "/samples/" + e.nom + ".bin");
    // The plan's offsets describe the bytes written here, so the cuts only say something about the
    // built sample if both are identical.
    ASSERT_EQ(std::vector<std::uint8_t>(construit.begin(), construit.end()), octets)
        << "the built sample is not what the writer makes of its description";

    m_env.ecrire(octets);
    {
        JddObj jdd("JDD_DEFAUTS");
        ASSERT_TRUE(charger(jdd));
        EXPECT_EQ(jdd.listeEvenement().size(), e.nbEvenements);
    }

    // The field of each byte.
    std::vector<const ChampEcrit*> champs(octets.size(), nullptr);
    // The entries point into the plan, which must not grow or be destroyed while they are in use.
    // A field that starts at byte 1 and is 4 bytes long fills entries 1 to 4.
    for (const ChampEcrit& c : plan)
        for (std::size_t i = c.debut; i < c.debut + c.taille; ++i)
            champs[i] = &c;

    std::map<ChampJdd, int> champsCoupes;
    // The cut is the number of bytes kept, so the byte at that index is the first one lacking and
    // its field is the one whose read must fail. The loop stops short of the full size, because
    // the whole file loads.
    for (std::size_t coupe = 0; coupe < octets.size(); ++coupe) {
        ASSERT_NE(champs[coupe], nullptr);
        m_env.ecrire(std::vector<std::uint8_t>(
            octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(coupe)));
        DebugCapture capture;
        JddObj jdd("JDD_DEFAUTS");
        ASSERT_FALSE(charger(jdd)) << "cut at " << coupe;
        ASSERT_TRUE(jdd.listeEvenement().empty()) << "cut at " << coupe;
        ASSERT_TRUE(jdd.resultatFiltre().empty());
        ASSERT_TRUE(capture->contains("JddObj::initialiserJdd : Remplissage KO"));
        const std::vector<std::string> echecs = echecsDeLecture(capture);
        ASSERT_FALSE(echecs.empty()) << "cut at " << coupe;
        // Only the first failure is compared, since one cut can make later reads fail and report
        // as well.
        ASSERT_EQ(echecs.front(), messageDuChamp(*champs[coupe], e.fullCAN)) << "cut at " << coupe;
        ++champsCoupes[champs[coupe]->champ];

        // What the technician is told: an empty file, a file that ends between two records
        // before the count, or the byte at which a record or the header is cut.
        const ChampEcrit& champ = *champs[coupe];
        // True when the first lacking byte opens a record key: the records before it are whole, so
        // the file is short of records and no field is cut in two.
        const bool entreDeux =
            champ.debut == coupe &&
            champ.champ == (e.fullCAN ? ChampJdd::TypeCalculateur : ChampJdd::NumLID);
        const JddObj::CauseEchec attendue = coupe == 0  ? JddObj::ECHEC_FICHIER_VIDE
                                            : entreDeux ? JddObj::ECHEC_NOMBRE_TROP_GRAND
                                                        : JddObj::ECHEC_COUPE;
        ASSERT_EQ(jdd.causeEchec(), attendue) << "cut at " << coupe;
        EXPECT_EQ(jdd.cheminJdd(), m_env.fichierJdd());
        // The reported offset is that of the first lacking byte, even when the field it belongs to
        // began earlier.
        if (attendue == JddObj::ECHEC_COUPE) {
            ASSERT_EQ(jdd.octetEchec(), coupe);
        }
        if (attendue == JddObj::ECHEC_NOMBRE_TROP_GRAND) {
            ASSERT_LT(jdd.nombreLu(), jdd.nombreAnnonce()) << "cut at " << coupe;
        }
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // text begins with the path.
        ASSERT_EQ(jdd.texteEchec().rfind(m_env.fichierJdd() + ": ", 0), 0u);
    }
    // Every kind of field of the layout has been cut into.
    EXPECT_EQ(champsCoupes.size(), e.fullCAN ? 11u : 10u);
}

INSTANTIATE_TEST_SUITE_P(Echantillons, Coupures, ::testing::ValuesIn(kEchantillons),
                         [](const auto& info) { return std::string(info.param.nom); });

namespace {

struct CasEchec {
    const char* nom;
    // Prepares the file at this path.
    void (*preparer)(const std::string& chemin);
    JddObj::CauseEchec cause;
    long phrase; // the reason after "path: ", its stars replaced in order
    // One entry for each star of the phrase, in the order of the stars.
    std::vector<std::string> etoiles;
};

void ecrire(const std::string& chemin, std::vector<std::uint8_t> octets) {
    EnvironnementJdd::ecrireOctets(chemin, octets);
}

const CasEchec kEchecs[] = {
    {"absent", [](const std::string&) {}, JddObj::ECHEC_FICHIER_ABSENT, 91071, {}},
    {"dossier",
     [](const std::string& c) { std::filesystem::create_directory(c); },
     JddObj::ECHEC_PAS_UN_FICHIER,
     91072,
     {}},
    {"vide", [](const std::string& c) { ecrire(c, {}); }, JddObj::ECHEC_FICHIER_VIDE, 91074, {}},
    {"enTeteCoupe",
     [](const std::string& c) {
         // Three bytes of the seven in a header: the full flag and half of the total mileage. The
         // first lacking byte is at offset 3.
         ecrire(c, {0, 1, 2});
     },
     JddObj::ECHEC_COUPE,
     91075,
     {"3"}},
    {"nombreTropGrand",
     [](const std::string& c) {
         // The header announces 3 records, but the 15 bytes end after one whole record without
         // values. Hence 3 announced and 1 read.
         ecrire(c, {0, 0xE8, 3, 0, 0, 3, 0, 0x2B, 3, 0, 0x10, 0, 0, 0, 0});
     },
     JddObj::ECHEC_NOMBRE_TROP_GRAND,
     91076,
     {"3", "1"}},
    {"typeInconnu",
     [](const std::string& c) {
         // The header takes bytes 0 to 6 and the record's key, kind, mileage and value count bytes
         // 7 to 14. The unknown type 9 is therefore at offset 15, the number the message gives.
         ecrire(c, {0, 0xE8, 3, 0, 0, 1, 0, 0x2B, 3, 0, 0x10, 0, 0, 0, 1, 9, 1, 2, 3});
     },
     JddObj::ECHEC_TYPE_INCONNU,
     91077,
     {"15"}},
    {"aucunEvenement",
     [](const std::string& c) {
         ecrire(c, {0, 0xE8, 3, 0, 0, 0, 0});
     },
     JddObj::ECHEC_AUCUN_EVENEMENT,
     91078,
     {}},
};

class EchecsDeChargement : public ::testing::TestWithParam<CasEchec> {
protected:
    EnvironnementJdd m_env;
};

} // namespace

TEST_P(EchecsDeChargement, NameTheFileAndTheReason) {
    // The path must be free beforehand: the first case needs no file there, and the second creates
    // a directory of that name.
    std::filesystem::remove(m_env.fichierJdd());
    GetParam().preparer(m_env.fichierJdd());
    JddObj jdd(EnvironnementJdd::kTable);
    EXPECT_FALSE(jdd.initialiserJdd(false, "", ""));
    EXPECT_EQ(jdd.causeEchec(), GetParam().cause);
    std::string raison = CThesauRes(GetParam().phrase, "DIAGPH").GetText();
    // Each pass replaces the first star left, so "3" then "1" fill two stars in order. A phrase
    // with fewer stars than values would make replace throw, as find would return npos.
    for (const std::string& v : GetParam().etoiles)
        raison.replace(raison.find('*'), 1, v);
    EXPECT_EQ(jdd.texteEchec(), m_env.fichierJdd() + ": " + raison);
}

INSTANTIATE_TEST_SUITE_P(Journal, EchecsDeChargement, ::testing::ValuesIn(kEchecs),
                         [](const auto& info) { return std::string(info.param.nom); });
