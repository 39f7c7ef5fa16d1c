/*
 * Moves a cursor over a shared, flat array of texts: assigner installs a result and goes to its
 * first record, MoveNext advances, GetStringValueAt reads there.
 */
#include <sqlkit/CTable_48F.h>

#include <string_view>
#include <strings.h>

bool CTable_48F::MoveFirst() {
    m_position = GetRecordCount() > 0 ? 0 : -1;
    return m_position == 0;
}

bool CTable_48F::MoveNext() {
    if (IsEOF())
        return false;
    ++m_position;
    return !IsEOF();
}

bool CTable_48F::GetStringValueAt(std::string& valeur, const char* colonne) const {
    valeur.clear();
    // Without a result the record count is 0, so IsEOF also guards the uses of m_donnees that
    // follow.
    if (IsEOF() || !colonne || !m_donnees->colonnes)
        return false;
    const std::vector<std::string>& colonnes = *m_donnees->colonnes;
    const int position = positionColonne(colonnes, colonne);
    if (position < 0)
        return false;
    // Records lie end to end: with 3 columns, record 2, column 1 is at 2 * 3 + 1 = 7.
    valeur = m_donnees->valeurs[static_cast<std::size_t>(m_position) * colonnes.size() +
                                static_cast<std::size_t>(position)];
    return true;
}

int CTable_48F::positionColonne(const std::vector<std::string>& colonnes, const char* nom) {
    // Names are nearly always asked as the table writes them; the comparison without case is
    // only the fallback.
    const std::string_view exact(nom);
    for (std::size_t i = 0; i < colonnes.size(); ++i)
        if (colonnes[i] == exact)
            return static_cast<int>(i);
    // A separate pass, so that an exact name wins over an earlier one differing in case: "id"
    // among "ID", "id" gives 1.
    for (std::size_t i = 0; i < colonnes.size(); ++i)
        if (strcasecmp(colonnes[i].c_str(), nom) == 0)
            return static_cast<int>(i);
    return -1;
}

void CTable_48F::assigner(std::shared_ptr<const Donnees> donnees) {
    m_donnees = std::move(donnees);
    MoveFirst();
}

void CTable_48F::vider() {
    m_donnees.reset();
    m_position = -1;
}
