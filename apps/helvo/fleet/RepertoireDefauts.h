#pragma once

#include "CleDefaut.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The faults of the parent's copies of the workers' repertoires, each kept once: the workers
// meet the same faults, and copying every fault's texts for each worker kept the parent busy
// with the workers' first results longer than the workers took to load their next logs.
class FichesPartagees {
public:
    // The fault of that identity and those labels, kept from now on; its address stays.
    const FicheDefaut& garder(int numLID, int numAbsolu, std::string_view codeDefaut,
                              std::string_view codeUCE, std::string_view libelleDefaut,
                              std::string_view libelleUCE);

private:
    using Vue = std::tuple<int, int, std::string_view, std::string_view, std::string_view,
                           std::string_view>;
    static Vue vue(const FicheDefaut& f) {
        return {f.numLID, f.numAbsolu, f.codeDefaut, f.codeUCE, f.libelleDefaut, f.libelleUCE};
    }
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(const Vue& v) const;
        std::size_t operator()(const FicheDefaut& f) const { return (*this)(vue(f)); }
    };
    struct Egal {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return en(a) == en(b);
        }
        static Vue en(const Vue& v) { return v; }
        static Vue en(const FicheDefaut& f) { return vue(f); }
    };
    std::unordered_set<FicheDefaut, Hachage, Egal> m_fiches;
};

// The faults one worker process has met, numbered in the order it met them, each with its
// identity and labels. The worker sends a fault's identity and labels once, with the first log
// that holds it, and then only its number; the parent keeps a copy of each worker's repertoire,
// filled from the results as they arrive, to read the numbers back. A fault keeps its address
// for the life of the repertoire.
class RepertoireDefauts {
public:
    // A worker's own repertoire, which it searches by identity.
    RepertoireDefauts() = default;
    // The parent's copy of a worker's repertoire, read by number only: its faults are kept in
    // fiches, once for all the copies.
    explicit RepertoireDefauts(FichesPartagees& fiches) : m_partagees(&fiches) {}

    std::size_t taille() const { return m_parNumero.size(); }
    const FicheDefaut& fiche(std::uint32_t numero) const { return *m_parNumero[numero]; }

    // The number of the fault of that identity, or -1 when it was never met (a worker's own
    // repertoire; a copy gives -1).
    std::int64_t chercher(const VueCleDefaut& cle) const;
    // Adds a fault never met and returns its number.
    std::uint32_t ajouter(FicheDefaut fiche);
    std::uint32_t ajouter(int numLID, int numAbsolu, std::string_view codeDefaut,
                          std::string_view codeUCE, std::string_view libelleDefaut,
                          std::string_view libelleUCE);

private:
    FichesPartagees* m_partagees = nullptr;
    std::vector<const FicheDefaut*> m_parNumero;
    // A worker's own: its faults and their numbers by identity.
    std::deque<FicheDefaut> m_fiches;
    std::unordered_map<CleDefaut, std::uint32_t, HachageCleDefaut, std::equal_to<>> m_numeros;
};
