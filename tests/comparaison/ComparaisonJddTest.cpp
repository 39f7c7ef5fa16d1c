// The comparison of two reads: the class of every fault over crafted pairs of logs of both
// layouts, read from files as the program reads them.
#include "EnvironnementJdd.h"

#include <helvo/ComparaisonJdd.h>
#include <helvo/LectureJdd.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint8_t A = 0; // appearance
constexpr std::uint8_t D = 1; // disappearance
// As a plain number this lies above any other mileage, so a comparison that took it literally
// would count such a record as later than the previous read, whatever the total mileage of that
// read.
constexpr std::uint32_t kKmIndisponible = 0xFFFFFFFF;

// Gives each record the same two value fields, so that records differ only by LID, absolute
// number, kind and mileage, the four things the cases vary.
EnregistrementEcrit classique(std::uint8_t lid, std::uint8_t absolu, std::uint8_t genre,
                              std::uint32_t km) {
    return enregistrementClassique(lid, absolu, genre, km,
                                   {{4, {0x00, 0x00, 0x48, 0x41}}, {1, {0x01}}});
}

// Sets the fault code, the unit byte, the kind and the mileage, and leaves the other fields as
// EnregistrementEcrit builds them. The unit byte is part of the identity of a fault: code 0101 on
// units 12 and 07 gives two rows.
EnregistrementEcrit fullCan(std::uint16_t code, std::uint8_t uce, std::uint8_t genre,
                            std::uint32_t km) {
    EnregistrementEcrit e;
    e.codeDefaut = code;
    e.octetUCE = uce;
    e.genre = genre;
    e.km = km;
    return e;
}

// One pair of reads with the rows expected from it. kmPrecedent does more than fill a header: it
// is the limit above which a record of the current read counts as having come since the previous
// one.
struct Cas {
    const char* nom;
    bool fullCAN;
    std::uint32_t kmPrecedent;
    std::vector<EnregistrementEcrit> precedent;
    std::uint32_t kmCourant;
    std::vector<EnregistrementEcrit> courant;
    // Every row, in order: the code shown and the class.
    std::vector<std::pair<std::string, ComparaisonJdd::Classe>> attendu;
    // False by default, so that the one case whose total mileage falls, from 5000 to 3000, is the
    // only one that has to name it.
    bool compteurRecule = false;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Cas. Without it a failing case would be printed as raw bytes and not by its name.
void PrintTo(const Cas& c, std::ostream* os) {
    *os << c.nom;
}

using C = ComparaisonJdd;

// In the first case fault 10/7 is active in both reads but has records at 1100 and 1300, above the
// previous total of 1000: it went away and came back, hence REAPPARU and not TOUJOURS_ACTIF. Fault
// 10/5 has just a disappearance at 1500 above that limit and is RESOLU. Rows are expected grouped
// by class, from NOUVEAU down to INCHANGE. UneLigneTientLesDeuxLectures takes this case by index 0
// and its rows by position, so keep it first and its rows in place.
const Cas kCas[] = {
    {"chaque classe, classique",
     false,
     1000,
     {classique(0x10, 1, A, 100), classique(0x10, 3, A, 200), classique(0x10, 4, A, 100),
      classique(0x10, 4, D, 300), classique(0x10, 5, A, 400), classique(0x10, 6, A, 100),
      classique(0x10, 6, D, 200), classique(0x10, 7, A, 500)},
     2000,
     {classique(0x10, 1, A, 100), classique(0x10, 4, A, 100), classique(0x10, 4, D, 300),
      classique(0x10, 5, A, 400), classique(0x10, 6, A, 100), classique(0x10, 6, D, 200),
      classique(0x10, 7, A, 500), classique(0x10, 7, D, 1100), classique(0x10, 4, A, 1200),
      classique(0x10, 7, A, 1300), classique(0x10, 5, D, 1500), classique(0x10, 2, A, 1500)},
     {{"10/2", C::NOUVEAU},
      {"10/3", C::EFFACE},
      {"10/4", C::REAPPARU},
      {"10/7", C::REAPPARU},
      {"10/1", C::TOUJOURS_ACTIF},
      {"10/5", C::RESOLU},
      {"10/6", C::INCHANGE}}},
    {"une disparition seule dans la lecture precedente",
     false,
     1000,
     {classique(0x2B, 1, D, 300), classique(0x2B, 2, D, 300)},
     2000,
     {classique(0x2B, 1, D, 300), classique(0x2B, 2, D, 300), classique(0x2B, 1, A, 1500)},
     {{"2B/1", C::REAPPARU}, {"2B/2", C::INCHANGE}}},
    {"deux lectures egales",
     false,
     1000,
     {classique(0x10, 1, A, 100), classique(0x10, 2, A, 100), classique(0x10, 2, D, 200),
      classique(0x10, 3, D, 50)},
     1000,
     {classique(0x10, 1, A, 100), classique(0x10, 2, A, 100), classique(0x10, 2, D, 200),
      classique(0x10, 3, D, 50)},
     {{"10/1", C::TOUJOURS_ACTIF}, {"10/2", C::INCHANGE}, {"10/3", C::INCHANGE}}},
    {"une lecture precedente vide",
     false,
     0,
     {},
     2000,
     {classique(0x10, 1, A, 10), classique(0x10, 2, A, 20), classique(0x10, 2, D, 30)},
     {{"10/1", C::NOUVEAU}, {"10/2", C::NOUVEAU}}},
    // Nothing of the current read lies above the previous mileage: the end states decide.
    {"le compteur recule",
     false,
     5000,
     {classique(0x10, 1, A, 100), classique(0x10, 1, D, 200), classique(0x10, 2, A, 100)},
     3000,
     {classique(0x10, 1, A, 100), classique(0x10, 1, D, 200), classique(0x10, 2, A, 100),
      classique(0x10, 1, A, 2500)},
     {{"10/1", C::REAPPARU}, {"10/2", C::TOUJOURS_ACTIF}},
     true},
    // A mileage not captured is not taken as lying above the previous one.
    {"un kilometrage non capture",
     false,
     1000,
     {classique(0x10, 1, A, 100)},
     2000,
     {classique(0x10, 1, A, 100), classique(0x10, 1, D, kKmIndisponible)},
     {{"10/1", C::RESOLU}}},
    {"chaque classe, FullCAN, le meme defaut sur deux unites",
     true,
     1000,
     {fullCan(0x0101, 0x12, A, 100), fullCan(0x0102, 0x12, A, 100), fullCan(0x0102, 0x12, D, 200),
      fullCan(0x0103, 0x12, A, 300), fullCan(0x0104, 0x12, A, 100), fullCan(0x0105, 0x12, D, 50)},
     2000,
     {fullCan(0x0101, 0x12, A, 100), fullCan(0x0102, 0x12, A, 100), fullCan(0x0102, 0x12, D, 200),
      fullCan(0x0103, 0x12, A, 300), fullCan(0x0105, 0x12, D, 50), fullCan(0x0102, 0x12, A, 1200),
      fullCan(0x0101, 0x07, A, 1500), fullCan(0x0103, 0x12, D, 1300)},
     {{"0101/07", C::NOUVEAU},
      {"0104/12", C::EFFACE},
      {"0102/12", C::REAPPARU},
      {"0101/12", C::TOUJOURS_ACTIF},
      {"0103/12", C::RESOLU},
      {"0105/12", C::INCHANGE}}},
};

// Also the fixture of the plain TEST_F tests below. Those run without a parameter, so they must
// not call GetParam: they hand lire a case themselves or write their own files.
class Comparaison : public ::testing::TestWithParam<Cas> {
protected:
    // Writes both reads and loads them as the program does.
    void lire(const Cas& c) {
        DescriptionJdd p;
        p.fullCAN = c.fullCAN;
        p.kmTotal = c.kmPrecedent;
        p.enregistrements = c.precedent;
        // Written under a name of its own, because m_env.ecrire fills the one log file of the
        // environment, which the current read takes.
        EnvironnementJdd::ecrireOctets(m_env.dossier() + "/precedent.bin", ecrireJdd(p));
        // Starting from a copy keeps the layout and the remaining fields equal, so the two reads
        // differ by total mileage and records alone.
        DescriptionJdd a = p;
        a.kmTotal = c.kmCourant;
        a.enregistrements = c.courant;
        m_env.ecrire(a);
        // A failed ASSERT_TRUE leaves lire but not the test that called it. That is why callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE: it stops them before they compare journals
        // that were not loaded.
        ASSERT_TRUE(m_precedent.charger(m_env.dossier() + "/precedent.bin", c.fullCAN,
                                        c.fullCAN ? "VEHICULE" : "", ""));
        ASSERT_TRUE(
            m_courant.charger(m_env.fichierJdd(), c.fullCAN, c.fullCAN ? "VEHICULE" : "", ""));
    }

    // Holds the classic faults used by the cases: LID 0x10 with 1 to 7 and LID 0x2B with 1 and 2.
    // Being declared before the two readers, it is built first and destroyed after them.
    EnvironnementJdd m_env{{{0x10, 1, 'A'},
                            {0x10, 2, 'A'},
                            {0x10, 3, 'A'},
                            {0x10, 4, 'A'},
                            {0x10, 5, 'A'},
                            {0x10, 6, 'A'},
                            {0x10, 7, 'A'},
                            {0x2B, 1, 'A'},
                            {0x2B, 2, 'A'}}};
    // Two readers, since the comparison takes both journals at the same time.
    LectureJdd m_precedent{EnvironnementJdd::kTable};
    LectureJdd m_courant{EnvironnementJdd::kTable};
};

TEST_P(Comparaison, ChaqueDefautASaClasseDansLOrdre) {
    const Cas& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lire(c));
    const ComparaisonJdd comparaison(m_precedent.journal(), m_courant.journal(), c.fullCAN);
    // The rows are gathered and compared as one list, so a missing, extra or misplaced row fails
    // as well as a wrong class.
    std::vector<std::pair<std::string, ComparaisonJdd::Classe>> lignes;
    for (const ComparaisonJdd::Ligne& l : comparaison.lignes())
        lignes.emplace_back(ComparaisonJdd::codeAffiche(*l.evenement, c.fullCAN), l.classe);
    EXPECT_EQ(lignes, c.attendu);
    EXPECT_EQ(comparaison.compteurRecule(), c.compteurRecule);
}

INSTANTIATE_TEST_SUITE_P(Paires, Comparaison, ::testing::ValuesIn(kCas));

// What a row holds of each read, on the fault that disappeared and came back since.
TEST_F(Comparaison, UneLigneTientLesDeuxLectures) {
    ASSERT_NO_FATAL_FAILURE(lire(kCas[0]));
    const ComparaisonJdd comparaison(m_precedent.journal(), m_courant.journal(), false);
    // Index 3 is the fourth row, after 10/2, 10/3 and 10/4. The assertion that follows makes sure
    // of it before the figures are checked.
    const ComparaisonJdd::Ligne& l = comparaison.lignes()[3];
    ASSERT_EQ(ComparaisonJdd::codeAffiche(*l.evenement, false), "10/7");
    EXPECT_EQ(l.precedente.nbEvenements, 1u);
    EXPECT_EQ(l.precedente.kmPremiereApparition, 500u);
    EXPECT_EQ(l.precedente.kmDerniereApparition, 500u);
    EXPECT_TRUE(l.precedente.actif);
    // Three records make two events: the disappearance at 1100 closes the event opened at 500, and
    // the appearance at 1300 opens a second one, which leaves the fault active.
    EXPECT_EQ(l.courante.nbEvenements, 2u);
    EXPECT_EQ(l.courante.nbApparitions, 2u);
    EXPECT_EQ(l.courante.kmPremiereApparition, 500u);
    EXPECT_EQ(l.courante.kmDerniereApparition, 1300u);
    EXPECT_TRUE(l.courante.actif);
    // The pair closed at 1100 and the appearance at 1300.
    ASSERT_EQ(l.depuisPrecedente.size(), 2u);
    // This event began at 500, below the previous total of 1000; being closed at 1100 is enough to
    // place it among the events since then.
    EXPECT_EQ(l.depuisPrecedente[0]->disparition()->km(), 1100u);
    EXPECT_EQ(l.depuisPrecedente[1]->apparition()->km(), 1300u);
    // Compares pointers: the last event must be the very same object, not an equal one.
    EXPECT_EQ(l.courante.dernier, l.depuisPrecedente[1]);

    // A fault without appearance has no appearance mileage, and the label comes from the read
    // that holds it.
    const ComparaisonJdd::Ligne& efface = comparaison.lignes()[1];
    EXPECT_FALSE(efface.courante.present());
    EXPECT_EQ(efface.courante.dernier, nullptr);
    EXPECT_FALSE(efface.courante.kmPremiereApparition);
    // The LID is hexadecimal in the displayed code and decimal in this label: 0x10 is 16, so 10/3
    // and 16/3 are the same fault.
    EXPECT_EQ(efface.evenement->vueLibelleDefaut(), "@TDefaut 16/3");
    EXPECT_EQ(comparaison.nombre(ComparaisonJdd::REAPPARU), 2u);
}

// The same LID and absolute number under another code in the current read (a database changed
// between the reads) is another fault: the previous one is erased, the new one is new.
TEST_F(Comparaison, UnAutreCodeSousLaMemeCleEstUnAutreDefaut) {
    DescriptionJdd p;
    p.kmTotal = 1000;
    p.enregistrements = {classique(0x10, 1, A, 100), classique(0x10, 2, A, 100)};
    EnvironnementJdd::ecrireOctets(m_env.dossier() + "/precedent.bin", ecrireJdd(p));
    // The previous read has to be loaded before the table changes. Loaded after the update, both
    // reads would carry the code AUTRE and nothing would tell the two faults apart.
    ASSERT_TRUE(m_precedent.charger(m_env.dossier() + "/precedent.bin", false, "", ""));
    m_env.executerSql(std::string("UPDATE ") + EnvironnementJdd::kTable +
                      " SET CODE_DEFAUT = 'AUTRE' WHERE NUM_ABSOLU = 1");
    // The two records stay as they were and just the total mileage grows, so the change of class
    // can come from the code alone.
    p.kmTotal = 2000;
    m_env.ecrire(p);
    ASSERT_TRUE(m_courant.charger(m_env.fichierJdd(), false, "", ""));

    const ComparaisonJdd comparaison(m_precedent.journal(), m_courant.journal(), false);
    std::vector<std::pair<std::string, ComparaisonJdd::Classe>> lignes;
    for (const ComparaisonJdd::Ligne& l : comparaison.lignes())
        lignes.emplace_back(l.evenement->vueCodeDefaut(), l.classe);
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0], std::make_pair(std::string("AUTRE"), ComparaisonJdd::NOUVEAU));
    EXPECT_EQ(lignes[1].second, ComparaisonJdd::EFFACE);
    EXPECT_NE(lignes[1].first, "AUTRE");
    EXPECT_EQ(lignes[2].second, ComparaisonJdd::TOUJOURS_ACTIF);
}

// A file that cannot be read is no read; a whole file of no record is one.
TEST_F(Comparaison, UneLectureIlliscibleNEstPasChargee) {
    EXPECT_FALSE(m_precedent.charger(m_env.dossier() + "/absent.bin", false, "", ""));
    // Three bytes, fewer than the seven of the recordless file that is accepted below.
    EnvironnementJdd::ecrireOctets(m_env.dossier() + "/court.bin", {0, 1, 0});
    EXPECT_FALSE(m_precedent.charger(m_env.dossier() + "/court.bin", false, "", ""));
    EnvironnementJdd::ecrireOctets(m_env.dossier() + "/vide.bin", {0, 0x10, 0x27, 0, 0, 0, 0});
    ASSERT_TRUE(m_precedent.charger(m_env.dossier() + "/vide.bin", false, "", ""));
    // The total follows the first byte, low byte first: 0x10 then 0x27 gives 0x2710, which is
    // 10000.
    EXPECT_EQ(m_precedent.journal().kmTotal(), 10000u);
    // The settings name their own log file again.
    EXPECT_EQ(ReglagesHote::instance().fichierJdd, m_env.fichierJdd());
}

} // namespace
