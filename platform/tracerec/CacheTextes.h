#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

// Texts kept by key for one document. A long log looks up a label for each of its items among
// thousands: the table is flat and small (a slot holds part of the hash and where the entry is),
// and an entry holds its key and its text side by side, in blocks of memory given back at once,
// so that a lookup touches little memory and the document allocates nothing per text. Bounded:
// past the bound, everything is forgotten.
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
    // An entry: the sizes of the key and of the text, then their characters.
    struct Entree {
        std::size_t longueurCle;
        std::size_t longueurTexte;
        const char* cle() const { return reinterpret_cast<const char*>(this + 1); }
        std::string_view texte() const { return {cle() + longueurCle, longueurTexte}; }
    };
    struct Case {
        const Entree* entree = nullptr; // null: a free slot
        std::uint64_t hache = 0;
    };
    static std::uint64_t hacher(std::string_view cle);
    // The slot of the key, or the free slot where it would go.
    std::size_t position(std::uint64_t hache, std::string_view cle) const;
    void agrandir();

    std::size_t m_max;
    std::size_t m_taille = 0;
    std::vector<Case> m_cases; // a power of two, at most three quarters full
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_memoire;
};
