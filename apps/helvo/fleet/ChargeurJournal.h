#pragma once

#include "RepertoireDefauts.h"
#include "ResultatJournal.h"

#include <string>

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
    bool m_evenements;
    RepertoireDefauts m_repertoire;
};
