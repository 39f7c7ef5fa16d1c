#pragma once

#include <helvo/Evenement.h>

#include <string_view>

#include <string>
#include <unordered_map>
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

    // Each writes the lines as "label value", separated by `separateur`, through `ecrire`
    // (label, value), which is called once per line.
    template <class Ecrire>
    void classique(char groupe, const ValeursContexte& contexte, Ecrire ecrire) const {
        const int g = indexGroupe(groupe);
        if (g < 0)
            return;
        char nombre[64];
        for (int position = 0; position < 4; ++position)
            ecrire(std::string_view(m_libelles[g][position]),
                   valeurClassique(g, position, contexte, nombre));
    }
    // The lines of a variable are the same wherever its type and bytes are: each is rendered
    // once per report.
    template <class Ecrire> void fullCAN(const ValeursContexte& contexte, Ecrire ecrire) {
        for (const VaJDD& va : contexte.lesVA())
            for (const Ligne& l : lignesVariable(va))
                ecrire(std::string_view(l.first), std::string_view(l.second));
    }

private:
    static int indexGroupe(char groupe);
    // The value text at a position of group index g; `nombre` holds its digits when needed.
    std::string_view valeurClassique(int g, int position, const ValeursContexte& c,
                                     char (&nombre)[64]) const;
    const std::vector<Ligne>& lignesVariable(const VaJDD& va);

    std::string m_libelles[6][4];
    std::string m_unites[6][4];
    std::string m_indisponible;
    std::string m_sev[4];
    std::unordered_map<std::string, std::vector<Ligne>> m_variables; // by type and bytes
    std::string m_cle;
    std::string m_valeur;
};
