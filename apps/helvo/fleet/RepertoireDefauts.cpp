/*
 * Numbers faults in the order they are added and finds them again by number or by identity. A
 * repertoire given a FichesPartagees keeps only pointers into that shared set; one without it owns
 * its faults and indexes them by identity. Each ajouter overload hands over to the other when the
 * repertoire is of the other kind, so both can be called on either.
 */
#include "RepertoireDefauts.h"

#include <functional>
#include <string>
#include <utility>

// Covers the two labels as well as the identity, as Egal does: one identity with two different
// labels makes two entries.
std::size_t FichesPartagees::Hachage::operator()(const Vue& v) const {
    const std::hash<std::string_view> h;
    std::size_t r = HachageCleDefaut()(
        VueCleDefaut{std::get<0>(v), std::get<1>(v), std::get<2>(v), std::get<3>(v)});
    r = r * 31 + h(std::get<4>(v));
    return r * 31 + h(std::get<5>(v));
}

const FicheDefaut& FichesPartagees::garder(int numLID, int numAbsolu, std::string_view codeDefaut,
                                           std::string_view codeUCE, std::string_view libelleDefaut,
                                           std::string_view libelleUCE) {
    const Vue v{numLID, numAbsolu, codeDefaut, codeUCE, libelleDefaut, libelleUCE};
    // The lookup works on views, so the four texts are copied only when the fault is new.
    if (const auto place = m_fiches.find(v); place != m_fiches.end())
        return *place;
    return *m_fiches
                .insert(FicheDefaut{numLID, numAbsolu, std::string(codeDefaut),
                                    std::string(codeUCE), std::string(libelleDefaut),
                                    std::string(libelleUCE)})
                .first;
}

std::int64_t RepertoireDefauts::chercher(const VueCleDefaut& cle) const {
    const auto place = m_numeros.find(cle);
    return place == m_numeros.end() ? -1 : static_cast<std::int64_t>(place->second);
}

std::uint32_t RepertoireDefauts::ajouter(FicheDefaut fiche) {
    if (m_partagees)
        return ajouter(fiche.numLID, fiche.numAbsolu, fiche.codeDefaut, fiche.codeUCE,
                       fiche.libelleDefaut, fiche.libelleUCE);
    const auto numero = static_cast<std::uint32_t>(m_parNumero.size());
    // The key copies the codes, so this has to come before fiche is moved from below.
    m_numeros.emplace(CleDefaut{fiche.numLID, fiche.numAbsolu, fiche.codeDefaut, fiche.codeUCE},
                      numero);
    // A deque that grows at its end leaves its elements in place, so the pointers in m_parNumero
    // stay valid.
    m_fiches.push_back(std::move(fiche));
    m_parNumero.push_back(&m_fiches.back());
    return numero;
}

std::uint32_t RepertoireDefauts::ajouter(int numLID, int numAbsolu, std::string_view codeDefaut,
                                         std::string_view codeUCE, std::string_view libelleDefaut,
                                         std::string_view libelleUCE) {
    if (!m_partagees)
        return ajouter(FicheDefaut{numLID, numAbsolu, std::string(codeDefaut), std::string(codeUCE),
                                   std::string(libelleDefaut), std::string(libelleUCE)});
    const auto numero = static_cast<std::uint32_t>(m_parNumero.size());
    m_parNumero.push_back(
        &m_partagees->garder(numLID, numAbsolu, codeDefaut, codeUCE, libelleDefaut, libelleUCE));
    return numero;
}
