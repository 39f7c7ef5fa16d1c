#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

// Texts kept by key for one document. A long log looks up a label for each of its items among
// thousands: the table is flat (a slot holds the hash and where the key is), the key and its text
// are side by side in blocks of memory given back at once, so that a lookup touches little
// memory and the document allocates nothing per text. Bounded: past the bound, everything is
// forgotten.
class CacheTextes {
public:
    explicit CacheTextes(std::size_t maxTextes);
    CacheTextes(const CacheTextes&) = delete;
    CacheTextes& operator=(const CacheTextes&) = delete;

    // True, with the text kept for the key, when there is one.
    bool chercher(std::string_view cle, std::string_view& texte) const;
    // Keeps a copy of the text for the key (which has none) and gives it back. The texts given
    // out stay valid until vider, which garder calls when the bound is reached.
    std::string_view garder(std::string_view cle, std::string_view texte);
    void vider();
    std::size_t taille() const { return m_taille; }

private:
    struct Case {
        std::size_t hache = 0;
        const char* cle = nullptr; // null: a free slot; the text follows the key
        std::size_t longueurCle = 0;
        std::size_t longueurTexte = 0;
    };
    static std::size_t hacher(std::string_view cle);
    // The slot of the key, or the free slot where it would go.
    std::size_t position(std::size_t hache, std::string_view cle) const;
    void agrandir();

    std::size_t m_max;
    std::size_t m_taille = 0;
    std::vector<Case> m_cases; // a power of two, at most half full
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_memoire;
};
