#include <faultdb/FDB_JDD.h>

namespace {
// "The first" label of a fault is the first one stored.
const std::string kFamille = "SELECT FAMILLE FROM FULLCAN_FAMILLE WHERE VEHICULE = ?1 AND UCE = ?2";
const std::string kLibelles = "SELECT PHRASE FROM FULLCAN_LIBELLE"
                              " WHERE VEHICULE = ?1 AND UCE = ?2 AND CODE_DEFAUT = ?3"
                              " ORDER BY rowid";
const std::string kLibellesECU = "SELECT PHRASE FROM FULLCAN_LIBELLE"
                                 " WHERE VEHICULE = ?1 AND UCE = ?2 AND CODE_DEFAUT = ?3"
                                 " AND ECU = ?4 ORDER BY rowid";
} // namespace

std::string FDB_JDD::getFamilleCodeDefaut(const std::string& codeUCE,
                                          const std::string& nomVehicule) {
    const ConnexionSqlite::Parametre parametres[] = {std::string_view(nomVehicule),
                                                     std::string_view(codeUCE)};
    std::string famille;
    if (executer(kFamille, parametres, m_table) && m_table.MoveFirst())
        m_table.GetStringValueAt(famille, "FAMILLE");
    return famille;
}

std::string FDB_JDD::getPhraseCodeDefautEx(const std::string& codeDefaut,
                                           const std::string& codeUCE,
                                           const std::string& nomVehicule, long& nbLibelles,
                                           bool libelleUnique, const std::string& nomECU) {
    const ConnexionSqlite::Parametre parametres[] = {
        std::string_view(nomVehicule), std::string_view(codeUCE), std::string_view(codeDefaut),
        std::string_view(nomECU)};
    const bool parECU = !nomECU.empty();
    std::string libelle;
    nbLibelles = 0;
    if (!executer(parECU ? kLibellesECU : kLibelles, std::span(parametres, parECU ? 4u : 3u),
                  m_table))
        return libelle;
    nbLibelles = m_table.GetRecordCount();
    if ((nbLibelles == 1 || (!libelleUnique && nbLibelles > 1)) && m_table.MoveFirst())
        m_table.GetStringValueAt(libelle, "PHRASE");
    return libelle;
}
