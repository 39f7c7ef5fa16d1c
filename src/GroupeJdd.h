#pragma once

#include "LibellesGroupe.h"

#include <owl/TArrayAsVector.h>

#include <string>

// The fixed table of the labels and units of the four values of a classic context, for each
// context group 'A' to 'F'. The references are display codes; callers resolve them.
class GroupeJdd {
public:
    GroupeJdd();

    // The label of the value at position p_numero (0 to 3) of group p_groupe (either case), or
    // an empty string with a message when there is none.
    std::string GetLibelleParam(char p_groupe, int p_numero) const;
    // Its unit; empty as well when the label carries it.
    std::string GetUniteParam(char p_groupe, int p_numero) const;

private:
    const LibellesGroupe* trouver(char p_groupe, int p_numero) const;

    TArrayAsVector<LibellesGroupe> m_libelles;
};
