#pragma once

#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A database file of the tables of data/db/schema.sql and the rows a test gives, removed at the
// end. The host settings name it for every database.
class BaseEssai {
public:
    explicit BaseEssai(const std::string& lignes = "") {
        char modele[] = "/tmp/helvo-bdjdd-XXXXXX";
        const int fd = mkstemp(modele);
        if (fd >= 0)
            close(fd);
        m_chemin = modele;
        executer(schema() + lignes);
        ReglagesHote& r = ReglagesHote::instance();
        r.baseDefauts = r.baseFullCan = r.baseThesau = m_chemin;
    }
    ~BaseEssai() {
        ConnexionSqlite::fermerToutes();
        std::remove(m_chemin.c_str());
    }
    BaseEssai(const BaseEssai&) = delete;
    BaseEssai& operator=(const BaseEssai&) = delete;

    const std::string& chemin() const { return m_chemin; }

    // Runs SQL on the file through a connection of its own (writable).
    void executer(const std::string& sql) const {
        sqlite3* base = nullptr;
        ASSERT_EQ(sqlite3_open(m_chemin.c_str(), &base), SQLITE_OK);
        sqlite3_exec(base, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        char* erreur = nullptr;
        const int rc = sqlite3_exec(base, sql.c_str(), nullptr, nullptr, &erreur);
        EXPECT_EQ(rc, SQLITE_OK) << (erreur ? erreur : "");
        sqlite3_free(erreur);
        sqlite3_close(base);
    }

    static std::string schema() {
        std::ifstream fichier(std::string(HELVO_SOURCE_DIR) + "/data/db/schema.sql");
        std::stringstream texte;
        texte << fichier.rdbuf();
        return texte.str();
    }

private:
    std::string m_chemin;
};
