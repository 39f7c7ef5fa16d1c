/*
 * Grows and frees the storage; growth copies the text to a new block, so pointers from earlier
 * reserver calls become invalid.
 */
#include <tracerec/TamponTrace.h>

#include <algorithm>

void TamponTrace::agrandir(std::size_t n) {
    // With 256 characters in a full 256, asking for 10 gives 512 and asking for 400 gives 656.
    const std::size_t capacite = std::max({m_taille + n, 2 * m_capacite, std::size_t{256}});
    std::unique_ptr<char[]> texte(new char[capacite]);
    if (m_taille > 0)
        std::memcpy(texte.get(), m_texte.get(), m_taille);
    m_texte = std::move(texte);
    m_capacite = capacite;
}

void TamponTrace::liberer() {
    m_texte.reset();
    m_taille = 0;
    m_capacite = 0;
#ifndef NDEBUG
    m_finReservee = 0;
#endif
}
