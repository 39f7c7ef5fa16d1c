#pragma once

#include "LireTout.h"

#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// Runs SQL on a database file through a writable connection of its own.
inline void executerSql(const std::filesystem::path& base, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    char* erreur = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erreur), SQLITE_OK)
        << (erreur ? erreur : "");
    sqlite3_free(erreur);
    sqlite3_close(db);
}

// A fault database for a test: a file of the tables of data/db/schema.sql and the rows the test
// gives, removed at the end. The host settings name it for every database.
class BaseEssai {
public:
    // A file of its own in the temporary folder.
    explicit BaseEssai(const std::string& lignes = "") : m_chemin(fichierTemporaire()) {
        creer("JDD_DEFAUTS", lignes);
    }
    // At chemin, the classic table named table.
    BaseEssai(const std::filesystem::path& chemin, const std::string& table,
              const std::string& lignes)
        : m_chemin(chemin.string()) {
        creer(table, lignes);
    }
    ~BaseEssai() {
        ConnexionSqlite::fermerToutes();
        std::remove(m_chemin.c_str());
    }
    BaseEssai(const BaseEssai&) = delete;
    BaseEssai& operator=(const BaseEssai&) = delete;

    const std::string& chemin() const { return m_chemin; }

    void executer(const std::string& sql) const { executerSql(m_chemin, sql); }

    // The SQL of data/db/schema.sql, the classic table named table.
    static std::string schema(const std::string& table = "JDD_DEFAUTS") {
        std::string sql = lireTout(std::string(HELVO_SOURCE_DIR) + "/data/db/schema.sql");
        const std::string nom = "JDD_DEFAUTS";
        if (table != nom)
            for (std::size_t p; (p = sql.find(nom)) != std::string::npos;)
                sql.replace(p, nom.size(), table);
        return sql;
    }

private:
    static std::string fichierTemporaire() {
        std::string modele = std::filesystem::temp_directory_path() / "helvo-base-XXXXXX";
        const int fd = mkstemp(modele.data());
        if (fd >= 0)
            close(fd);
        return modele;
    }
    void creer(const std::string& table, const std::string& lignes) {
        executer(schema(table) + lignes);
        ReglagesHote& r = ReglagesHote::instance();
        r.baseDefauts = r.baseFullCan = r.baseThesau = m_chemin;
    }

    std::string m_chemin;
};
