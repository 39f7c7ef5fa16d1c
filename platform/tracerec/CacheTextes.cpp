#include <tracerec/CacheTextes.h>

#include <cstring>
#include <functional>

CacheTextes::CacheTextes(std::size_t maxTextes) : m_max(maxTextes) {}

std::size_t CacheTextes::hacher(std::string_view cle) {
    return std::hash<std::string_view>{}(cle);
}

std::size_t CacheTextes::position(std::size_t hache, std::string_view cle) const {
    const std::size_t masque = m_cases.size() - 1;
    for (std::size_t i = hache & masque;; i = (i + 1) & masque) {
        const Case& c = m_cases[i];
        if (c.cle == nullptr || (c.hache == hache && c.longueurCle == cle.size() &&
                                 std::memcmp(c.cle, cle.data(), cle.size()) == 0))
            return i;
    }
}

bool CacheTextes::chercher(std::string_view cle, std::string_view& texte) const {
    if (m_taille == 0)
        return false;
    const Case& c = m_cases[position(hacher(cle), cle)];
    if (c.cle == nullptr)
        return false;
    texte = std::string_view(c.cle + c.longueurCle, c.longueurTexte);
    return true;
}

std::string_view CacheTextes::garder(std::string_view cle, std::string_view texte) {
    if (m_taille >= m_max)
        vider();
    if (2 * (m_taille + 1) > m_cases.size())
        agrandir();
    if (!m_memoire)
        m_memoire = std::make_unique<std::pmr::monotonic_buffer_resource>();
    const std::size_t hache = hacher(cle);
    Case& c = m_cases[position(hache, cle)];
    // A key and its text in one piece; one byte at least, so that the slot is taken.
    char* p = static_cast<char*>(m_memoire->allocate(cle.size() + texte.size() + 1, 1));
    if (!cle.empty())
        std::memcpy(p, cle.data(), cle.size());
    if (!texte.empty())
        std::memcpy(p + cle.size(), texte.data(), texte.size());
    c.hache = hache;
    c.cle = p;
    c.longueurCle = cle.size();
    c.longueurTexte = texte.size();
    ++m_taille;
    return std::string_view(p + cle.size(), texte.size());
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
        if (c.cle == nullptr)
            continue;
        std::size_t i = c.hache & masque;
        while (m_cases[i].cle != nullptr)
            i = (i + 1) & masque;
        m_cases[i] = c;
    }
}
