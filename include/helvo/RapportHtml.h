#pragma once

#include <helvo/Export.h>

#include <string>

class ComparaisonJdd;
class JddObj;

// The report page of a loaded fault log: one self-contained HTML file (inline style sheet and
// SVG, no script, nothing fetched) in the language of the dictionaries loaded, holding the
// header, the timeline of the faults over the mileage, the faults table, the changes since a
// previous read when one is given, and the events.
class HELVO_EXPORT RapportHtml {
public:
    struct Entete {
        std::string fichierJdd; // the log file as named
        std::string zones[4];   // the header zones
        std::string date;       // when the report was made, as shown
        bool fullCAN = false;   // the layout the journal read
        // The comparison with a previous read, shown grouped by class after the faults; none
        // when null. Its previous read's file, as named.
        const ComparaisonJdd* comparaison = nullptr;
        std::string fichierPrecedent;
    };

    // At most this many faults are drawn in the timeline; the others are counted in one line.
    static constexpr std::size_t kLignesMax = 40;

    static std::string ecrire(const JddObj& jdd, const Entete& entete);
};
