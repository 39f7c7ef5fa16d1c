#pragma once

#include "DefautChronogramme.h"

#include <helvo/Evenement.h>

#include <cstddef>
#include <string>
#include <vector>

// The faults of a list of events over the mileage: one line per fault in the order of the list
// by quantity (the largest count first, equal counts in the order of the fault's first event),
// each with its bars. A classic event is one bar (appearance to disappearance, or to the end
// of the axis when it never disappeared) or one tick (a lone disappearance); FullCAN events are
// paired in list order, each disappearance closing the most recent open appearance of its
// fault. The events are not owned. Building costs one pass over the events.
class Chronogramme {
public:
    static constexpr unsigned long kKmIndisponible = 0xFFFFFFFFUL;

    Chronogramme(const TableauEvenements& evenements, bool fullCAN, unsigned long kmTotal);

    const std::vector<DefautChronogramme>& defauts() const { return m_defauts; }
    // The end of the axis: the total mileage, or the largest mileage met when it is above.
    unsigned long kmFin() const { return m_kmFin; }
    std::size_t nbEvenements() const { return m_nbEvenements; }
    std::size_t nbActifs() const;
    bool fullCAN() const { return m_fullCAN; }

    // Moves the fault of a list's selected row to the top, the others keeping their order: a
    // classic fault known by its LID and absolute number, a FullCAN one by its code and unit.
    // Nothing moves when no fault matches.
    void mettreEnTete(int numLID, int numAbsolu, const std::string& codeDefaut,
                      const std::string& codeUCE);

private:
    std::vector<DefautChronogramme> m_defauts;
    unsigned long m_kmFin = 0;
    std::size_t m_nbEvenements = 0;
    bool m_fullCAN = false;
};
