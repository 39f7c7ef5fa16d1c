#include "RepertoireDefauts.h"

#include <utility>

std::int64_t RepertoireDefauts::chercher(const VueCleDefaut& cle) const {
    const auto place = m_numeros.find(cle);
    return place == m_numeros.end() ? -1 : static_cast<std::int64_t>(place->second);
}

std::uint32_t RepertoireDefauts::ajouter(FicheDefaut fiche) {
    const auto numero = static_cast<std::uint32_t>(m_fiches.size());
    m_numeros.emplace(CleDefaut{fiche.numLID, fiche.numAbsolu, fiche.codeDefaut, fiche.codeUCE},
                      numero);
    m_fiches.push_back(std::move(fiche));
    return numero;
}
