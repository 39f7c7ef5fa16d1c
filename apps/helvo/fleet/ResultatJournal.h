#pragma once

#include "CleDefaut.h"
#include "RepertoireDefauts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the fleet view keeps of one log once it is loaded: its header, one line per fault and,
// when asked, its events as NDJSON lines. A worker process makes it and sends it to the parent
// as bytes (ecrire, lire); the log itself is released as soon as this is made.
//
// A fault's identity and labels are those of the repertoire of the worker that loaded the log:
// the bytes of a result carry only the faults that worker had not sent before, and numbers.
struct ResultatJournal {
    // One fault of the log, identified as the lists by quantity identify it: LID and absolute
    // number (classic), fault code and unit code (FullCAN).
    struct Defaut {
        // Its number in the repertoire of the worker, which outlives the result.
        std::uint32_t numero = 0;
        std::uint32_t nbEvenements = 0;
        // Its last event in file order is an appearance with no disappearance.
        bool actif = false;
        // The mileage of its first appearance in file order; none when it has no appearance
        // or when that appearance's mileage was not captured.
        std::optional<std::uint32_t> kmPremiereApparition;
    };

    bool charge = false;
    // Why the log could not be loaded; empty when it was.
    std::string erreur;
    bool fullCAN = false;
    std::uint32_t kmTotal = 0;
    std::uint32_t nbEvenements = 0;
    // In the order of their first event in the log.
    std::vector<Defaut> defauts;
    // The faults this log added to the worker's repertoire: numbers debutNouveaux and on, up to
    // finNouveaux excluded.
    std::uint32_t debutNouveaux = 0;
    std::uint32_t finNouveaux = 0;
    // That repertoire.
    const RepertoireDefauts* repertoire = nullptr;
    // Every event as one NDJSON line with the file name (--events), each ending with a line
    // break.
    std::string evenements;

    std::size_t nbActifs() const;

    // Appends the result as bytes, with the faults it added to the repertoire of its worker.
    void ecrire(std::string& sortie) const;
    // Reads a result back from its bytes, adding the faults it brings to the copy of its
    // worker's repertoire (false when the bytes do not hold one result exactly, or do not follow
    // on from that copy).
    static bool lire(std::string_view octets, ResultatJournal& resultat,
                     RepertoireDefauts& repertoire);
};
