#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// Spreads the bits of an integer key over the low bits that a table of a power of two cases uses.
inline std::size_t hacher(std::uint64_t cle) {
    cle ^= cle >> 33;
    cle *= 0xff51afd7ed558ccdULL;
    cle ^= cle >> 33;
    return static_cast<std::size_t>(cle);
}

// Models (the rows of a list, the faults of a comparison), each found again from a hash of what
// it stands for: an open addressing table of indices over the models kept in the order they were
// made. A lookup costs one probe in a small array and the comparison with the model found, where
// a map of nodes walks a chain of heap nodes for every row. Each model has a member `hachage`,
// the hash it is stored under. The models sit in blocks that are never moved, so that the peak
// memory does not hold them twice while they grow.
template <class Modele> class TableModeles {
public:
    static constexpr std::size_t AUCUN = static_cast<std::size_t>(-1);

    // The index of the model stored under `hachage` that `convient` accepts, or AUCUN.
    template <class Convient> std::size_t trouver(std::size_t hachage, Convient convient) const {
        if (m_cases.empty())
            return AUCUN;
        for (std::size_t c = hachage & masque(); m_cases[c] != 0; c = (c + 1) & masque()) {
            const std::size_t i = m_cases[c] - 1;
            if (m_modeles[i].hachage == hachage && convient(m_modeles[i]))
                return i;
        }
        return AUCUN;
    }

    // Read-ahead for a lookup of hachage a little later: step 0 asks the processor for the case
    // it reads first; step 1 (once that case has come) for the model in it, whose index it
    // gives, the model that lookup most often finds; AUCUN when the case is free.
    [[gnu::always_inline]] void anticiperCase(std::size_t hachage) const {
        if (!m_cases.empty())
            __builtin_prefetch(&m_cases[hachage & masque()]);
    }
    [[gnu::always_inline]] std::size_t anticiperModele(std::size_t hachage) const {
        if (m_cases.empty() || m_cases[hachage & masque()] == 0)
            return AUCUN;
        const std::size_t i = m_cases[hachage & masque()] - 1;
        const char* octets = reinterpret_cast<const char*>(&m_modeles[i]);
        __builtin_prefetch(octets);
        __builtin_prefetch(octets + sizeof(Modele) - 1);
        return i;
    }
    std::size_t ajouter(Modele p_modele) {
        // At most half the cases are taken, so that probes stay short.
        if (2 * (m_modeles.size() + 1) > m_cases.size())
            agrandir();
        m_modeles.push_back(std::move(p_modele));
        placer(m_modeles.size() - 1);
        return m_modeles.size() - 1;
    }

    std::size_t size() const { return m_modeles.size(); }
    Modele& operator[](std::size_t i) { return m_modeles[i]; }
    const Modele& operator[](std::size_t i) const { return m_modeles[i]; }
    std::deque<Modele>& modeles() { return m_modeles; }

private:
    std::size_t masque() const { return m_cases.size() - 1; }

    void placer(std::size_t index) {
        std::size_t c = m_modeles[index].hachage & masque();
        while (m_cases[c] != 0)
            c = (c + 1) & masque();
        m_cases[c] = static_cast<std::uint32_t>(index + 1);
    }

    void agrandir() {
        m_cases.assign(std::max<std::size_t>(256, 2 * m_cases.size()), 0);
        for (std::size_t i = 0; i < m_modeles.size(); ++i)
            placer(i);
    }

    std::deque<Modele> m_modeles;
    std::vector<std::uint32_t> m_cases; // index + 1 of a model, 0 for a free case
};
