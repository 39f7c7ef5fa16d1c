// Classic fault labels: TableDefautJDD and JddObj::recupererInformationsTable.
#include "TableDefautJDD.h"
#include "BaseEssai.h"

#include <debugout/DebugStream.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// LID is stored as lowercase hexadecimal text, so the tests ask for 26 to reach '0x1a' and for 43
// to reach '0x2b'. The key 0x2b/9 is there twice, with different groups, codes and labels, so that
// a test can tell which record was taken.
const char* const kLignes = R"(
INSERT INTO JDD_DEFAUTS (LID, NUM_ABSOLU, CODE_DEFAUT, FAMILLE, PHRASE, GROUPE) VALUES
    ('0x1a', 3, 'D2003', 'REFROIDISSEMENT', '@P90011-DIAGPH', 'C'),
    ('0x1a', 4, 'D2004', 'REFROIDISSEMENT', '@P90012-DIAGPH', ''),
    ('0x2b', 9, 'PREMIER', 'ECLAIRAGE', '@P90001-DIAGPH', 'E'),
    ('0x2b', 9, 'SECOND', 'ECLAIRAGE', '@P90002-DIAGPH', 'F');
)";

// Label an event gets when no record could be used. It holds a backslash followed by the letter n,
// not a line break, and the comparisons are exact.
const std::string kLibelleInconnu = "@P2617-thesau@\\n@P482-diagph";
// 33 is the length of the prefix "TableDefautJDD::fixeInfoDefaut : " (14 + 2 + 14 + 3), so the
// continuation lines of a message start under its text.
const std::string kMarge(33, ' ');

struct Libelle {
    char groupe;
    std::string code;
    std::string libelle;
};

// Runs one lookup on a new JddObj and a new Evenement, so nothing those two objects hold carries
// over to the next call; a repeated key answered from memory is remembered outside them. A field
// the lookup did not set shows its initial value.
Libelle rechercher(const std::string& nomTable, int lid, int absolu, bool* resultat = nullptr) {
    JddObj jdd(nomTable);
    Evenement evenement;
    evenement.numLID(lid);
    evenement.numAbsolu(absolu);
    const bool ok = jdd.recupererInformationsTable(evenement);
    if (resultat)
        *resultat = ok;
    return {evenement.groupe(), evenement.codeDefaut(), evenement.libelleDefaut()};
}

class TableDefautJDDTest : public ::testing::Test {
protected:
    // Members are built in this order, so the database is filled before the capture exists, and
    // lines written during that filling stay out of the exact comparisons below.
    BaseEssai m_base{kLignes};
    DebugCapture m_capture;
};

struct CasClassique {
    const char* nom;
    int lid;
    int absolu;
    char groupe;
    const char* code;
    std::string libelle;
};

TEST_F(TableDefautJDDTest, EventsGetTheCodeGroupAndLabelOfTheirRecordOrTheDefaults) {
    const CasClassique cas[] = {
        {"found", 26, 3, 'C', "D2003", "@P90011-DIAGPH"},
        {"empty GROUPE", 26, 4, 'A', "D2004", "@P90012-DIAGPH"},
        {"two records: the first", 43, 9, 'E', "PREMIER", "@P90001-DIAGPH"},
        {"not found", 26, 5, 'A', "ZZZ", kLibelleInconnu},
        {"LID 0, absolute 0", 0, 0, 'A', "ZZZ", kLibelleInconnu},
    };
    for (const CasClassique& c : cas) {
        SCOPED_TRACE(c.nom);
        bool ok = false;
        const Libelle l = rechercher("JDD_DEFAUTS", c.lid, c.absolu, &ok);
        // A record that is not there still counts as success: the call returns true and the event
        // carries the defaults 'A', "ZZZ" and the unknown label.
        EXPECT_TRUE(ok);
        EXPECT_EQ(l.groupe, c.groupe);
        EXPECT_EQ(l.code, c.code);
        EXPECT_EQ(l.libelle, c.libelle);
    }
}

TEST_F(TableDefautJDDTest, AFoundRecordCostsOneQueryAndWritesItsLines) {
    const unsigned long avant = ConnexionSqlite::nombreExecutions();
    rechercher("JDD_DEFAUTS", 26, 3);
    // The event needs three values, but the first accessor, groupe, loads the whole record;
    // codeDefaut and phrase find it already loaded, as the lines below show in order.
    EXPECT_EQ(ConnexionSqlite::nombreExecutions() - avant, 1u);
    const std::vector<std::string> attendu = {
        "TableDefautJDD::initDonnees : initialisation des données de la table",
        "TableDefautJDD::fixeInfoDefaut : numero LID 26 en hexa : 1a",
        "TableDefautJDD::fixeInfoDefaut : informations du défaut chargées",
        "TableDefautJDD::groupe : Infos chargées, groupe du défaut : C",
        "TableDefautJDD::codeDefaut : Infos déjà chargées, code du défaut : D2003",
        "TableDefautJDD::phrase : Infos déjà chargées, phrase du défaut : @P90011-DIAGPH",
    };
    EXPECT_EQ(m_capture->texts("src\\BdJdd"), attendu);
    EXPECT_TRUE(m_capture->texts("").empty());
}

TEST_F(TableDefautJDDTest, TheQueryTextIsBuiltWithTheTableNameLidAndAbsoluteNumber) {
    TableDefautJDD table("JDD_DEFAUTS");
    ASSERT_TRUE(table.fixeInfoDefaut(26, 3));
    // 26 becomes '0x1a', quoted lowercase hexadecimal as the column stores it, while the absolute
    // number stays decimal and unquoted.
    EXPECT_EQ(table.requete(), "SELECT * FROM JDD_DEFAUTS WHERE LID = '0x1a' AND NUM_ABSOLU = 3");
    EXPECT_EQ(table.famille(26, 3), "REFROIDISSEMENT");
    EXPECT_TRUE(m_capture->contains(
        "TableDefautJDD::famille : Infos déjà chargées, famille du défaut : REFROIDISSEMENT"));
}

TEST_F(TableDefautJDDTest, AMissingRecordIsAskedForByEveryAccessor) {
    const unsigned long avant = ConnexionSqlite::nombreExecutions();
    rechercher("JDD_DEFAUTS", 26, 5);
    // A miss leaves nothing loaded, so groupe, codeDefaut and phrase each run the query again: 3
    // executions where a found record costs 1. This holds outside a PorteeLecture; inside one, a
    // miss is remembered too.
    EXPECT_EQ(ConnexionSqlite::nombreExecutions() - avant, 3u);
    const std::vector<std::string> attendu = {
        "TableDefautJDD::fixeInfoDefaut : aucun enregistrement trouvé.",
        "TableDefautJDD::groupe : impossibilité de récupérer le groupe défaut",
        "TableDefautJDD::fixeInfoDefaut : aucun enregistrement trouvé.",
        "TableDefautJDD::codeDefaut : impossibilité de récupérer le code défaut",
        "TableDefautJDD::fixeInfoDefaut : aucun enregistrement trouvé.",
        "TableDefautJDD::phrase : impossibilité de récupérer la phrase défaut",
    };
    EXPECT_EQ(m_capture->texts(""), attendu);
}

TEST_F(TableDefautJDDTest, TwoRecordsForAKeyAreReportedInThreeLines) {
    rechercher("JDD_DEFAUTS", 43, 9);
    // The problem is reported once, because the first record is then kept and the later accessors
    // do not query again. The key appears in decimal, 43 rather than 0x2b.
    const std::vector<std::string> attendu = {
        "TableDefautJDD::fixeInfoDefaut : problème d'intégrité de la base jdd.bin :",
        kMarge + "plusieurs enregistrements ont été trouvé pour la clé : ",
        kMarge + "sLid : 43 et sNumAbsolu : 9",
    };
    EXPECT_EQ(m_capture->texts(""), attendu);
}

TEST_F(TableDefautJDDTest, LidZeroWithAbsoluteZeroIsAnsweredWithoutAQuery) {
    const unsigned long avant = ConnexionSqlite::nombreExecutions();
    rechercher("JDD_DEFAUTS", 0, 0);
    // The key 0/0 counts as already loaded although nothing has been read, so the lookup neither
    // converts the LID nor queries; the event still ends with the defaults.
    EXPECT_EQ(ConnexionSqlite::nombreExecutions(), avant);
    EXPECT_EQ(m_capture->count("TableDefautJDD::fixeInfoDefaut : numero LID 0 en hexa : 0"), 0u);
    EXPECT_TRUE(
        m_capture->contains("TableDefautJDD::groupe : Infos déjà chargées, groupe du défaut : "));
}

TEST_F(TableDefautJDDTest, AnEmptyTableNameLeavesTheEventUntouched) {
    bool ok = true;
    const Libelle l = rechercher("", 26, 3, &ok);
    EXPECT_FALSE(ok);
    // The group is 0 here, not 'A': the name is checked before the defaults are filled in, so the
    // event keeps its initial fields.
    EXPECT_EQ(l.groupe, 0);
    EXPECT_EQ(l.code, "");
    EXPECT_EQ(l.libelle, "");
    EXPECT_EQ(
        m_capture->texts(""),
        std::vector<std::string>{"JddObj::recupererInformationsTable : nom de la table inconnu!"});
}

TEST_F(TableDefautJDDTest, TableNamesAreCheckedAndQuoted) {
    // The copy has the same rows under an SQL keyword, so key 26/3 gives D2003 there too, provided
    // the name is quoted in the statement that runs.
    m_base.executer("CREATE TABLE \"GROUP\" AS SELECT * FROM JDD_DEFAUTS;");
    struct Cas {
        const char* nom;
        bool trouve;
        bool execute; // whether a statement reaches the database
    };
    // A name must be the bare identifier of an existing table, in upper or lower case. SQLite
    // itself would accept main.JDD_DEFAUTS and the name in double quotes, but both are refused,
    // like the texts that carry extra SQL.
    const Cas cas[] = {
        {"JDD_DEFAUTS", true, true},
        {"jdd_defauts", true, true},
        {"GROUP", true, true}, // a keyword, usable once quoted
        {"INCONNUE", false, false},
        {"JDD_DEFAUTS; DROP TABLE JDD_DEFAUTS", false, false},
        {"JDD_DEFAUTS WHERE 1 = 1 --", false, false},
        {"\"JDD_DEFAUTS\"", false, false},
        {"main.JDD_DEFAUTS", false, false},
        {"1JDD", false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        m_capture.sink().clear();
        const unsigned long avant = ConnexionSqlite::nombreExecutions();
        const Libelle l = rechercher(c.nom, 26, 3);
        EXPECT_EQ(l.code, c.trouve ? "D2003" : "ZZZ");
        // A refused name costs no execution, yet each of the three accessors still reports a
        // failed one.
        EXPECT_EQ(ConnexionSqlite::nombreExecutions() - avant, c.execute ? 1u : 0u);
        if (!c.trouve) {
            EXPECT_EQ(m_capture->count(
                          "TableDefautJDD::fixeInfoDefaut : l'exécution de la sQuery a échouée."),
                      3u);
            EXPECT_EQ(l.libelle, kLibelleInconnu);
        }
    }
    // The query text keeps the name as given; only what runs is guarded.
    TableDefautJDD table("T; DROP TABLE JDD_DEFAUTS");
    EXPECT_FALSE(table.fixeInfoDefaut(26, 3));
    EXPECT_EQ(table.requete(),
              "SELECT * FROM T; DROP TABLE JDD_DEFAUTS WHERE LID = '0x1a' AND NUM_ABSOLU = 3");
    EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 3).code, "D2003");
}

TEST_F(TableDefautJDDTest, WithinAReadRunARepeatedKeyIsAnsweredFromMemory) {
    const unsigned long avant = ConnexionSqlite::nombreExecutions();
    {
        PorteeLecture lecture;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 3).code, "D2003");
            EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 5).code, "ZZZ");
        }
        // Six lookups cost two queries, one for each key, and the miss is remembered like the hit.
        // Outside a run each round would cost 1 + 3, so 12 in all.
        EXPECT_EQ(ConnexionSqlite::nombreExecutions() - avant, 2u);
    }
    // A new run reads the database again.
    m_base.executer("UPDATE JDD_DEFAUTS SET CODE_DEFAUT = 'NOUVEAU' WHERE NUM_ABSOLU = 3;");
    PorteeLecture lecture;
    EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 3).code, "NOUVEAU");
}

TEST_F(TableDefautJDDTest, AMissingOrUnreadableDatabaseGivesTheDefaults) {
    const std::string autres[] = {"/nonexistent/helvo.db", "/etc/hostname", ""};
    for (const std::string& fichier : autres) {
        SCOPED_TRACE(fichier);
        ReglagesHote::instance().baseDefauts = fichier;
        m_capture.sink().clear();
        bool ok = false;
        const Libelle l = rechercher("JDD_DEFAUTS", 26, 3, &ok);
        // An unusable database looks like a missing record to the caller, true with the defaults;
        // only the message differs, a failed execution instead of no record found.
        EXPECT_TRUE(ok);
        EXPECT_EQ(l.groupe, 'A');
        EXPECT_EQ(l.code, "ZZZ");
        EXPECT_EQ(l.libelle, kLibelleInconnu);
        EXPECT_EQ(m_capture->count(
                      "TableDefautJDD::fixeInfoDefaut : l'exécution de la sQuery a échouée."),
                  3u);
    }
}

TEST_F(TableDefautJDDTest, ADatabaseThatVanishedIsNoticedByTheNextRun) {
    {
        PorteeLecture lecture;
        EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 3).code, "D2003");
    }
    ASSERT_EQ(std::remove(m_base.chemin().c_str()), 0);
    PorteeLecture lecture;
    EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 3).code, "ZZZ");
    // A second key, so this answer cannot be the remembered result of the lookup before it; its
    // accessors ask again and still add no second message about opening.
    EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 4).code, "ZZZ");
    // The failure to open is written once for the run.
    EXPECT_EQ(m_capture->texts("sqlkit\\ConnexionSqlite").size(), 1u);
}

TEST_F(TableDefautJDDTest, ADatabaseOverwrittenAfterStartGivesTheDefaultsNotACrash) {
    {
        PorteeLecture lecture;
        EXPECT_EQ(rechercher("JDD_DEFAUTS", 26, 3).code, "D2003");
    }
    {
        // The end of the block closes the stream, which flushes the bytes to the file before the
        // next lookup opens it. Truncating keeps the path valid, so the case is a file that exists
        // but has no SQLite header.
        std::ofstream junk(m_base.chemin(), std::ios::binary | std::ios::trunc);
        junk << std::string(4096, '\x5a');
    }
    m_capture.sink().clear();
    PorteeLecture lecture;
    const Libelle l = rechercher("JDD_DEFAUTS", 26, 3);
    EXPECT_EQ(l.code, "ZZZ");
    EXPECT_EQ(l.groupe, 'A');
    EXPECT_EQ(l.libelle, kLibelleInconnu);
    EXPECT_TRUE(m_capture->contains(
        "TableDefautJDD::fixeInfoDefaut : l'exécution de la sQuery a échouée."));
}

} // namespace
