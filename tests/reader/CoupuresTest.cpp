// The sample logs, whole and cut at every byte: a whole sample loads, a cut one never does, the
// journal is then empty, and the first read failure names the field in which the cut fell.
#include "EnvironnementJdd.h"

#include <map>

namespace {

// The name serves three times: for the .json description, for the built .bin file and as the
// suffix of the test name.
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

// Reads in binary so that bytes are kept as they are. A file that cannot be opened gives an empty
// string, which the comparison with the writer's bytes then catches.
std::string lireTexte(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream texte;
    texte << f.rdbuf();
    return texte.str();
}

// The message of a read failure in a field.
std::string messageDuChamp(const ChampEcrit& champ, bool fullCAN) {
    // Context fields are read by a different method in each format, and the message starts with
    // that method's name. The texts are compared whole, so they must match the reader's to the
    // letter, accents included.
    const std::string contexte =
        fullCAN ? "JddObj::remplirContexteFullCAN : " : "JddObj::remplirContexte : ";
    switch (champ.champ) {
    case ChampJdd::JddPlein:
        return "JddObj::lireJddPlein : erreur recuperation jdd plein";
    case ChampJdd::KmTotal:
        return "JddObj::lireKmTotal : erreur recuperation km total";
    case ChampJdd::NbEnregistrements:
        return "JddObj::nbDefaut : erreur recuperation nb evenement";
    // Both numbers give the same message, so a cut in one cannot be told from a cut in the other.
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
    // The type is shown as a character in full CAN and as a decimal number otherwise: type 65 ends
    // the message with "A" in the first case and "65" in the second.
    case ChampJdd::Valeur:
        return fullCAN
                   ? contexte + "erreur recuperation va type " + static_cast<char>(champ.typeValeur)
                   : contexte + "erreur recuperation va type " + std::to_string(champ.typeValeur);
    // No read failure is expected for these bytes. The text returned below is not a reader
    // message, so a cut placed here would fail the comparison.
    case ChampJdd::OctetsFin:
        break;
    }
    return "(no field)";
}

class Coupures : public ::testing::TestWithParam<Echantillon> {
protected:
    void SetUp() override {
        ReglagesHote& r = ReglagesHote::instance();
        // The journal reads the file named in the shared settings. The name stays the same for the
        // whole test, and m_env.ecrire changes the content between loads.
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
        lireTexte(std::string(HELVO_SOURCE_DIR) + "/data/samples/" + e.nom + ".json"));
    std::vector<ChampEcrit> plan;
    // The writer also fills the plan, which gives the start, size and kind of each field it wrote.
    const std::vector<std::uint8_t> octets = ecrireJdd(description, &plan);

    const std::string construit =
        lireTexte(std::string(HELVO_DATA_DIR) + "/samples/" + e.nom + ".bin");
    // The cuts are made on the writer's bytes, so this equality is what makes their result hold
    // for the built sample too.
    ASSERT_EQ(std::vector<std::uint8_t>(construit.begin(), construit.end()), octets)
        << "the built sample is not what the writer makes of its description";

    m_env.ecrire(octets);
    {
        // The whole sample must load first; otherwise the failures below could have a cause other
        // than the cut.
        JddObj jdd("JDD_DEFAUTS");
        ASSERT_TRUE(charger(jdd));
        EXPECT_EQ(jdd.listeEvenement().size(), e.nbEvenements);
    }

    // The field of each byte.
    std::vector<const ChampEcrit*> champs(octets.size(), nullptr);
    // Turns the plan into a lookup by byte: a field that starts at 10 with size 3 fills entries
    // 10, 11 and 12.
    for (const ChampEcrit& c : plan)
        for (std::size_t i = c.debut; i < c.debut + c.taille; ++i)
            champs[i] = &c;

    std::map<ChampJdd, int> champsCoupes;
    // The cut is the number of bytes kept, so the byte at that index is the first one missing and
    // its field is the one that cannot be read. It runs from 0, an empty file, to one byte short
    // of the whole.
    for (std::size_t coupe = 0; coupe < octets.size(); ++coupe) {
        // A null entry would mean that the plan leaves a byte out.
        ASSERT_NE(champs[coupe], nullptr);
        m_env.ecrire(std::vector<std::uint8_t>(
            octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(coupe)));
        // Made before the load so that it catches the load's messages, and renewed for each cut so
        // that one cut is not judged on another's.
        DebugCapture capture;
        JddObj jdd("JDD_DEFAUTS");
        ASSERT_FALSE(charger(jdd)) << "cut at " << coupe;
        ASSERT_TRUE(jdd.listeEvenement().empty()) << "cut at " << coupe;
        ASSERT_TRUE(jdd.resultatFiltre().empty());
        ASSERT_TRUE(capture->contains("JddObj::initialiserJdd : Remplissage KO"));
        const std::vector<std::string> echecs = echecsDeLecture(capture);
        ASSERT_FALSE(echecs.empty()) << "cut at " << coupe;
        // Only the first failure is compared, since it is the one that points at the cut.
        ASSERT_EQ(echecs.front(), messageDuChamp(*champs[coupe], e.fullCAN)) << "cut at " << coupe;
        ++champsCoupes[champs[coupe]->champ];
    }
    // Every kind of field of the layout has been cut into.
    EXPECT_EQ(champsCoupes.size(), e.fullCAN ? 11u : 10u);
}

INSTANTIATE_TEST_SUITE_P(Echantillons, Coupures, ::testing::ValuesIn(kEchantillons),
                         [](const auto& info) { return std::string(info.param.nom); });
