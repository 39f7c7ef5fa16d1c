// The bundled sample databases (build/data/helvo.db) answer as data/db/README-samples.md says.
#include "TableDefautJDD.h"

#include <debugout/DebugStream.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>
#include <utilkit/ReglagesHote.h>

#include <gtest/gtest.h>

namespace {

// Runs the classic and FullCAN label lookups of JddObj against the bundled database and compares
// every field they fill in. The fixture first points the three database paths of the shared
// ReglagesHote at one file, because the lookups take their paths from there. Each test then gives
// a fresh Evenement its identifying fields, lets JddObj complete it and checks the outcome row by
// row. Connections are closed after each test, while the settings keep the paths they were given.
const char* const kBerline = "BERLINE_2010";
// FAMILY:VERSION entries, each ended by a bar. The two vehicles differ in their MOTEUR entry,
// CMM_V2 here and CMM_V1 below, and the second one has fewer families.
const char* const kAssocBerline = "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|"
                                  "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";
const char* const kUtilitaire = "UTILITAIRE_2012";
const char* const kAssocUtilitaire = "BSI:NEW_VERSION|MOTEUR:CMM_V1|ABS:NEW_VERSION|"
                                     "AIRBAG:NEW_VERSION|";
// The label given to a fault without one. The doubled backslash makes a literal backslash followed
// by n, not a line break; the FullCAN form has a backslash and t in the same place.
const std::string kClassiqueInconnu = "@P2617-thesau@\\n@P482-diagph";
const std::string kFullCanInconnu = "@P2617-thesau@\\t@P482-diagph";

class EchantillonsTest : public ::testing::Test {
protected:
    EchantillonsTest() {
        ReglagesHote& r = ReglagesHote::instance();
        r.baseDefauts = r.baseFullCan = r.baseThesau = std::string(HELVO_DATA_DIR) + "/helvo.db";
    }
    // The destructor body runs before the members are destroyed, so the connections are closed
    // while m_lecture and m_capture still exist.
    ~EchantillonsTest() override { ConnexionSqlite::fermerToutes(); }
    PorteeLecture m_lecture;
    DebugCapture m_capture;
};

TEST_F(EchantillonsTest, ClassicFaults) {
    struct Cas {
        int lid;
        int absolu;
        char groupe;
        const char* code;
        std::string libelle;
    };
    // LIDs are written in hexadecimal here, while the log shows them in decimal: 0x1a is 26. The
    // last row has the code ZZZ and the default label, and the lookup still returns true.
    const Cas cas[] = {
        {0x10, 1, 'A', "D1001", "@P90001-DIAGPH"},  {0x1a, 3, 'C', "D2003", "@P90011-DIAGPH"},
        {0x2b, 6, 'F', "D3006", "@P90022-DIAGPH"},  {0x31, 9, 'A', "D4009", "@P90033-DIAGPH"},
        {0xa5, 10, 'F', "D5010", "@P90043-DIAGPH"}, {0x1a, 9, 'B', "D2009", "@P90044-DIAGPH"},
        {0x10, 9, 'A', "ZZZ", kClassiqueInconnu},
    };
    JddObj jdd("JDD_DEFAUTS");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        Evenement e;
        // Only the LID and the number are set; group, code and label all have to come from the
        // lookup.
        e.numLID(c.lid);
        e.numAbsolu(c.absolu);
        ASSERT_TRUE(jdd.recupererInformationsTable(e));
        EXPECT_EQ(e.groupe(), c.groupe);
        EXPECT_EQ(e.codeDefaut(), c.code);
        EXPECT_EQ(e.libelleDefaut(), c.libelle);
    }
    // Trace of the row {0x1a, 9}. The leading spaces belong to the message and must match.
    EXPECT_TRUE(
        m_capture->contains("                                 sLid : 26 et sNumAbsolu : 9"));

    CTable_48F table;
    // Checks how much the sample covers. The ':' keeps pairs apart that would otherwise join into
    // the same text: LID 1 with number 11 and LID 11 with number 1 would both give 111.
    ASSERT_TRUE(ConnexionSqlite::pour(ReglagesHote::instance().baseDefauts)
                    .executer("SELECT COUNT(DISTINCT LID || ':' || NUM_ABSOLU) AS N,"
                              " GROUP_CONCAT(DISTINCT GROUPE) AS G FROM JDD_DEFAUTS",
                              {}, table));
    std::string nombre, groupes;
    table.GetStringValueAt(nombre, "N");
    table.GetStringValueAt(groupes, "G");
    EXPECT_GE(std::stoi(nombre), 40);
    // The concatenated groups come in no promised order, so each letter from A to F is searched
    // for on its own.
    for (char g : std::string("ABCDEF"))
        EXPECT_NE(groupes.find(g), std::string::npos) << g;
}

TEST_F(EchantillonsTest, FullCanFaults) {
    struct Cas {
        const char* vehicule;
        const char* assoc;
        const char* uce;
        const char* code;
        // The unit left on the event, which differs from uce when another unit supplied the label.
        const char* uceFinal;
        std::string libelle;
        const char* libelleUCE;
    };
    // Fault 0201 read on unit 12 ends on 07 for the first vehicle and on 08 for the second, yet
    // libelleUCE remains that of unit 12, the unit read. 0401 gets a label but keeps unit 12. Unit
    // 0A has no label of its own, so its code stands in for one.
    const Cas cas[] = {
        {kBerline, kAssocBerline, "12", "0101", "12", "@P90101-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "0102", "12", "@P90102-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "0103", "12", "@P90103-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "8104", "12", "@P90104-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "C105", "12", "@P90105-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "0201", "07", "@P90111-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "0301", "12", kFullCanInconnu, "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "0401", "12", "@P90131-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "0501", "2C", "@P90141-DIAGPH", "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "12", "0601", "12", kFullCanInconnu, "@P90901-DIAGPH"},
        {kBerline, kAssocBerline, "07", "0202", "07", "@P90113-DIAGPH", "@P90902-DIAGPH"},
        {kBerline, kAssocBerline, "07", "0701", "07", "@P90114-DIAGPH", "@P90902-DIAGPH"},
        {kBerline, kAssocBerline, "08", "0801", "08", "@P90151-DIAGPH", "@P90904-DIAGPH"},
        {kBerline, kAssocBerline, "84", "0902", "84", kFullCanInconnu, "@P90907-DIAGPH"},
        {kBerline, kAssocBerline, "0A", "0A01", "0A", "@P90171-DIAGPH", "0A"},
        {kUtilitaire, kAssocUtilitaire, "12", "0101", "12", "@P90101-DIAGPH", "@P90901-DIAGPH"},
        {kUtilitaire, kAssocUtilitaire, "12", "0106", "12", "@P90106-DIAGPH", "@P90901-DIAGPH"},
        {kUtilitaire, kAssocUtilitaire, "07", "0202", "07", "@P90112-DIAGPH", "@P90902-DIAGPH"},
        {kUtilitaire, kAssocUtilitaire, "12", "0201", "08", "@P90115-DIAGPH", "@P90901-DIAGPH"},
        {kUtilitaire, kAssocUtilitaire, "02", "0301", "02", "@P90123-DIAGPH", "@P90905-DIAGPH"},
    };
    JddObj jdd("JDD_DEFAUTS");
    for (const Cas& c : cas) {
        // The vehicle is part of the trace because some unit and fault pairs, such as 12 and 0101,
        // occur for both.
        SCOPED_TRACE(std::string(c.vehicule) + " " + c.uce + " " + c.code);
        // A new event for every row, since the lookup may overwrite the unit code.
        Evenement e;
        e.codeUCE(c.uce);
        e.codeDefaut(c.code);
        ASSERT_TRUE(jdd.recupererInformationsTableFullCAN(e, c.vehicule, c.assoc));
        EXPECT_EQ(e.codeUCE(), c.uceFinal);
        EXPECT_EQ(e.libelleDefaut(), c.libelle);
        EXPECT_EQ(e.libelleUCE(), c.libelleUCE);
    }
}

} // namespace
