#pragma once

#include "ContexteEnum.h"
#include "CriteresFiltreCtx.h"
#include "DefinitionContexte.h"

#include <helvo/FiltreJdd.h>
#include <helvo/ValeursContexte.h>

#include <string>

// Keeps the events whose appearance context falls, for every kind that has a criterion, into
// the selected sub-context of that kind.
class FiltreContexte : public FiltreJdd {
public:
    FiltreContexte();

    CriteresFiltreCtx& criteres() { return m_criteres; }
    const CriteresFiltreCtx& criteres() const { return m_criteres; }

    // True when the criterion of the kind excludes the appearance context.
    bool verifierContexte(ContexteEnum p_contexte, const ValeursContexte*& apparition) const;
    // Moves the criterion of the kind to its next sub-context: none, 0, 1, ..., last, none.
    void affecterValeurSuivante(ContexteEnum p_contexte);
    // The label of the criterion of the kind, "---" when it has none.
    const std::string& libelleContexte(ContexteEnum p_contexte) const;

    bool exclureEvenement(const Evenement* evenement) const override;

private:
    // The criterion of a known kind, -1 for none (the SEV byte 255 included).
    int critere(ContexteEnum p_contexte) const;
    // Stores the criterion of a known kind; -1 is stored as 255 for the SEV data, and any other
    // value as its low byte.
    void critere(ContexteEnum p_contexte, int p_valeur);

    CriteresFiltreCtx m_criteres;
    DefinitionContexte m_definition;
    std::string m_libelleVide;
};
