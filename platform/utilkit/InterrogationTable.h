#pragma once

#include <sqlkit/CTable_48F.h>
#include <sqlkit/ConnexionSqlite.h>

#include <span>
#include <string>

// A table of the fault database (the file of ReglagesHote::baseDefauts), named by the host, and
// the result of the last query run on it.
class InterrogationTable {
public:
    InterrogationTable() = default;
    virtual ~InterrogationTable() = default;

    void SetTableName(const std::string& nom) { m_nomTable = nom; }
    const std::string& nomTable() const { return m_nomTable; }

    // Runs a query on the database. "%N" in the text stands for the table name, which must be a
    // plain SQL identifier: it goes into the text quoted, and any other name fails the query
    // before anything runs. The parameters are bound to ?1, ?2, ... in order. True when the
    // query ran; table() then holds its result.
    bool executeRequete(const std::string& requete,
                        std::span<const ConnexionSqlite::Parametre> parametres = {});
    CTable_48F& table() { return m_table; }
    // Reads the whole table at once with requeteTout, so that requete is answered from memory
    // for the rest of the read run (see ConnexionSqlite::precharger; "%N" stands for the table
    // name in both); false when it cannot be.
    bool precharger(const std::string& requete, const std::string& requeteTout,
                    std::span<const char* const> colonnesCle, long long nbMax);
    // Gives every record of the table that requeteTout reads to visiteur (see
    // ConnexionSqlite::parcourir; "%N" stands for the table name); false when it cannot.
    bool parcourir(const std::string& requeteTout, std::span<const char* const> colonnesCle,
                   std::span<const char* const> colonnesLues, long long nbMax,
                   const ConnexionSqlite::Visiteur& visiteur);

private:
    // The query text with the table name written in, or null when the name is refused.
    const std::string* texteRequete(const std::string& requete) const;

    std::string m_nomTable;
    CTable_48F m_table;
};
