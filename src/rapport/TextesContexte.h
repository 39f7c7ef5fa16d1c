#pragma once

#include <helvo/Evenement.h>

#include <string>
#include <utility>
#include <vector>

// The values of a context as the report shows them: a label and a value with its unit, or the
// not-available text where the value was not captured. Classic contexts show the four values of
// their group (none for a group outside A to F, as the context screen does); FullCAN contexts
// their associated variables. The labels and units of the groups are resolved once.
class TextesContexte {
public:
    using Ligne = std::pair<std::string, std::string>;

    TextesContexte();

    std::vector<Ligne> classique(char groupe, const ValeursContexte& contexte) const;
    std::vector<Ligne> fullCAN(const ValeursContexte& contexte) const;

private:
    std::string m_libelles[6][4];
    std::string m_unites[6][4];
    std::string m_indisponible;
    std::string m_sev[4];
};
