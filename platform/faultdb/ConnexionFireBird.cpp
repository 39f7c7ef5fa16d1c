/*
 * The database setting is read again at each call, so the object itself keeps no connection or
 * path.
 */
#include <faultdb/ConnexionFireBird.h>

#include <utilkit/ReglagesHote.h>

bool ConnexionFireBird::executer(const std::string& sql,
                                 std::span<const ConnexionSqlite::Parametre> parametres,
                                 CTable_48F& resultat) const {
    return ConnexionSqlite::pour(ReglagesHote::instance().baseFullCan)
        .executer(sql, parametres, resultat);
}
