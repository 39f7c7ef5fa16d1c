#pragma once

#include "RepertoireDefauts.h"
#include "ResultatJournal.h"

#include <cstdint>
#include <string>
#include <vector>

class EcrivainEvenements;
class Evenement;

// Loads logs one after the other with the settings in force (table, layout, vehicle,
// association text, databases), as the loading state does, and keeps of each what the fleet
// view needs. Runs in a worker process: the library's globals are its own. The faults met are
// kept in its repertoire, which the results refer to.
class ChargeurJournal {
public:
    // evenements: also write every event as an NDJSON line with the file name.
    explicit ChargeurJournal(bool evenements) : m_evenements(evenements) {}

    ResultatJournal charger(const std::string& chemin);

private:
    // A classic key (LID and absolute number of one byte each) and the short codes of the fault
    // first met under it: the fault's number in the repertoire and its place in the rows of the
    // log being read. A log's events are found there by key, without hashing their texts; a
    // fault of other codes under a key met before, or of longer codes, is found by its texts.
    struct ParCle {
        static constexpr std::size_t kCodeDefaut = 12;
        static constexpr std::size_t kCodeUCE = 6;
        std::uint32_t journal = 0; // the log (counted from 1) that place is for; 0: none yet
        std::uint32_t place = 0;
        std::uint32_t numero = 0;
        bool connue = false; // numero and the codes are set
        std::uint8_t longueurDefaut = 0;
        std::uint8_t longueurUCE = 0;
        char codeDefaut[kCodeDefaut];
        char codeUCE[kCodeUCE];
    };
    // The entry of e's key when it holds e's fault (it is set for the first fault met under the
    // key); null when e's fault is to be found by its texts.
    ParCle* parCle(const Evenement& e, EcrivainEvenements& ecrivain);
    // The number of e's fault in the repertoire, added to it when never met.
    std::uint32_t numero(const Evenement& e, EcrivainEvenements& ecrivain);

    bool m_evenements;
    RepertoireDefauts m_repertoire;
    std::vector<ParCle> m_parCle; // by LID << 8 | absolute number, made at the first classic log
    std::uint32_t m_journal = 0;
};
