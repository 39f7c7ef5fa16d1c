// The classic records decoded ahead of the load: what a record decodes to, where the decoding
// stops, and a long log, read in several pieces, loaded and cut as the reader alone would.
#include "DecodageClassique.h"
#include "EnvironnementJdd.h"

#include <helvo/ValeursContexte.h>
#include <logwriter/DescriptionJdd.h>
#include <owl/TFile.h>

namespace {

// The header of a classic file: the full flag, the total mileage, the record count.
constexpr std::size_t kEntete = 7;

ValeurEcrite valeur(std::uint8_t type, double v) {
    return {type, *encoderValeurClassique(type, v)};
}

class Decodage : public ::testing::Test {
protected:
    // Writes the file and opens it past its header, as the load does.
    void ouvrir(const std::vector<std::uint8_t>& octets) {
        m_env.ecrire(octets);
        ASSERT_TRUE(m_fichier.Open(m_env.fichierJdd()));
        unsigned char entete[kEntete];
        ASSERT_EQ(m_fichier.Read(entete, kEntete), kEntete);
    }

    EnvironnementJdd m_env;
    TFile m_fichier;
};

} // namespace

TEST_F(Decodage, ARecordDecodesToItsKeyKindMileageAndValues) {
    struct Cas {
        const char* nom;
        EnregistrementEcrit e;
        std::uint8_t nbValeurs;
        std::vector<float> attendues; // the first four
    };
    const Cas cas[] = {
        {"no values", enregistrementClassique(0x12, 0x34, 0, 1000, {}), 0, {}},
        {"each type",
         enregistrementClassique(1, 2, 0, 70000,
                                 {valeur(4, 12.5), valeur(2, 3), valeur(3, 100000), valeur(1, 7)}),
         4,
         {12.5f, 3.0f, 100000.0f, 7.0f}},
        // The SEV status, a byte at the second place, is its two low bits.
        {"SEV status",
         enregistrementClassique(1, 2, 1, 5, {valeur(4, 13.75), valeur(1, 7)}),
         2,
         {13.75f, 3.0f}},
        // Values past the fourth are counted, not kept.
        {"six values",
         enregistrementClassique(
             0xFF, 0xFF, 9, 0xFFFFFFFF,
             {valeur(1, 1), valeur(1, 2), valeur(1, 3), valeur(1, 4), valeur(1, 5), valeur(4, 6)}),
         6,
         {1.0f, 2.0f, 3.0f, 4.0f}},
    };
    DescriptionJdd d;
    for (const Cas& c : cas)
        d.enregistrements.push_back(c.e);
    const std::vector<std::uint8_t> octets = ecrireJdd(d);
    ouvrir(octets);

    DecodageClassique decodage(m_fichier, kEntete, static_cast<unsigned>(std::size(cas)));
    for (unsigned i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].nom);
        const EnregistrementClassique* lu = decodage.enregistrement(i);
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(lu->numLID, cas[i].e.numLID);
        EXPECT_EQ(lu->numAbsolu, cas[i].e.numAbsolu);
        EXPECT_EQ(lu->apparition, cas[i].e.genre == 0);
        EXPECT_EQ(lu->km, cas[i].e.km);
        EXPECT_EQ(lu->nbValeurs, cas[i].nbValeurs);
        for (std::size_t p = 0; p < cas[i].attendues.size(); ++p)
            EXPECT_EQ(lu->valeurs[p], cas[i].attendues[p]) << "value " << p;
    }
    EXPECT_EQ(decodage.enregistrement(static_cast<unsigned>(std::size(cas))), nullptr);
    // The file's position is the load's own: the decoding reads through a descriptor of its own.
    EXPECT_EQ(m_fichier.Position(), kEntete);
}

TEST_F(Decodage, StopsAtTheFirstRecordThatIsNotWholeAndSound) {
    DescriptionJdd d;
    for (std::uint8_t i = 0; i < 3; ++i)
        d.enregistrements.push_back(
            enregistrementClassique(i, i, 0, i, {valeur(4, 1), valeur(2, 2)}));
    std::vector<ChampEcrit> plan;
    const std::vector<std::uint8_t> entier = ecrireJdd(d, &plan);
    // Where the third record starts: its LID.
    std::size_t troisieme = 0;
    int lids = 0;
    for (const ChampEcrit& c : plan)
        if (c.champ == ChampJdd::NumLID && ++lids == 3)
            troisieme = c.debut;
    ASSERT_GT(troisieme, kEntete);

    struct Cas {
        const char* nom;
        std::vector<std::uint8_t> octets;
        unsigned nombre; // announced to the decoding
        unsigned decodes;
        std::size_t fin;
    };
    std::vector<std::uint8_t> typeInconnu = entier;
    // The first type byte of the third record: after its key, kind, mileage and count.
    typeInconnu[troisieme + 8] = 9;
    std::vector<Cas> cas = {
        {"whole", entier, 3, 3, entier.size()},
        {"fewer announced", entier, 2, 2, troisieme},
        {"more announced than written", entier, 5, 3, entier.size()},
        {"unknown value type", typeInconnu, 3, 2, troisieme},
        {"nothing announced", entier, 0, 0, kEntete},
    };
    // Cut at every byte of the third record.
    for (std::size_t coupe = troisieme; coupe < entier.size(); ++coupe)
        cas.push_back(
            {"cut in the third record",
             std::vector<std::uint8_t>(entier.begin(), entier.begin() + static_cast<long>(coupe)),
             3, 2, troisieme});

    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + ", " + std::to_string(c.octets.size()) + " bytes");
        ouvrir(c.octets);
        DecodageClassique decodage(m_fichier, kEntete, c.nombre);
        for (unsigned i = 0; i < c.decodes; ++i)
            ASSERT_NE(decodage.enregistrement(i), nullptr) << "record " << i;
        EXPECT_EQ(decodage.enregistrement(c.decodes), nullptr);
        EXPECT_EQ(decodage.fin(), c.fin);
    }
}

namespace {

// A log long enough to be read in several pieces: 24,800 records of four values (kTaille
// bytes each), the faults of 200 keys appearing and disappearing in turns. Record i has the mileage
// i and values that tell it.
constexpr unsigned kLongueur = 24800;
constexpr unsigned kCles = 200;
constexpr std::size_t kTaille = 8 + 5 + 2 + 5 + 5;

DescriptionJdd journalLong() {
    DescriptionJdd d;
    d.kmTotal = kLongueur;
    for (unsigned i = 0; i < kLongueur; ++i) {
        const auto cle = static_cast<std::uint8_t>(i % kCles);
        const auto genre = static_cast<std::uint8_t>((i / kCles) % 2);
        d.enregistrements.push_back(
            enregistrementClassique(cle, cle, genre, i,
                                    {valeur(4, i * 0.5), valeur(1, i % 4), valeur(4, i % 100),
                                     valeur(4, -static_cast<double>(i % 50))}));
    }
    return d;
}

} // namespace

TEST_F(Decodage, ALongLogDecodesWholeAndClosingTheFileDoesNotStopIt) {
    const std::vector<std::uint8_t> octets = ecrireJdd(journalLong());
    ASSERT_GT(octets.size(), std::size_t{600} * 1024);
    ouvrir(octets);
    DecodageClassique decodage(m_fichier, kEntete, kLongueur);
    // A load that fails at a lookup closes its file while the decoding goes on.
    m_fichier.Close();
    for (unsigned i = 0; i < kLongueur; ++i) {
        const EnregistrementClassique* lu = decodage.enregistrement(i);
        ASSERT_NE(lu, nullptr) << "record " << i;
        ASSERT_EQ(lu->km, i);
        ASSERT_EQ(lu->valeurs[0], static_cast<float>(i * 0.5));
    }
    EXPECT_EQ(decodage.enregistrement(kLongueur), nullptr);
    EXPECT_EQ(decodage.fin(), octets.size());
}

TEST_F(Decodage, ALoadLeftEarlyStopsTheDecoding) {
    ouvrir(ecrireJdd(journalLong()));
    for (int fois = 0; fois < 20; ++fois) {
        DecodageClassique decodage(m_fichier, kEntete, kLongueur);
        ASSERT_NE(decodage.enregistrement(0), nullptr);
    }
}

TEST(DecodageChargement, ALongLogLoadsAsWrittenAndACutOneFailsWhereItIsCut) {
    EnvironnementJdd env;
    const DescriptionJdd d = journalLong();
    std::vector<ChampEcrit> plan;
    const std::vector<std::uint8_t> octets = ecrireJdd(d, &plan);

    env.ecrire(octets);
    // Decoded by a thread of its own, and by the load itself when the host turns the thread off.
    for (const bool fil : {true, false}) {
        SCOPED_TRACE(fil ? "decoded by a thread" : "decoded by the load");
        ReglagesHote::instance().decodageParallele = fil;
        JddObj jdd(EnvironnementJdd::kTable);
        ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
        const TableauEvenements& liste = jdd.listeEvenement();
        ASSERT_EQ(liste.size(), kLongueur / 2);
        // The k-th appearance of round r is record 2r·200 + k, its disappearance 200 later; the
        // faults are unknown to the table, of group A: battery, SEV, outside and water
        // temperatures.
        for (std::size_t n = 0; n < liste.size(); ++n) {
            const unsigned i = static_cast<unsigned>((n / kCles) * 2 * kCles + n % kCles);
            for (unsigned r : {i, i + kCles}) {
                const ValeursContexte* c =
                    r == i ? liste[n]->apparition() : liste[n]->disparition();
                ASSERT_NE(c, nullptr) << "event " << n;
                ASSERT_EQ(c->km(), r);
                ASSERT_EQ(c->tensionBatterie(), static_cast<float>(r * 0.5));
                ASSERT_EQ(c->donneesSEV(), r % 4);
                ASSERT_EQ(c->tempExterieur(), static_cast<float>(r % 100));
                ASSERT_EQ(c->tempEau(), -static_cast<float>(r % 50));
            }
        }
    }

    // The field of each byte.
    std::vector<const ChampEcrit*> champs(octets.size(), nullptr);
    for (const ChampEcrit& c : plan)
        for (std::size_t i = c.debut; i < c.debut + c.taille; ++i)
            champs[i] = &c;
    // Cuts in the first piece read, across the next ones and near the end, each at the start of
    // a record and inside one.
    for (std::size_t autour : {std::size_t{1000}, std::size_t{64} * 1024,
                               std::size_t{64 + 512} * 1024, octets.size() - kTaille - 1}) {
        for (std::size_t coupe = autour; coupe < autour + kTaille + 1; ++coupe) {
            SCOPED_TRACE("cut at " + std::to_string(coupe));
            env.ecrire(std::vector<std::uint8_t>(octets.begin(),
                                                 octets.begin() + static_cast<long>(coupe)));
            JddObj jdd(EnvironnementJdd::kTable);
            ASSERT_FALSE(jdd.initialiserJdd(false, "", ""));
            ASSERT_TRUE(jdd.listeEvenement().empty());
            const bool entreDeux =
                champs[coupe]->debut == coupe && champs[coupe]->champ == ChampJdd::NumLID;
            ASSERT_EQ(jdd.causeEchec(),
                      entreDeux ? JddObj::ECHEC_NOMBRE_TROP_GRAND : JddObj::ECHEC_COUPE);
            if (!entreDeux)
                ASSERT_EQ(jdd.octetEchec(), coupe);
            else
                ASSERT_EQ(jdd.nombreLu(), (coupe - kEntete) / kTaille);
        }
    }

    // An unknown value type deep in the log.
    std::vector<std::uint8_t> inconnu = octets;
    const std::size_t type = kEntete + 20000 * kTaille + 8;
    inconnu[type] = 9;
    env.ecrire(inconnu);
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_FALSE(jdd.initialiserJdd(false, "", ""));
    EXPECT_EQ(jdd.causeEchec(), JddObj::ECHEC_TYPE_INCONNU);
    EXPECT_EQ(jdd.octetEchec(), type);
}
