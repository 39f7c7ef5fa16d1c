#pragma once

#include "CleDefaut.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>

// The faults one worker process has met, numbered in the order it met them, each with its
// identity and labels. The worker sends a fault's identity and labels once, with the first log
// that holds it, and then only its number; the parent keeps a copy of each worker's repertoire,
// filled from the results as they arrive, to read the numbers back. A fault keeps its address
// for the life of the repertoire.
class RepertoireDefauts {
public:
    std::size_t taille() const { return m_fiches.size(); }
    const FicheDefaut& fiche(std::uint32_t numero) const { return m_fiches[numero]; }

    // The number of the fault of that identity, or -1 when it was never met.
    std::int64_t chercher(const VueCleDefaut& cle) const;
    // Adds a fault never met (its identity is taken from the fiche) and returns its number.
    std::uint32_t ajouter(FicheDefaut fiche);

private:
    std::deque<FicheDefaut> m_fiches;
    std::unordered_map<CleDefaut, std::uint32_t, HachageCleDefaut, std::equal_to<>> m_numeros;
};
