#include <utilkit/InterrogationTable.h>
#include <utilkit/ReglagesHote.h>

#include <sqlkit/SqlQuery.h>

#include <debugout/DebugStream.h>

bool InterrogationTable::executeRequete(const std::string& requete,
                                        std::span<const ConnexionSqlite::Parametre> parametres) {
    m_table.vider();
    std::string texte = requete;
    if (texte.find("%N") != std::string::npos) {
        if (!SqlQuery::estIdentifiant(m_nomTable)) {
            DebugStream::acqFlux("utilkit\\InterrogationTable")
                << "InterrogationTable::executeRequete : nom de table refusé : " << m_nomTable
                << std::endl;
            return false;
        }
        SqlQuery::remplacer(texte, "%N", SqlQuery::citerIdentifiant(m_nomTable));
    }
    return ConnexionSqlite::pour(ReglagesHote::instance().baseDefauts)
        .executer(texte, parametres, m_table);
}
