#pragma once

#include <sqlkit/CTable_48F.h>

#include <string>

// The labels of the control-unit families (FAMILLE_THESAU of the database that the host settings
// name in ReglagesHote::baseThesau).
class MapperNomFamilleThesau {
public:
    MapperNomFamilleThesau() = default;

    // True, with the family's label (a phrase reference), when the family is known; the label
    // is left as it was otherwise.
    bool RecupererThesauSurFamille(const std::string& famille, std::string& libelle);

private:
    CTable_48F m_table;
};
