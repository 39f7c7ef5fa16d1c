#include <faultdb/FDB_JDD.h>

#include <sqlkit/PorteeLecture.h>
#include <utilkit/ReglagesHote.h>

namespace {
// "The first" label of a fault is the first one stored.
const std::string kFamille = "SELECT FAMILLE FROM FULLCAN_FAMILLE WHERE VEHICULE = ?1 AND UCE = ?2";
const std::string kLibelles = "SELECT PHRASE FROM FULLCAN_LIBELLE"
                              " WHERE VEHICULE = ?1 AND UCE = ?2 AND CODE_DEFAUT = ?3"
                              " ORDER BY rowid";
const std::string kLibellesECU = "SELECT PHRASE FROM FULLCAN_LIBELLE"
                                 " WHERE VEHICULE = ?1 AND UCE = ?2 AND CODE_DEFAUT = ?3"
                                 " AND ECU = ?4 ORDER BY rowid";
// The whole labels table, with the key columns first, in the order of the queries above.
const std::string kTousLibelles =
    "SELECT VEHICULE, UCE, CODE_DEFAUT, PHRASE FROM FULLCAN_LIBELLE ORDER BY rowid";
const std::string kTousLibellesECU =
    "SELECT VEHICULE, UCE, CODE_DEFAUT, ECU, PHRASE FROM FULLCAN_LIBELLE ORDER BY rowid";

// The read run in which the labels are to be read at once, and at most how many; for each kind
// of lookup, the run in which that was tried.
unsigned long s_runPrechargement = 0;
long long s_nbMax = 0;
unsigned long s_tente[2] = {0, 0};
} // namespace

void FDB_JDD::prechargerLibelles(long long nbMax) {
    if (!PorteeLecture::active())
        return;
    s_runPrechargement = PorteeLecture::numero();
    s_nbMax = nbMax;
    // A new bound is tried at the next lookup of each kind.
    s_tente[0] = s_tente[1] = 0;
}

void FDB_JDD::precharger(bool parECU) const {
    const unsigned long run = PorteeLecture::numero();
    if (!PorteeLecture::active() || s_runPrechargement != run || s_tente[parECU] == run)
        return;
    s_tente[parECU] = run;
    static const char* const cles[] = {"VEHICULE", "UCE", "CODE_DEFAUT", "ECU"};
    ConnexionSqlite::pour(ReglagesHote::instance().baseFullCan)
        .precharger(parECU ? kLibellesECU : kLibelles, parECU ? kTousLibellesECU : kTousLibelles,
                    "FULLCAN_LIBELLE", std::span(cles, parECU ? 4u : 3u), s_nbMax);
}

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
    precharger(parECU);
    if (!executer(parECU ? kLibellesECU : kLibelles, std::span(parametres, parECU ? 4u : 3u),
                  m_table))
        return libelle;
    nbLibelles = m_table.GetRecordCount();
    if ((nbLibelles == 1 || (!libelleUnique && nbLibelles > 1)) && m_table.MoveFirst())
        m_table.GetStringValueAt(libelle, "PHRASE");
    return libelle;
}
