#pragma once

#include <sqlkit/CTable_48F.h>
#include <sqlkit/ConnexionSqlite.h>

#include <span>
#include <string>

// Base of the FullCAN fault-database classes: runs their queries on the database file that the
// host settings name (ReglagesHote::baseFullCan), through the connection of the process.
class ConnexionFireBird {
public:
    ConnexionFireBird() = default;
    virtual ~ConnexionFireBird() = default;

protected:
    bool executer(const std::string& sql, std::span<const ConnexionSqlite::Parametre> parametres,
                  CTable_48F& resultat) const;
};
