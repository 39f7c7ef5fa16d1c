#pragma once

#include "ContexteEnum.h"
#include "PlageContexte.h"

#include <utilkit/StringVector.h>

#include <string>
#include <vector>

// The fixed sub-context tables of the context kinds, with their labels resolved from the phrase
// dictionary when the object is built.
class DefinitionContexte {
public:
    DefinitionContexte();

    // 4, 5, 3, 3, 4, 4 for the kinds 0 to 5; 0 for an unknown kind.
    unsigned int nbSousContexte(ContexteEnum p_contexte) const;
    // The label of sub-context p_index of the kind (of the value p_index for the SEV data), or
    // the invalid label. Valid as long as the object.
    const std::string& libelle(ContexteEnum p_contexte, unsigned int p_index) const;
    // The sub-context of a measured value: its index, -1 when no range holds it or the kind is
    // not measured, -2 for the marker of a value that is not available.
    int sousContexte(ContexteEnum p_contexte, float p_valeur) const;
    // The sub-context of an SEV value: the value 0 to 3, -1 for another kind, -2 otherwise.
    int sousContexte(ContexteEnum p_contexte, unsigned char p_valeur) const;
    const std::string& libelleValeurInvalide() const;

private:
    static constexpr int kNbGrandeursMesurees = 5;

    std::vector<PlageContexte> m_plages[kNbGrandeursMesurees]; // by ContexteEnum, 0 to 4
    StringVector m_libellesSEV;                                // by SEV value, 0 to 3
    std::string m_libelleInvalide;
};
