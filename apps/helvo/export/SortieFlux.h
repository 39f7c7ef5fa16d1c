#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Standard output for the exports, written in large blocks: a piece is written through the room
// that reserver gives, valider keeps it, and the block goes to the file descriptor once it holds
// enough. A write that fails is remembered (and nothing more is written) so that the command can
// tell it and fail. Made EnMemoire, it writes nowhere: the block grows and holds all that was
// written, until effacer.
class SortieFlux {
public:
    struct EnMemoire {};

    explicit SortieFlux(int descripteur = 1);
    explicit SortieFlux(EnMemoire);
    ~SortieFlux();
    SortieFlux(const SortieFlux&) = delete;
    SortieFlux& operator=(const SortieFlux&) = delete;

    // Room for n more bytes, valid until the next call.
    char* reserver(std::size_t n) {
        if (m_capacite - m_taille < n)
            agrandir(n);
        return m_bloc.get() + m_taille;
    }
    // The piece written in the room last reserved ends at fin.
    void valider(char* fin) { m_taille = static_cast<std::size_t>(fin - m_bloc.get()); }
    void ajouter(std::string_view texte);
    // Writes what the block holds, then the text itself, without copying it into the block (in
    // memory: adds it to the block).
    void ecrireDirect(std::string_view texte);
    // The same for n texts in their order, sent in one write as far as the system takes them.
    void ecrireDirect(const std::string_view* textes, std::size_t n);

    // In memory: what was written, and the block emptied (its room kept).
    std::string_view contenu() const { return {m_bloc.get(), m_taille}; }
    void effacer() { m_taille = 0; }

    // Writes what the block holds. False when a write has failed, now or before.
    bool vider();
    // The reason of the first failed write (strerror), empty when none failed.
    const std::string& erreur() const { return m_erreur; }

private:
    static constexpr std::size_t kTailleBloc = 1 << 20;

    // Writes the block out (in memory: keeps it), and gives it room for n more bytes.
    void agrandir(std::size_t n);
    // Writes the n texts in their order, in as few system calls as the system takes them.
    bool ecrireTout(const std::string_view* textes, std::size_t n);
    // Before a write of n bytes into a regular file: their blocks, allocated at once.
    void preallouer(std::size_t n);

    int m_descripteur;
    std::unique_ptr<char[]> m_bloc;
    std::size_t m_taille = 0;
    std::size_t m_capacite = 0;
    std::string m_erreur;
    // Whether the writes are preallocated: -1 not known yet, 0 no, 1 yes.
    int m_preallocation = -1;
};
