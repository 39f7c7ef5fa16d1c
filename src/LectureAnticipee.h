#pragma once

#include <helvo/Evenement.h>
#include <helvo/ValeursContexte.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

// Read-ahead over an array of events: asks the processor for what an event holds before a walk
// reaches it. Each call only hints; an index past the end or an empty place asks for nothing.
// Every one is always inlined: the compiler takes a function that only reads and hints for one
// without effect, and drops a call to it that it did not inline.
struct LectureAnticipee {
    // The events of a long log lie scattered on the heap, and a list reads each of them once:
    // asking for the event a few places ahead in the walk hides most of the wait for memory.
    // Half as far ahead the event is there, and what it holds apart (its label, its contexts) is
    // asked for in turn.
    static constexpr std::size_t AVANCE = 8;

    // The event at i, the whole object.
    [[gnu::always_inline]] static void evenement(const TableauEvenements& p_evenements,
                                                 std::size_t i) {
        const Evenement* e = i < p_evenements.size() ? p_evenements[i] : nullptr;
        if (!e)
            return;
        // Lines of 64 bytes; the object need not start one.
        const char* octets = reinterpret_cast<const char*>(e);
        for (std::size_t o = 0; o < sizeof(Evenement); o += 64)
            __builtin_prefetch(octets + o);
        __builtin_prefetch(octets + sizeof(Evenement) - 1);
    }

    // The label of the event at i, which must be there already.
    [[gnu::always_inline]] static void libelle(const TableauEvenements& p_evenements,
                                               std::size_t i) {
        if (const Evenement* e = i < p_evenements.size() ? p_evenements[i] : nullptr)
            __builtin_prefetch(e->vueLibelleDefaut().data());
    }

    // The contexts of appearance and disappearance of the event at i, which must be there.
    [[gnu::always_inline]] static void contextes(const TableauEvenements& p_evenements,
                                                 std::size_t i) {
        const Evenement* e = i < p_evenements.size() ? p_evenements[i] : nullptr;
        if (!e)
            return;
        if (const ValeursContexte* c = e->apparition())
            __builtin_prefetch(c);
        if (const ValeursContexte* c = e->disparition())
            __builtin_prefetch(c);
    }

    // For the load of a classic log: the open appearance that a disappearance read a few records
    // on will close, the head of its key's chain in tetes (at cle), that one's places in
    // evenements and precedentes, then the event. One step per call (etape 0, 1, 2), each a few
    // records after the one before, so that what a step reads has come.
    [[gnu::always_inline]] static void fermeture(const std::vector<int>& tetes, std::size_t cle,
                                                 const std::vector<int>& precedentes,
                                                 const TableauEvenements& evenements,
                                                 unsigned int etape) {
        if (cle >= tetes.size())
            return;
        if (etape == 0) {
            __builtin_prefetch(&tetes[cle]);
            return;
        }
        if (tetes[cle] < 0)
            return;
        const auto tete = static_cast<std::size_t>(tetes[cle]);
        if (etape == 1) {
            if (tete < evenements.size())
                __builtin_prefetch(&evenements[tete]);
            if (tete < precedentes.size())
                __builtin_prefetch(&precedentes[tete]);
        } else {
            evenement(evenements, tete);
        }
    }

    // For the trace of a classic log, walked from i: a classic event pairs an appearance with the
    // disappearance read long after it, so the event, its label and its two contexts lie apart
    // in memory, and the trace reads each once. What the next events need is fetched while one
    // event is traced: the event two steps ahead, its label and contexts one step ahead. (A
    // FullCAN event is one record and keeps its context beside it; fetching ahead only slows it
    // down.)
    [[gnu::always_inline]] static void pourTrace(const TableauEvenements& liste, std::size_t i) {
        if (i + 2 < liste.size())
            __builtin_prefetch(liste[i + 2]);
        if (i + 1 < liste.size() && liste[i + 1]) {
            const Evenement& e = *liste[i + 1];
            __builtin_prefetch(e.vueLibelleDefaut().data());
            for (const ValeursContexte* c : {e.apparition(), e.disparition()})
                if (c)
                    __builtin_prefetch(c);
        }
    }
};
