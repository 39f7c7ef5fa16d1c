#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <unordered_map>

// Texts kept by key for one document, all in blocks of memory given back at once: a long log
// remembers thousands of labels, and an allocation for each, then a release for each, cost more
// than the lookups save. Bounded: past the bound, everything is forgotten.
class CacheTextes {
public:
    explicit CacheTextes(std::size_t maxTextes);
    ~CacheTextes();
    CacheTextes(const CacheTextes&) = delete;
    CacheTextes& operator=(const CacheTextes&) = delete;

    // True, with the text kept for the key, when there is one.
    bool chercher(std::string_view cle, std::string_view& texte) const;
    // Keeps a copy of the text for the key (which has none) and gives it back. The texts given
    // out stay valid until vider, which garder calls when the bound is reached.
    std::string_view garder(std::string_view cle, std::string_view texte);
    void vider();
    std::size_t taille() const { return m_textes ? m_textes->size() : 0; }

private:
    using Textes = std::pmr::unordered_map<std::string_view, std::string_view>;
    std::string_view copier(std::string_view texte);

    std::size_t m_max;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_memoire;
    std::unique_ptr<Textes> m_textes;
};
