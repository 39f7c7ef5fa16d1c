// The SQLite stand-ins: query texts, result tables, the connection and the read run.
#include "BaseEssai.h"

#include <debugout/DebugStream.h>
#include <sqlkit/CTable_48F.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>
#include <sqlkit/SqlQuery.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(SqlQuery, RemplacerReplacesEveryPlaceholderOnce) {
    struct Cas {
        const char* texte;
        const char* motif;
        const char* valeur;
        const char* attendu;
    };
    // The first case shows that other placeholders stay for a later call. An empty pattern must
    // leave the text as it is, since a search for it succeeds at every position and would not come
    // to an end.
    const Cas cas[] = {
        {"SELECT * FROM %N WHERE A = %A", "%N", "T", "SELECT * FROM T WHERE A = %A"},
        {"%A + %A", "%A", "3", "3 + 3"},
        {"x = '%L'", "%L", "%L%L", "x = '%L%L'"}, // the value is not searched again
        {"rien", "%N", "T", "rien"},
        {"%N", "", "T", "%N"},
    };
    for (const Cas& c : cas) {
        std::string texte = c.texte;
        SqlQuery::remplacer(texte, c.motif, c.valeur);
        EXPECT_EQ(texte, c.attendu);
    }
}

// SQL parameters can stand for values but not for table or column names. Names therefore go into
// the query text itself, and anything that could close a quote or start another statement has to
// be refused first.
TEST(SqlQuery, OnlyPlainIdentifiersAreAccepted) {
    for (const char* nom : {"JDD_DEFAUTS", "_t", "t1", "Table_2"})
        EXPECT_TRUE(SqlQuery::estIdentifiant(nom)) << nom;
    for (const char* nom : {"", "1t", "a b", "a;b", "a.b", "a\"b", "a'b", "a-b", "é"})
        EXPECT_FALSE(SqlQuery::estIdentifiant(nom)) << nom;
    // The longest name accepted has 128 characters.
    EXPECT_TRUE(SqlQuery::estIdentifiant(std::string(128, 'a')));
    EXPECT_FALSE(SqlQuery::estIdentifiant(std::string(129, 'a')));
    // GROUP is an SQL keyword: it passes as an identifier but works as a table name only between
    // double quotes.
    EXPECT_EQ(SqlQuery::citerIdentifiant("GROUP"), "\"GROUP\"");
}

class ConnexionSqliteTest : public ::testing::Test {
protected:
    BaseEssai m_base{"CREATE TABLE VIDES (V TEXT); INSERT INTO VIDES VALUES (NULL);"
                     "CREATE TABLE NOMBRES (N INTEGER, T TEXT);"
                     "INSERT INTO NOMBRES VALUES (1, 'un'), (2, 'deux'), (3, 'trois');"};
    // Asking again for the same path gives the same connection, so a test can call this for every
    // statement.
    ConnexionSqlite& connexion() { return ConnexionSqlite::pour(m_base.chemin()); }
};

TEST_F(ConnexionSqliteTest, AResultIsReadRecordByRecordAndColumnByName) {
    CTable_48F table;
    // A parameter holds a number or a text; the type given here decides how it is bound.
    const ConnexionSqlite::Parametre parametres[] = {2LL};
    ASSERT_TRUE(connexion().executer("SELECT N, T FROM NOMBRES WHERE N >= ?1 ORDER BY N",
                                     parametres, table));
    EXPECT_EQ(table.GetRecordCount(), 2);
    std::string valeur;
    // The result stands on its first record as soon as the query has run, without a call to
    // MoveFirst. Column names are matched without regard to case, "t" for T.
    EXPECT_TRUE(table.GetStringValueAt(valeur, "t"));
    EXPECT_EQ(valeur, "deux");
    EXPECT_TRUE(table.MoveNext());
    EXPECT_TRUE(table.GetStringValueAt(valeur, "N"));
    EXPECT_EQ(valeur, "3");
    // An unknown column returns false and also clears the output, so the "3" read before cannot be
    // taken for its value.
    EXPECT_FALSE(table.GetStringValueAt(valeur, "ABSENTE"));
    EXPECT_EQ(valeur, "");
    // Moving past the last record leaves no current one, so reads fail until MoveFirst brings the
    // result back to its start.
    EXPECT_FALSE(table.MoveNext());
    EXPECT_FALSE(table.GetStringValueAt(valeur, "T"));
    EXPECT_TRUE(table.MoveFirst());
    EXPECT_TRUE(table.GetStringValueAt(valeur, "T"));
    EXPECT_EQ(valeur, "deux");
}

TEST_F(ConnexionSqliteTest, NullReadsAsAnEmptyTextAndAnEmptyTextIsNotNull) {
    CTable_48F table;
    // The view has a null data pointer, and SQLite binds a null text pointer as NULL. The
    // connection has to bind it as a text of length zero, or comparisons with an empty value would
    // match nothing.
    const ConnexionSqlite::Parametre vide[] = {std::string_view()};
    ASSERT_TRUE(connexion().executer("SELECT ?1 IS NULL AS NUL", vide, table));
    std::string valeur;
    table.GetStringValueAt(valeur, "NUL");
    EXPECT_EQ(valeur, "0");
    ASSERT_TRUE(connexion().executer("SELECT V FROM VIDES", {}, table));
    EXPECT_EQ(table.GetRecordCount(), 1);
    // A NULL found in a column that exists is a successful read of an empty text, unlike an absent
    // column, which returns false.
    EXPECT_TRUE(table.GetStringValueAt(valeur, "V"));
    EXPECT_EQ(valeur, "");
}

TEST_F(ConnexionSqliteTest, OneConnectionPerFileAndNothingIsWritten) {
    // The two spellings lead to the same file, so the path must be resolved before the connection
    // is looked up.
    EXPECT_EQ(&ConnexionSqlite::pour(m_base.chemin()),
              &ConnexionSqlite::pour("/tmp/../" + m_base.chemin()));
    CTable_48F table;
    DebugCapture capture;
    EXPECT_FALSE(connexion().executer("DELETE FROM NOMBRES", {}, table));
    // The statement has one parameter and gets none. SQLite would treat it as NULL and return no
    // record, so the call has to fail to make the mistake visible.
    EXPECT_FALSE(connexion().executer("SELECT * FROM NOMBRES WHERE N = ?1", {}, table));
    EXPECT_EQ(capture->texts("sqlkit\\ConnexionSqlite").size(), 2u);
    // The count is still 3, so the refused DELETE changed nothing.
    ASSERT_TRUE(connexion().executer("SELECT COUNT(*) AS C FROM NOMBRES", {}, table));
    std::string valeur;
    table.GetStringValueAt(valeur, "C");
    EXPECT_EQ(valeur, "3");
}

TEST_F(ConnexionSqliteTest, AReadRunHoldsOneTransactionUntilItEnds) {
    // The writer is a plain connection outside the class, as another program would be. It has no
    // busy timeout, so a locked file is reported at once instead of being waited for.
    sqlite3* ecrivain = nullptr;
    ASSERT_EQ(sqlite3_open(m_base.chemin().c_str(), &ecrivain), SQLITE_OK);
    const char* ecriture = "INSERT INTO NOMBRES VALUES (4, 'quatre')";
    CTable_48F table;
    {
        PorteeLecture lecture;
        {
            // Runs can be nested. The inner one ends before the write is tried, and it must not
            // release the lock that belongs to the outer one.
            PorteeLecture imbriquee;
            ASSERT_TRUE(connexion().executer("SELECT * FROM NOMBRES", {}, table));
        }
        // Between statements of the run the file stays locked for reading.
        EXPECT_EQ(sqlite3_exec(ecrivain, ecriture, nullptr, nullptr, nullptr), SQLITE_BUSY);
    }
    EXPECT_EQ(sqlite3_exec(ecrivain, ecriture, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(ecrivain);
    // The same query text now finds four records, so results kept during the run did not outlive
    // it.
    ASSERT_TRUE(connexion().executer("SELECT * FROM NOMBRES", {}, table));
    EXPECT_EQ(table.GetRecordCount(), 4);
}

TEST_F(ConnexionSqliteTest, TheRunCacheTellsParametersApart) {
    PorteeLecture lecture;
    const unsigned long avant = ConnexionSqlite::nombreExecutions();
    CTable_48F table;
    std::string valeur;
    const char* sql = "SELECT ?1 || ?2 AS V";
    // Both pairs join to "abc", so a cache key made by gluing the parameters together would
    // confuse them, and the results would not show it. The number of executions does: three
    // different sets, each asked twice, must run three times.
    const ConnexionSqlite::Parametre a[] = {std::string_view("ab"), std::string_view("c")};
    const ConnexionSqlite::Parametre b[] = {std::string_view("a"), std::string_view("bc")};
    const ConnexionSqlite::Parametre c[] = {std::string_view("1"), 2LL};
    for (int fois = 0; fois < 2; ++fois) {
        ASSERT_TRUE(connexion().executer(sql, a, table));
        table.GetStringValueAt(valeur, "V");
        EXPECT_EQ(valeur, "abc");
        ASSERT_TRUE(connexion().executer(sql, b, table));
        table.GetStringValueAt(valeur, "V");
        EXPECT_EQ(valeur, "abc");
        ASSERT_TRUE(connexion().executer(sql, c, table));
        table.GetStringValueAt(valeur, "V");
        EXPECT_EQ(valeur, "12");
    }
    EXPECT_EQ(ConnexionSqlite::nombreExecutions() - avant, 3u);
}

} // namespace

// Reading a whole table at once must answer every key exactly as the query would: same records,
// same order, none for an unknown key, the text compared as its column says.
class PrechargementTest : public ::testing::Test {
protected:
    // Every record's values joined, for each key asked, as the query finds them.
    std::vector<std::string> reponses(const std::string& table, bool precharge,
                                      bool* prechargee = nullptr) {
        const std::string nom = "\"" + table + "\"";
        // The same text is given to the preload and to each later query, which is how the two are
        // tied together. Ordering by rowid makes the order of the records comparable.
        const std::string sql = "SELECT * FROM " + nom + " WHERE K = ?1 AND N = ?2 ORDER BY rowid";
        PorteeLecture lecture;
        ConnexionSqlite& c = ConnexionSqlite::pour(m_base.chemin());
        if (precharge) {
            // The key columns are listed in the order of ?1 and ?2, and the reading query puts
            // them first, ahead of the table's own columns. The last argument is the greatest
            // number of records accepted, 100.
            static const char* const cles[] = {"K", "N"};
            const bool ok = c.precharger(sql, "SELECT K, N, * FROM " + nom + " ORDER BY rowid",
                                         table, cles, 100);
            if (prechargee)
                *prechargee = ok;
        }
        std::vector<std::string> lignes;
        // Four keys and three numbers give twelve answers, some for pairs that no table holds: an
        // unknown key must come back as an empty answer, not as a failure.
        for (const char* k : {"0xab", "0xcd", "0xef", "0x12"}) {
            for (long long n : {1LL, 2LL, 3LL}) {
                const ConnexionSqlite::Parametre p[] = {std::string_view(k), n};
                CTable_48F resultat;
                std::string ligne = std::string(k) + "/" + std::to_string(n) + ":";
                if (!c.executer(sql, p, resultat))
                    ligne += "failed";
                for (bool suite = resultat.MoveFirst(); suite; suite = resultat.MoveNext()) {
                    std::string v;
                    resultat.GetStringValueAt(v, "V");
                    ligne += " " + v;
                }
                lignes.push_back(ligne);
            }
        }
        return lignes;
    }

    // Each table compares its keys in its own way. SANS_CASSE ignores case and has NULLs, which no
    // equality matches; EXACTE compares byte by byte. ESPACES ignores trailing spaces, so '0xab '
    // answers to '0xab'. NUMERO_TEXTE keeps its number as text, and NUMERO_REEL holds 1.5 and a
    // word in an integer column. GRANDE has 101 records, one more than the preload accepts.
    BaseEssai m_base{
        "CREATE TABLE SANS_CASSE (K TEXT COLLATE NOCASE, N INTEGER, V TEXT);"
        "CREATE INDEX SANS_CASSE_K ON SANS_CASSE (K, N);"
        "INSERT INTO SANS_CASSE VALUES ('0xab', 1, 'a'), ('0xAB', 1, 'b'), ('0XCD', 2, 'c'),"
        " (NULL, 1, 'nul'), ('0xef', NULL, 'nul'), ('0xab', 2, NULL), ('0xab', 1, 'd');"
        "CREATE TABLE EXACTE (K VARCHAR(8), N INT, V TEXT);"
        "INSERT INTO EXACTE VALUES ('0xab', 1, 'a'), ('0xAB', 1, 'b'), ('0xcd', 2, 'c');"
        "CREATE TABLE ESPACES (K TEXT COLLATE RTRIM, N INTEGER, V TEXT);"
        "INSERT INTO ESPACES VALUES ('0xab ', 1, 'a');"
        "CREATE TABLE NUMERO_TEXTE (K TEXT, N TEXT, V TEXT);"
        "INSERT INTO NUMERO_TEXTE VALUES ('0xab', '1', 'a');"
        "CREATE TABLE NUMERO_REEL (K TEXT, N INTEGER, V TEXT);"
        "INSERT INTO NUMERO_REEL VALUES ('0xab', 1.5, 'a'), ('0xab', 'un', 'b');"
        "CREATE TABLE GRANDE (K TEXT, N INTEGER, V TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101)"
        " INSERT INTO GRANDE SELECT '0xab', i, 'g' FROM n;"};
};

TEST_F(PrechargementTest, AnswersAsTheQueryDoes) {
    for (const char* table : {"SANS_CASSE", "EXACTE"}) {
        SCOPED_TRACE(table);
        const std::vector<std::string> attendu = reponses(table, false);
        bool prechargee = false;
        // The count starts after the reference answers were read, so it covers the preloaded pass
        // alone: twelve lookups served by one statement.
        const unsigned long avant = ConnexionSqlite::nombreExecutions();
        EXPECT_EQ(reponses(table, true, &prechargee), attendu);
        EXPECT_TRUE(prechargee);
        EXPECT_EQ(ConnexionSqlite::nombreExecutions() - avant, 1u) << "one read of the table";
    }
    // The expected answers are pinned as well, since two passes that are wrong in the same way
    // would agree. Without regard to case the key finds a, b and d in the order they were
    // inserted; the exact table finds a alone.
    EXPECT_EQ(reponses("SANS_CASSE", false)[0], "0xab/1: a b d");
    EXPECT_EQ(reponses("EXACTE", false)[0], "0xab/1: a");
}

TEST_F(PrechargementTest, TablesWhoseValuesCompareOtherwiseAreQueriedKeyByKey) {
    for (const char* table : {"ESPACES", "NUMERO_REEL", "GRANDE", "ABSENTE"}) {
        SCOPED_TRACE(table);
        const std::vector<std::string> attendu = reponses(table, false);
        // Starts as true so that the false checked below has to come from the preload itself. A
        // refusal must not change the answers, not even for the absent table, where both passes
        // report a failure.
        bool prechargee = true;
        EXPECT_EQ(reponses(table, true, &prechargee), attendu);
        EXPECT_FALSE(prechargee);
    }
    // A number asked of a text column: that query still runs.
    const std::vector<std::string> attendu = reponses("NUMERO_TEXTE", false);
    // SQLite turns the number 1 into text before comparing it with a text column, so the query
    // finds '1'. A lookup that compared a number with a text directly would miss it.
    EXPECT_EQ(attendu[0], "0xab/1: a");
    EXPECT_EQ(reponses("NUMERO_TEXTE", true), attendu);
    // Outside a read run nothing is kept.
    static const char* const cles[] = {"K", "N"};
    EXPECT_FALSE(ConnexionSqlite::pour(m_base.chemin())
                     .precharger("SELECT * FROM EXACTE WHERE K = ?1 AND N = ?2",
                                 "SELECT K, N, * FROM EXACTE", "EXACTE", cles, 100));
}

namespace {

TEST(ConnexionSqliteOuverture, OnlyAFileNothingCanChangeIsOpenedImmutable) {
    char modele[] = "/tmp/helvo-ouverture-XXXXXX";
    // mkdtemp writes the final name into its argument, which is why the template is an array that
    // can be modified.
    const std::string dossier = mkdtemp(modele);
    const std::string simple = dossier + "/helvo.db";
    const std::string etrange = dossier + "/a b%?#é.db";
    const std::string avecJournal = dossier + "/journal.db";
    // The temporary stream closes at the end of the statement, so the log has its size on disk
    // before the cases run. The databases themselves are not created: the name is worked out from
    // the path and the log beside it.
    std::ofstream(avecJournal + "-wal") << "pages not yet checkpointed";
    std::ofstream(simple + "-wal"); // an empty log holds nothing
    struct Cas {
        std::string fichier;
        bool lectureSeule;
        std::string attendu;
    };
    // A path beginning with "file:" would be read as a URI, and the "./" in front keeps it a file
    // name. Immutable opening is asked for only when the file is read-only and its log is missing
    // or empty. The é is two bytes in UTF-8, hence %C3%A9.
    const Cas cas[] = {
        {simple, false, simple},
        {"file:helvo.db", false, "./file:helvo.db"},
        {simple, true, "file:" + simple + "?immutable=1"},
        // Every byte that could end the path or start an escape is escaped.
        {etrange, true, "file:" + dossier + "/a%20b%25%3F%23%C3%A9.db?immutable=1"},
        // Pages waiting in a write-ahead log would be ignored by an immutable open.
        {avecJournal, true, avecJournal},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        EXPECT_EQ(ConnexionSqlite::nomOuverture(c.fichier, c.lectureSeule), c.attendu);
    }
    std::filesystem::remove_all(dossier);
}

TEST_F(ConnexionSqliteTest, ATableIsCheckedForItsColumns) {
    const char* const colonnes[] = {"N", "t"};
    const char* const absente[] = {"N", "X"};
    std::string detail;
    EXPECT_EQ(connexion().verifierTable("NOMBRES", colonnes, detail),
              ConnexionSqlite::Verification::OK);
    // With no columns listed, the check is whether the table exists, again without regard to case.
    EXPECT_EQ(connexion().verifierTable("nombres", {}, detail), ConnexionSqlite::Verification::OK);
    // A view serves as well as a table.
    m_base.executer("CREATE VIEW VUE AS SELECT N, T FROM NOMBRES;");
    EXPECT_EQ(connexion().verifierTable("VUE", colonnes, detail),
              ConnexionSqlite::Verification::OK);
    EXPECT_EQ(connexion().verifierTable("NOMBRE", colonnes, detail),
              ConnexionSqlite::Verification::TABLE_ABSENTE);
    EXPECT_EQ(connexion().verifierTable("NOMBRES", absente, detail),
              ConnexionSqlite::Verification::COLONNE_ABSENTE);
    // The detail names the first column not found, X, and not N, which is there.
    EXPECT_EQ(detail, "X");
    EXPECT_EQ(
        ConnexionSqlite::pour("/nonexistent/helvo.db").verifierTable("NOMBRES", colonnes, detail),
        ConnexionSqlite::Verification::ILLISIBLE);
    // For a file that cannot be opened, the detail carries SQLite's own message.
    EXPECT_EQ(detail, "unable to open database file");
}

} // namespace
