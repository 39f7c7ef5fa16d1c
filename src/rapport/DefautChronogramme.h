#pragma once

#include "SegmentChronogramme.h"

#include <vector>

class Evenement;

// One fault of the timeline: the first of its events (its identity and labels), the count the
// list by quantity shows, and its marks in the order of the events.
struct DefautChronogramme {
    const Evenement* premier = nullptr;
    unsigned int compte = 0;     // appearances (classic) or events (FullCAN)
    unsigned int evenements = 0; // every event of the fault
    bool kmConnu = false;        // some event of the fault has a mileage
    unsigned long kmPremier = 0;
    unsigned long kmDernier = 0;
    bool actif = false; // an appearance was still open at the read
    std::vector<SegmentChronogramme> segments;
};
