/*
 * Looks up a family's phrase with one bound query on the database named in the host settings. A
 * failed query and an empty result both return false; the result table is a member that each call
 * refills.
 */
#include <tracerec/MapperNomFamilleThesau.h>

#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

namespace {
const std::string kLibelle = "SELECT PHRASE FROM FAMILLE_THESAU WHERE FAMILLE = ?1";
}

bool MapperNomFamilleThesau::RecupererThesauSurFamille(const std::string& famille,
                                                       std::string& libelle) {
    const ConnexionSqlite::Parametre parametres[] = {std::string_view(famille)};
    if (!ConnexionSqlite::pour(ReglagesHote::instance().baseThesau)
             .executer(kLibelle, parametres, m_table) ||
        !m_table.MoveFirst())
        return false;
    m_table.GetStringValueAt(libelle, "PHRASE");
    return true;
}
