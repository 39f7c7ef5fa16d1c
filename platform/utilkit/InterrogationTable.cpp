/*
 * Runs queries on one table of the fault database, after writing the table's name into their text.
 * The three public calls first go through texteRequete(), which checks the name and expands "%N",
 * then pass the text to the connection of the file named in the host settings. A null text means a
 * refused name and ends the call with false before any connection is asked for. The expanded text
 * sits in static storage shared by all objects, so it must be used or copied before another query
 * is expanded.
 */
#include <utilkit/InterrogationTable.h>
#include <utilkit/ReglagesHote.h>

#include <sqlkit/SqlQuery.h>

#include <debugout/DebugStream.h>

const std::string* InterrogationTable::texteRequete(const std::string& requete) const {
    // Tables are made once per lookup: the text of the last query and table name is kept for
    // the next object.
    static std::string s_requete, s_nomTable, s_texte;
    // Both the query and the table name make the key: the same "SELECT * FROM %N" asked for
    // another table has to be expanded again.
    if (requete != s_requete || m_nomTable != s_nomTable) {
        std::string texte = requete;
        if (texte.find("%N") != std::string::npos) {
            // A table name cannot be a bound parameter in SQL, so it goes into the text itself and
            // is checked first. A refusal leaves the kept text and its key untouched. A query
            // without "%N" skips this check.
            if (!SqlQuery::estIdentifiant(m_nomTable)) {
                DebugStream::acqFlux("utilkit\\InterrogationTable")
                    << "InterrogationTable::executeRequete : nom de table refusé : " << m_nomTable
                    << std::endl;
                return nullptr;
            }
            SqlQuery::remplacer(texte, "%N", SqlQuery::citerIdentifiant(m_nomTable));
        }
        s_requete = requete;
        s_nomTable = m_nomTable;
        s_texte = std::move(texte);
    }
    return &s_texte;
}

bool InterrogationTable::executeRequete(const std::string& requete,
                                        std::span<const ConnexionSqlite::Parametre> parametres) {
    // Emptied first, so that a refused name cannot leave the rows of the query before in table().
    m_table.vider();
    const std::string* texte = texteRequete(requete);
    return texte && ConnexionSqlite::pour(ReglagesHote::instance().baseDefauts)
                        .executer(*texte, parametres, m_table);
}

bool InterrogationTable::precharger(const std::string& requete, const std::string& requeteTout,
                                    std::span<const char* const> colonnesCle, long long nbMax) {
    const std::string* texte = texteRequete(requete);
    if (!texte)
        return false;
    // Both texts come from the same kept room: the first is copied before the second is made.
    const std::string sql = *texte;
    texte = texteRequete(requeteTout);
    return texte && ConnexionSqlite::pour(ReglagesHote::instance().baseDefauts)
                        .precharger(sql, *texte, m_nomTable, colonnesCle, nbMax);
}

bool InterrogationTable::parcourir(const std::string& requeteTout,
                                   std::span<const char* const> colonnesCle,
                                   std::span<const char* const> colonnesLues, long long nbMax,
                                   const ConnexionSqlite::Visiteur& visiteur) {
    const std::string* texte = texteRequete(requeteTout);
    return texte && ConnexionSqlite::pour(ReglagesHote::instance().baseDefauts)
                        .parcourir(*texte, m_nomTable, colonnesCle, colonnesLues, nbMax, visiteur);
}
