// FullCAN fault labels: FDB_JDD, MapperNomFamilleThesau and
// JddObj::recupererInformationsTableFullCAN with its satellite search.
#include "BaseEssai.h"

#include <debugout/DebugStream.h>
#include <faultdb/FDB_JDD.h>
#include <helvo/JddObj.h>
#include <tracerec/MapperNomFamilleThesau.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Checks how a FullCAN fault gets its label, from the single queries of FDB_JDD and
// MapperNomFamilleThesau up to the whole lookup in JddObj. These rows are loaded into a test
// database, and the cases are built on them: each fault code stands for one situation, such as one
// label, two rival labels or the same label on two units. Most tests go through rechercher and
// compare both the completed event and the lines logged on the way, which are the only view of the
// satellite search. ReglagesHote is shared state that some tests change before they look anything
// up.
const char* const kLignes = R"(
INSERT INTO FULLCAN_FAMILLE (VEHICULE, UCE, FAMILLE) VALUES
    ('V', '12', 'BSI'), ('V', '07', 'MOTEUR'), ('V', '2C', 'BVA'), ('V', '08', 'ABS'),
    ('V', '02', 'AIRBAG'), ('V', '1E', 'CLIM'), ('V', '84', 'RADIO'), ('V', '0A', 'ECLAIRAGE');
INSERT INTO FULLCAN_LIBELLE (VEHICULE, UCE, CODE_DEFAUT, ECU, PHRASE) VALUES
    ('V', '12', '0101', '', 'BSI_0101'),
    ('V', '07', '0201', 'CMM', 'SAT_0201'),
    ('V', '07', '0301', 'CMM', 'L1'), ('V', '2C', '0301', 'CMM', 'L2'),
    ('V', '08', '0301', 'CMM', 'L3'),
    ('V', '2C', '0401', 'CMM', 'MEME'), ('V', '84', '0401', 'CMM', 'MEME'),
    ('V', '2C', '0501', 'CMM', 'SEUL_2C'),
    ('V', '07', '0701', 'CMM', 'VERSION_CMM'), ('V', '07', '0701', 'AUTRE', 'VERSION_AUTRE'),
    ('V', '07', '0702', 'CMM', 'P'), ('V', '07', '0702', 'CMM', 'Q'),
    ('V', '0A', '0A01', '', 'ECLAIRAGE_0A01'),
    ('W', '12', '0101', '', 'AUTRE_VEHICULE');
INSERT INTO FAMILLE_THESAU (FAMILLE, PHRASE) VALUES
    ('BSI', '@P90901-DIAGPH'), ('MOTEUR', '@P90902-DIAGPH'), ('RADIO', '');
)";

// Faults of the MOTEUR family are restricted to the ECU name CMM, while NEW_VERSION puts no
// restriction on BSI.
const char* const kAssoc = "MOTEUR:CMM|BSI:NEW_VERSION|";
const std::string kLibelleInconnu = "@P2617-thesau@\\t@P482-diagph";
// 2C appears twice on purpose, so that one unit can answer twice.
const std::vector<std::string> kListeStockee = {"07", "2C", "08", "2C", "02", "1E", "84"};

class FullCanTest : public ::testing::Test {
protected:
    // Makes one lookup for vehicle V with a JddObj of its own and returns the completed event by
    // value. The return value of the lookup goes to resultat, which may be left null by tests that
    // do not need it.
    Evenement rechercher(const std::string& uce, const std::string& code,
                         const std::string& assoc = kAssoc, bool* resultat = nullptr) {
        JddObj jdd("JDD_DEFAUTS");
        Evenement evenement;
        evenement.codeUCE(uce);
        evenement.codeDefaut(code);
        const bool ok = jdd.recupererInformationsTableFullCAN(evenement, "V", assoc);
        if (resultat)
            *resultat = ok;
        return evenement;
    }
    // Keeps only the lines logged under this source name, in the order they were written.
    std::vector<std::string> lignesJdd() const { return m_capture->texts("src\\JDDOBJ"); }

    // Declared before m_capture, so the database is set up before capturing starts and taken down
    // after it ends.
    BaseEssai m_base{kLignes};
    DebugCapture m_capture;
};

struct CasSatellites {
    const char* nom;
    const char* uce;
    const char* code;
    std::string uceFinal;
    std::string libelle;
    std::vector<std::string> lignes; // the lines of the satellite search, in order
    // Replaces the satellite list in the shared settings. Without a value the list stays as it is,
    // so a replacement would also apply to the rows after it; the one row that uses it is
    // therefore the last.
    std::optional<std::vector<std::string>> satellites = std::nullopt;
};

TEST_F(FullCanTest, TheSatelliteSearchFindsTheUnitThatAloneKnowsTheFault) {
    const std::string debut = "Recherche de libellé sur les calculateurs satellites...";
    // The search starts only when unit 12 has no label for the fault. For 0301, 07 answers L1 and
    // 2C answers L2, which ends it: 08 also knows the fault (L3) but no line shows it being asked.
    // For 0401 both answers are MEME, so the label is kept but the unit stays 12. The event
    // changes unit only after a single answer. Answers are counted, not units, so 2C asked twice
    // for 0501 leaves 12 in place. The texts are compared exactly, including the missing spaces in
    // "défaut0201" and "07abrite".
    const CasSatellites cas[] = {
        {"known on the body computer", "12", "0101", "12", "BSI_0101", {}},
        {"another unit: no search", "07", "0601", "07", kLibelleInconnu, {}},
        {"one satellite answers",
         "12",
         "0201",
         "07",
         "SAT_0201",
         {"Le BSI ne possède pas de défaut0201", debut, "calculateur 07 remonte SAT_0201",
          "[[ Réponse finale : 07abrite SAT_0201]]"}},
        {"two different answers stop the search",
         "12",
         "0301",
         "12",
         kLibelleInconnu,
         {"Le BSI ne possède pas de défaut0301", debut, "calculateur 07 remonte L1",
          "calculateur 2C remonte L2", "Libellé non unique", "[[ Réponse finale : 12abrite ]]"}},
        {"the same answer twice",
         "12",
         "0401",
         "12",
         "MEME",
         {"Le BSI ne possède pas de défaut0401", debut, "calculateur 2C remonte MEME",
          "calculateur 84 remonte MEME", "Libellé unique mais plusieurs calculateurs ont répondu",
          "[[ Réponse finale : 12abrite MEME]]"}},
        {"no answer",
         "12",
         "0601",
         "12",
         kLibelleInconnu,
         {"Le BSI ne possède pas de défaut0601", debut, "[[ Réponse finale : 12abrite ]]"}},
        {"a label that only 2C knows",
         "12",
         "0501",
         "2C",
         "SEUL_2C",
         {"Le BSI ne possède pas de défaut0501", debut, "calculateur 2C remonte SEUL_2C",
          "[[ Réponse finale : 2Cabrite SEUL_2C]]"}},
        {"the same with 2C asked twice",
         "12",
         "0501",
         "12",
         "SEUL_2C",
         {"Le BSI ne possède pas de défaut0501", debut, "calculateur 2C remonte SEUL_2C",
          "calculateur 2C remonte SEUL_2C",
          "Libellé unique mais plusieurs calculateurs ont répondu",
          "[[ Réponse finale : 12abrite SEUL_2C]]"},
         kListeStockee},
    };
    for (const CasSatellites& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.satellites)
            ReglagesHote::instance().satellites = *c.satellites;
        // Drops the lines of the previous row, which would otherwise be compared again with this
        // one.
        m_capture.sink().clear();
        bool ok = false;
        const Evenement e = rechercher(c.uce, c.code, kAssoc, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(e.codeUCE(), c.uceFinal);
        EXPECT_EQ(e.libelleDefaut(), c.libelle);
        std::vector<std::string> recherche;
        // rfind(text, 0) == 0 tests whether the line begins with that text. The ECU name lines and
        // those starting with JddObj:: are left out, which leaves the search itself.
        for (const std::string& ligne : lignesJdd())
            if (ligne.rfind("===> nom ECU", 0) != 0 && ligne.rfind("JddObj::", 0) != 0)
                recherche.push_back(ligne);
        // Compares whole vectors, so an extra, missing or reordered line fails, and a row with no
        // lines proves that no search ran.
        EXPECT_EQ(recherche, c.lignes);
    }
}

TEST_F(FullCanTest, TheAssociationTextGivesTheEcuName) {
    struct Cas {
        const char* assoc;
        std::string libelle;
        std::vector<std::string> lignesECU;
    };
    // Unit 07 belongs to MOTEUR, so that entry decides, wherever it stands and even without a
    // closing bar, as in the second row. 0701 has one label for CMM and one for AUTRE: a name
    // picks one of them, while NEW_VERSION or a missing entry leaves both. The missing entry also
    // logs no ECU line.
    const Cas cas[] = {
        {"MOTEUR:CMM|BSI:NEW_VERSION|", "VERSION_CMM", {"===> nom ECU = CMM"}},
        {"BSI:NEW_VERSION|MOTEUR:AUTRE", "VERSION_AUTRE", {"===> nom ECU = AUTRE"}},
        // No ECU name: both versions count, and two labels give none.
        {"MOTEUR:NEW_VERSION|", kLibelleInconnu, {"===> nom ECU = NEW_VERSION"}},
        {"BSI:NEW_VERSION|", kLibelleInconnu, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.assoc);
        m_capture.sink().clear();
        const Evenement e = rechercher("07", "0701", c.assoc);
        EXPECT_EQ(e.libelleDefaut(), c.libelle);
        std::vector<std::string> lignes;
        for (const std::string& ligne : lignesJdd())
            if (ligne.rfind("===> nom ECU", 0) == 0)
                lignes.push_back(ligne);
        EXPECT_EQ(lignes, c.lignesECU);
        EXPECT_TRUE(m_capture->contains(std::string("JddObj::recupererInformationsTableFullCAN : "
                                                    "Association = ") +
                                        c.assoc));
    }
    // NEW_VERSION lifts the restriction for the body computer.
    m_capture.sink().clear();
    // The row for 0101 has no ECU name, so taking NEW_VERSION as a name to match would find
    // nothing.
    EXPECT_EQ(rechercher("12", "0101").libelleDefaut(), "BSI_0101");
    EXPECT_TRUE(m_capture->contains("===> nom ECU = NEW_VERSION"));
}

TEST_F(FullCanTest, SeveralLabelsForAFaultGiveTheDefaultLabel) {
    // Labels P and Q are both stored under CMM, so the ECU name from kAssoc cannot choose between
    // them.
    const Evenement e = rechercher("07", "0702");
    EXPECT_EQ(e.libelleDefaut(), kLibelleInconnu);
    // The ECU name line is logged on this path too but is not expected here, because it is filed
    // under the source name that lignesJdd asks for.
    EXPECT_EQ(m_capture->texts(""),
              std::vector<std::string>{"JddObj::recupererInformationsTableFullCAN, libellé vide "
                                       "car plusieurs libellés pour le défaut"});
}

TEST_F(FullCanTest, TheUnitLabelIsTheFamilyLabelOfTheUnitRead) {
    struct Cas {
        const char* uce;
        const char* code;
        const char* libelleUCE;
        bool erreur;
    };
    // The error line tells two fallbacks apart. Family ECLAIRAGE of 0A has no row in
    // FAMILLE_THESAU, so the query fails and is reported. RADIO, the family of 84, has a row whose
    // label is empty, so the query succeeds silently. In both cases the unit code becomes the
    // label.
    const Cas cas[] = {
        {"12", "0101", "@P90901-DIAGPH", false},
        {"12", "0201", "@P90901-DIAGPH", false}, // answered by 07, labelled as read
        {"0A", "0A01", "0A", true},              // family without a label
        {"84", "0401", "84", false},             // family with an empty label
        {"55", "0101", "55", true},              // unknown unit
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.uce);
        m_capture.sink().clear();
        EXPECT_EQ(rechercher(c.uce, c.code).libelleUCE(), c.libelleUCE);
        // Compares for equality with the flag, so the message must also be absent where no error
        // is expected.
        EXPECT_EQ(m_capture->contains(
                      "JddObj::recupererInformationsTableFullCAN, erreur récupération libellé UCE"),
                  c.erreur);
    }
}

TEST_F(FullCanTest, AnEmptyTableNameStopsTheLookup) {
    JddObj jdd("");
    Evenement e;
    e.codeUCE("12");
    e.codeDefaut("0101");
    // This lookup returns false, whereas a fault that simply has no label still returns true with
    // the default one. The event keeps its empty labels, so a caller has to check the result
    // before showing them.
    EXPECT_FALSE(jdd.recupererInformationsTableFullCAN(e, "V", kAssoc));
    EXPECT_EQ(e.libelleDefaut(), "");
    EXPECT_EQ(e.libelleUCE(), "");
    EXPECT_EQ(
        m_capture->texts(""),
        std::vector<std::string>{"JddObj::recupererInformationsTable : nom de la table inconnu!"});
}

TEST_F(FullCanTest, AMissingDatabaseGivesTheDefaults) {
    // Set before rechercher is called, so that its lookup meets the bad paths. The fault label and
    // the unit label then fall back separately: the first to the default text, the second to the
    // unit code.
    ReglagesHote::instance().baseFullCan = "/nonexistent/fullcan.db";
    ReglagesHote::instance().baseThesau = "/nonexistent/thesau.db";
    const Evenement e = rechercher("12", "0101");
    EXPECT_EQ(e.codeUCE(), "12");
    EXPECT_EQ(e.libelleDefaut(), kLibelleInconnu);
    EXPECT_EQ(e.libelleUCE(), "12");
}

TEST(FDB_JDD, LabelsAreCountedPerVehicleUnitFaultAndEcu) {
    // These tests do not use the fixture, so each needs its own database, alive for as long as the
    // queries run.
    BaseEssai base(kLignes);
    FDB_JDD fdb;
    EXPECT_EQ(fdb.getFamilleCodeDefaut("2C", "V"), "BVA");
    // The unit code matches whatever its case.
    EXPECT_EQ(fdb.getFamilleCodeDefaut("2c", "V"), "BVA");
    // Families are stored per vehicle: W has a fault label for unit 12 but no row in
    // FULLCAN_FAMILLE.
    EXPECT_EQ(fdb.getFamilleCodeDefaut("2C", "W"), "");
    struct Cas {
        const char* vehicule;
        const char* uce;
        const char* code;
        const char* ecu;
        // When true, a label is returned only if it is the sole one; when false, one is returned
        // even if there are several.
        bool unique;
        long nombre;
        const char* libelle;
    };
    // 0701 on unit 07 has two labels. Without an ECU name the count is 2, and the result is empty
    // or VERSION_CMM depending on unique. Naming AUTRE narrows the count to 1, and an unknown ECU
    // name brings it to 0. The caller can therefore tell "none" from "several" by the count,
    // though both give an empty label.
    const Cas cas[] = {
        {"V", "12", "0101", "", true, 1, "BSI_0101"},
        {"W", "12", "0101", "", true, 1, "AUTRE_VEHICULE"},
        {"V", "07", "0701", "", true, 2, ""},
        {"V", "07", "0701", "", false, 2, "VERSION_CMM"},
        {"V", "07", "0701", "AUTRE", true, 1, "VERSION_AUTRE"},
        {"V", "07", "0701", "INCONNU", true, 0, ""},
        {"V", "08", "0101", "", true, 0, ""},
    };
    for (const Cas& c : cas) {
        // Starts at -1 so that an expected count of 0 has to be written by the call.
        long nombre = -1;
        // The call takes the fault code before the unit and the vehicle, the reverse of the field
        // order in Cas; all three are text, so the compiler would not notice a swap.
        EXPECT_EQ(fdb.getPhraseCodeDefautEx(c.code, c.uce, c.vehicule, nombre, c.unique, c.ecu),
                  c.libelle);
        EXPECT_EQ(nombre, c.nombre);
    }
}

TEST(MapperNomFamilleThesau, AKnownFamilyGivesItsLabel) {
    BaseEssai base(kLignes);
    MapperNomFamilleThesau familles;
    std::string libelle = "avant";
    EXPECT_TRUE(familles.RecupererThesauSurFamille("MOTEUR", libelle));
    EXPECT_EQ(libelle, "@P90902-DIAGPH");
    libelle = "avant";
    // ECLAIRAGE is a family in FULLCAN_FAMILLE but has no label row. The call returns false and
    // leaves the caller's text alone, so a default set beforehand survives.
    EXPECT_FALSE(familles.RecupererThesauSurFamille("ECLAIRAGE", libelle));
    EXPECT_EQ(libelle, "avant");
    EXPECT_FALSE(familles.RecupererThesauSurFamille("", libelle));
}

} // namespace
