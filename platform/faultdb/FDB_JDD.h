#pragma once

#include <faultdb/ConnexionFireBird.h>

#include <string>

// The FullCAN fault database: the family of each control unit of a vehicle (FULLCAN_FAMILLE)
// and the labels of the faults of each unit (FULLCAN_LIBELLE).
class FDB_JDD : public ConnexionFireBird {
public:
    FDB_JDD() = default;

    // The family of a unit ("12", two hexadecimal digits) on a vehicle, as the association text
    // writes it; empty when the database does not know it.
    std::string getFamilleCodeDefaut(const std::string& codeUCE, const std::string& nomVehicule);

    // The label of a fault ("C001") on a unit of a vehicle, restricted to an ECU name when it is
    // not empty. nbLibelles receives the number of labels that match. With libelleUnique, the
    // label is given only when exactly one matches; without it, the first of them. Empty when
    // the unit does not know the fault (or the query fails, nbLibelles then 0).
    std::string getPhraseCodeDefautEx(const std::string& codeDefaut, const std::string& codeUCE,
                                      const std::string& nomVehicule, long& nbLibelles,
                                      bool libelleUnique, const std::string& nomECU);

    // In the current read run, the labels table is read at once at the next lookup of each
    // kind (with or without an ECU name) when it holds at most nbMax records: the lookups are
    // then answered from memory (see ConnexionSqlite::precharger).
    static void prechargerLibelles(long long nbMax);

private:
    void precharger(bool parECU) const;

    CTable_48F m_table;
};
