#pragma once

#include <string>

// Standard output for the exports, written in large blocks: a piece is appended to texte(), and
// the block goes to the file descriptor once it holds enough. A write that fails is remembered
// (and nothing more is written) so that the command can tell it and fail.
class SortieFlux {
public:
    explicit SortieFlux(int descripteur = 1);
    ~SortieFlux();
    SortieFlux(const SortieFlux&) = delete;
    SortieFlux& operator=(const SortieFlux&) = delete;

    // The block being filled: append to it, then call apres() once the piece is complete.
    std::string& texte() { return m_bloc; }
    void apres() {
        if (m_bloc.size() >= kTailleBloc)
            vider();
    }
    // Writes what the block holds. False when a write has failed, now or before.
    bool vider();
    // The reason of the first failed write (strerror), empty when none failed.
    const std::string& erreur() const { return m_erreur; }

private:
    static constexpr std::size_t kTailleBloc = 256 * 1024;

    int m_descripteur;
    std::string m_bloc;
    std::string m_erreur;
};
