#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

// A text buffer of the trace, written by pieces. reserver gives room for a piece whose greatest
// size is known; the piece is written through the pointer without a check for each character,
// and valider keeps the text up to where the piece ends. A long log is written item after item
// through a few of these, which keep their room: a piece costs a few stores, not a call per
// character or per string.
class TamponTrace {
public:
    TamponTrace() = default;
    // A buffer moved from is left empty, without room.
    TamponTrace(TamponTrace&& autre) noexcept { *this = std::move(autre); }
    TamponTrace& operator=(TamponTrace&& autre) noexcept {
        if (this != &autre) {
            m_texte = std::move(autre.m_texte);
            m_taille = std::exchange(autre.m_taille, 0);
            m_capacite = std::exchange(autre.m_capacite, 0);
#ifndef NDEBUG
            m_finReservee = std::exchange(autre.m_finReservee, 0);
#endif
        }
        return *this;
    }
    TamponTrace(const TamponTrace&) = delete;
    TamponTrace& operator=(const TamponTrace&) = delete;

    // Room for n more characters after the text, valid until the next reserver or ajouter.
    char* reserver(std::size_t n) {
        if (m_capacite - m_taille < n)
            agrandir(n);
#ifndef NDEBUG
        m_finReservee = m_taille + n;
#endif
        return m_texte.get() + m_taille;
    }
    // The text now ends at fin, within the room last reserved.
    void valider(char* fin) {
        const auto taille = static_cast<std::size_t>(fin - m_texte.get());
        assert(taille >= m_taille && taille <= m_finReservee);
        m_taille = taille;
    }
    void ajouter(std::string_view texte) {
        valider(copier(reserver(texte.size()), texte));
    }
    void ajouter(char c) {
        char* p = reserver(1);
        *p++ = c;
        valider(p);
    }

    std::string_view texte() const {
        return {m_texte.get(), m_taille};
    }
    std::size_t taille() const {
        return m_taille;
    }
    bool vide() const {
        return m_taille == 0;
    }
    std::size_t capacite() const {
        return m_capacite;
    }
    void vider() {
        m_taille = 0;
    }
    // Empties the buffer and gives its room back.
    void liberer();

    // Writes at p and returns the end of what was written.
    static char* copier(char* p, std::string_view texte) {
        if (!texte.empty())
            std::memcpy(p, texte.data(), texte.size());
        return p + texte.size();
    }
    template <std::size_t N> static char* litteral(char* p, const char (&texte)[N]) {
        std::memcpy(p, texte, N - 1);
        return p + N - 1;
    }

private:
    void agrandir(std::size_t n);

    std::unique_ptr<char[]> m_texte;
    std::size_t m_taille = 0;
    std::size_t m_capacite = 0;
#ifndef NDEBUG
    std::size_t m_finReservee = 0;
#endif
};
