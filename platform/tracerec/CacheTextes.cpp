#include <tracerec/CacheTextes.h>

#include <cstring>

CacheTextes::CacheTextes(std::size_t maxTextes) : m_max(maxTextes) {}

CacheTextes::~CacheTextes() {
    // The table lives in the blocks: it goes first.
    m_textes.reset();
}

bool CacheTextes::chercher(std::string_view cle, std::string_view& texte) const {
    if (!m_textes)
        return false;
    auto it = m_textes->find(cle);
    if (it == m_textes->end())
        return false;
    texte = it->second;
    return true;
}

std::string_view CacheTextes::garder(std::string_view cle, std::string_view texte) {
    if (m_textes && m_textes->size() >= m_max)
        vider();
    if (!m_textes) {
        m_memoire = std::make_unique<std::pmr::monotonic_buffer_resource>();
        m_textes = std::make_unique<Textes>(m_memoire.get());
    }
    const std::string_view c = copier(cle);
    return m_textes->emplace(c, copier(texte)).first->second;
}

void CacheTextes::vider() {
    m_textes.reset();
    m_memoire.reset();
}

std::string_view CacheTextes::copier(std::string_view texte) {
    if (texte.empty())
        return {};
    char* p = static_cast<char*>(m_memoire->allocate(texte.size(), 1));
    std::memcpy(p, texte.data(), texte.size());
    return {p, texte.size()};
}
