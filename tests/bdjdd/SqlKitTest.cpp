// The SQLite stand-ins: query texts, result tables, the connection and the read run.
#include "BaseEssai.h"

#include <debugout/DebugStream.h>
#include <sqlkit/CTable_48F.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>
#include <sqlkit/SqlQuery.h>

#include <gtest/gtest.h>

namespace {

// The text is searched in one pass that goes on after each inserted value. Were the value searched
// again, replacing %L by %L%L would never end. An empty pattern leaves the text as it is.
TEST(SqlQuery, RemplacerReplacesEveryPlaceholderOnce) {
    struct Cas {
        const char* texte;
        const char* motif;
        const char* valeur;
        const char* attendu;
    };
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

// A name starts with a letter or an underscore and goes on with letters, digits or underscores, up
// to 128 characters. Quotes, separators and accented letters are refused.
TEST(SqlQuery, OnlyPlainIdentifiersAreAccepted) {
    for (const char* nom : {"JDD_DEFAUTS", "_t", "t1", "Table_2"})
        EXPECT_TRUE(SqlQuery::estIdentifiant(nom)) << nom;
    for (const char* nom : {"", "1t", "a b", "a;b", "a.b", "a\"b", "a'b", "a-b", "é"})
        EXPECT_FALSE(SqlQuery::estIdentifiant(nom)) << nom;
    EXPECT_TRUE(SqlQuery::estIdentifiant(std::string(128, 'a')));
    EXPECT_FALSE(SqlQuery::estIdentifiant(std::string(129, 'a')));
    // The quotes let a reserved word such as GROUP serve as a name.
    EXPECT_EQ(SqlQuery::citerIdentifiant("GROUP"), "\"GROUP\"");
}

class ConnexionSqliteTest : public ::testing::Test {
protected:
    // Built anew for each test. VIDES holds one row with a NULL, NOMBRES the rows 1 to 3.
    BaseEssai m_base{"CREATE TABLE VIDES (V TEXT); INSERT INTO VIDES VALUES (NULL);"
                     "CREATE TABLE NOMBRES (N INTEGER, T TEXT);"
                     "INSERT INTO NOMBRES VALUES (1, 'un'), (2, 'deux'), (3, 'trois');"};
    ConnexionSqlite& connexion() { return ConnexionSqlite::pour(m_base.chemin()); }
};

// The rows 2 and 3 match. A new result stands on its first record without MoveFirst, column names
// ignore case, and integers are read as text.
TEST_F(ConnexionSqliteTest, AResultIsReadRecordByRecordAndColumnByName) {
    CTable_48F table;
    const ConnexionSqlite::Parametre parametres[] = {2LL};
    ASSERT_TRUE(connexion().executer("SELECT N, T FROM NOMBRES WHERE N >= ?1 ORDER BY N",
                                     parametres, table));
    EXPECT_EQ(table.GetRecordCount(), 2);
    std::string valeur;
    EXPECT_TRUE(table.GetStringValueAt(valeur, "t"));
    EXPECT_EQ(valeur, "deux");
    EXPECT_TRUE(table.MoveNext());
    EXPECT_TRUE(table.GetStringValueAt(valeur, "N"));
    EXPECT_EQ(valeur, "3");
    // valeur held "3" before this call, so the empty text below shows that a failed read clears
    // it.
    EXPECT_FALSE(table.GetStringValueAt(valeur, "ABSENTE"));
    EXPECT_EQ(valeur, "");
    // Moving past the last record leaves nothing to read until MoveFirst goes back.
    EXPECT_FALSE(table.MoveNext());
    EXPECT_FALSE(table.GetStringValueAt(valeur, "T"));
    EXPECT_TRUE(table.MoveFirst());
    EXPECT_TRUE(table.GetStringValueAt(valeur, "T"));
    EXPECT_EQ(valeur, "deux");
}

TEST_F(ConnexionSqliteTest, NullReadsAsAnEmptyTextAndAnEmptyTextIsNotNull) {
    CTable_48F table;
    // A default string_view has a null data pointer, which SQLite would bind as NULL if it were
    // passed on as it is; the query answers 0, so the parameter arrived as an empty text.
    const ConnexionSqlite::Parametre vide[] = {std::string_view()};
    ASSERT_TRUE(connexion().executer("SELECT ?1 IS NULL AS NUL", vide, table));
    std::string valeur;
    table.GetStringValueAt(valeur, "NUL");
    EXPECT_EQ(valeur, "0");
    ASSERT_TRUE(connexion().executer("SELECT V FROM VIDES", {}, table));
    EXPECT_EQ(table.GetRecordCount(), 1);
    // The read succeeds on a NULL: the return value tells whether there is a record and a column,
    // not whether there is a value.
    EXPECT_TRUE(table.GetStringValueAt(valeur, "V"));
    EXPECT_EQ(valeur, "");
}

TEST_F(ConnexionSqliteTest, OneConnectionPerFileAndNothingIsWritten) {
    // The second path is spelled differently but leads to the same file, so connections are not
    // told apart by the text of the path.
    EXPECT_EQ(&ConnexionSqlite::pour(m_base.chemin()),
              &ConnexionSqlite::pour("/tmp/../" + m_base.chemin()));
    CTable_48F table;
    DebugCapture capture;
    // The write is refused, as is the query whose ?1 gets no parameter. Each leaves one trace
    // line, and the count of 3 confirms that no row was deleted.
    EXPECT_FALSE(connexion().executer("DELETE FROM NOMBRES", {}, table));
    EXPECT_FALSE(connexion().executer("SELECT * FROM NOMBRES WHERE N = ?1", {}, table));
    EXPECT_EQ(capture->texts("sqlkit\\ConnexionSqlite").size(), 2u);
    ASSERT_TRUE(connexion().executer("SELECT COUNT(*) AS C FROM NOMBRES", {}, table));
    std::string valeur;
    table.GetStringValueAt(valeur, "C");
    EXPECT_EQ(valeur, "3");
}

TEST_F(ConnexionSqliteTest, AReadRunHoldsOneTransactionUntilItEnds) {
    // A second connection, independent of ConnexionSqlite, plays the other program that wants to
    // write.
    sqlite3* ecrivain = nullptr;
    ASSERT_EQ(sqlite3_open(m_base.chemin().c_str(), &ecrivain), SQLITE_OK);
    const char* ecriture = "INSERT INTO NOMBRES VALUES (4, 'quatre')";
    CTable_48F table;
    {
        PorteeLecture lecture;
        {
            // Ends before the insert is tried, so SQLITE_BUSY also shows that the end of an inner
            // run leaves the outer transaction open.
            PorteeLecture imbriquee;
            ASSERT_TRUE(connexion().executer("SELECT * FROM NOMBRES", {}, table));
        }
        // Between statements of the run the file stays locked for reading.
        EXPECT_EQ(sqlite3_exec(ecrivain, ecriture, nullptr, nullptr, nullptr), SQLITE_BUSY);
    }
    // The same insert passes once the outer run has ended; the query below then sees the three
    // first rows and the new one.
    EXPECT_EQ(sqlite3_exec(ecrivain, ecriture, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(ecrivain);
    ASSERT_TRUE(connexion().executer("SELECT * FROM NOMBRES", {}, table));
    EXPECT_EQ(table.GetRecordCount(), 4);
}

// The first two parameter lists both join to "abc", so a cache key made by simply joining the
// values would confuse them. The third list mixes a text and an integer.
TEST_F(ConnexionSqliteTest, TheRunCacheTellsParametersApart) {
    PorteeLecture lecture;
    const unsigned long avant = ConnexionSqlite::nombreExecutions();
    CTable_48F table;
    std::string valeur;
    const char* sql = "SELECT ?1 || ?2 AS V";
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
    // Six calls but three executions: the second round is answered from the cache.
    EXPECT_EQ(ConnexionSqlite::nombreExecutions() - avant, 3u);
}

} // namespace
