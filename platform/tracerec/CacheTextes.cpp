/*
 * Open-addressing hash table whose slots point to entries packed in a monotonic pool. A caller
 * tries chercher first and calls garder on a miss; both reach a slot through position. Growing the
 * table moves slots but not entries, so texts given out survive it, whereas vider frees the pool
 * and ends them.
 */
#include <tracerec/CacheTextes.h>

#include <cstring>
#include <functional>
#include <new>

CacheTextes::CacheTextes(std::size_t maxTextes) : m_max(maxTextes) {}

std::uint64_t CacheTextes::hacher(std::string_view cle) {
    return std::hash<std::string_view>{}(cle);
}

std::size_t CacheTextes::position(std::uint64_t hache, std::string_view cle) const {
    // The mask needs a power-of-two size, and the probe ends because garder leaves at least a
    // quarter of the slots free; an empty table must not come here.
    const std::size_t masque = m_cases.size() - 1;
    for (std::size_t i = hache & masque;; i = (i + 1) & masque) {
        const Case& c = m_cases[i];
        if (c.entree == nullptr || (c.hache == hache && c.entree->longueurCle == cle.size() &&
                                    std::memcmp(c.entree->cle(), cle.data(), cle.size()) == 0))
            return i;
    }
}

bool CacheTextes::chercher(std::string_view cle, std::string_view& texte) const {
    if (m_taille == 0)
        return false;
    const Case& c = m_cases[position(hacher(cle), cle)];
    if (c.entree == nullptr)
        return false;
    texte = c.entree->texte();
    return true;
}

std::string_view CacheTextes::garder(std::string_view cle, std::string_view texte) {
    // This frees the pool before the copies below, so neither argument may view a text of this
    // cache.
    if (m_taille >= m_max)
        vider();
    // With 64 slots, the 49th text gives 196 > 192 and doubles the table to 128.
    if (4 * (m_taille + 1) > 3 * m_cases.size())
        agrandir();
    if (!m_memoire)
        m_memoire = std::make_unique<std::pmr::monotonic_buffer_resource>();
    const std::uint64_t hache = hacher(cle);
    Case& c = m_cases[position(hache, cle)];
    void* p = m_memoire->allocate(sizeof(Entree) + cle.size() + texte.size(), alignof(Entree));
    auto* e = new (p) Entree{cle.size(), texte.size()};
    char* caracteres = static_cast<char*>(p) + sizeof(Entree);
    if (!cle.empty())
        std::memcpy(caracteres, cle.data(), cle.size());
    if (!texte.empty())
        std::memcpy(caracteres + cle.size(), texte.data(), texte.size());
    c.entree = e;
    c.hache = hache;
    ++m_taille;
    return e->texte();
}

void CacheTextes::vider() {
    m_cases.clear();
    m_cases.shrink_to_fit();
    m_memoire.reset();
    m_taille = 0;
}

void CacheTextes::agrandir() {
    std::vector<Case> anciennes = std::move(m_cases);
    m_cases.assign(anciennes.empty() ? 64 : 2 * anciennes.size(), Case{});
    const std::size_t masque = m_cases.size() - 1;
    for (const Case& c : anciennes) {
        if (c.entree == nullptr)
            continue;
        // Kept keys are distinct, so the stored hash is enough to place them, without comparing or
        // rehashing.
        std::size_t i = c.hache & masque;
        while (m_cases[i].entree != nullptr)
            i = (i + 1) & masque;
        m_cases[i] = c;
    }
}
