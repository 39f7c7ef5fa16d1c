#pragma once

#include <memory>
#include <string>
#include <vector>

// The result of a query: its column names and its records as texts (NULL reads as an empty text),
// with a current record. Results are shared and never changed once made, so that a result kept
// in the per-run cache is handed out again without a copy.
class CTable_48F {
public:
    struct Donnees {
        std::shared_ptr<const std::vector<std::string>> colonnes;
        std::vector<std::string> valeurs; // record by record, colonnes->size() values each
        long nbEnregistrements = 0;
    };

    CTable_48F() = default;

    long GetRecordCount() const { return m_donnees ? m_donnees->nbEnregistrements : 0; }
    // Positions on the first record; false when there is none.
    bool MoveFirst();
    bool MoveNext();
    bool IsEOF() const { return m_position < 0 || m_position >= GetRecordCount(); }
    // The text of a column (name compared without case) of the current record. False, with an
    // empty text, when there is no current record or no such column.
    bool GetStringValueAt(std::string& valeur, const char* colonne) const;
    // Where GetStringValueAt finds a column among these names: the first of the same name, or
    // failing that the first of the same name without case; -1 when there is none.
    static int positionColonne(const std::vector<std::string>& colonnes, const char* nom);

    // Gives the table a result, positioned on its first record.
    void assigner(std::shared_ptr<const Donnees> donnees);
    void vider();

private:
    std::shared_ptr<const Donnees> m_donnees;
    long m_position = -1;
};
