#pragma once

#include <helvo/Evenement.h>
#include <helvo/Export.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class JddObj;

// Two reads of one vehicle's fault log compared: the earlier read (the previous one) and the
// current one, both of the same layout. One row per fault present in either read, a fault being
// known as the lists by quantity know it (classic: LID and absolute number; FullCAN: fault code
// and unit code), with what each read holds of it and the class of its change.
//
// An event is "since the previous read" when its appearance or its disappearance lies above the
// previous read's total mileage; a mileage that was not captured (4294967295) never does. A fault
// is active at the end of a read when its most recent event is an appearance that has no
// disappearance.
//
// The comparison refers to the events of the two reads without owning them: the journals (or the
// event arrays) it was made from must outlive it.
class HELVO_EXPORT ComparaisonJdd {
public:
    // The classes, in the order rows are sorted; each row takes the first that applies.
    enum Classe {
        NOUVEAU = 0,        // absent from the previous read
        EFFACE = 1,         // absent from the current read (log erased, record overwritten)
        REAPPARU = 2,       // appeared since the previous read, having been inactive at its end
                            // or having disappeared since
        TOUJOURS_ACTIF = 3, // active at the end of both, no disappearance since
        RESOLU = 4,         // active at the previous end, inactive now, no appearance since
        INCHANGE = 5        // inactive at both ends, nothing since
    };
    static constexpr int kNbClasses = 6;
    // A fault that fits none of the classes above (two reads that disagree below the previous
    // mileage, mileages not captured) takes the class its two end states give: active at the end
    // of both, still active; active now only, active again; active before only, resolved;
    // neither, unchanged.

    // What one read holds of a fault.
    struct Lecture {
        unsigned int nbEvenements = 0;
        unsigned int nbApparitions = 0; // events with an appearance
        // Mileages of the first and last appearance (in the order of the log); none without an
        // appearance. A mileage not captured stays 4294967295, as the log holds it.
        std::optional<unsigned long> kmPremiereApparition;
        std::optional<unsigned long> kmDerniereApparition;
        bool actif = false;                 // at the end of the read
        const Evenement* dernier = nullptr; // the fault's most recent event; null when absent
        bool present() const { return nbEvenements > 0; }
    };

    struct Ligne {
        Classe classe = INCHANGE;
        // The first event of the fault met in the current read, else in the previous one: its
        // code fields and its label stand for the fault.
        const Evenement* evenement = nullptr;
        Lecture precedente;
        Lecture courante;
        // The events of the current read since the previous one, in the order of the log.
        std::vector<const Evenement*> depuisPrecedente;
    };

    // Compares the previous read's events with the current read's. fullCAN: the layout of both,
    // which sets the order of the rows inside a class as the list by quantity has it (classic:
    // most appearances first; FullCAN: most events first; the order of the first event met on a
    // tie, the current read's events before the previous read's).
    ComparaisonJdd(const TableauEvenements& precedent, unsigned long kmPrecedent,
                   const TableauEvenements& courant, unsigned long kmCourant, bool fullCAN);
    // The whole event lists of two loaded journals.
    ComparaisonJdd(const JddObj& precedent, const JddObj& courant, bool fullCAN);

    // Sorted by class in the order of the enumeration, then as described above.
    const std::vector<Ligne>& lignes() const { return m_lignes; }
    unsigned long kmPrecedent() const { return m_kmPrecedent; }
    unsigned long kmCourant() const { return m_kmCourant; }
    // The current read's total mileage is below the previous one's: it is not a later read of
    // the same vehicle, or the odometer was changed. The rows are made all the same.
    bool compteurRecule() const { return m_kmCourant < m_kmPrecedent; }
    // The number of rows of a class.
    std::size_t nombre(Classe classe) const;

    // The stable name of a class in the JSON and CSV outputs: "nouveau", "efface", "reapparu",
    // "toujoursActif", "resolu", "inchange".
    static const char* nomClasse(Classe classe);
    // The number of the phrase (dictionary DIAGPH) that names a class on the screens.
    static long phraseClasse(Classe classe);
    // The fault's code as the comparison shows it: classic, the LID in hexadecimal and the
    // absolute number ("2B/3"); FullCAN, the formatted fault code (the raw one when there is
    // none) and the unit code ("B1A23/52").
    static std::string codeAffiche(const Evenement& evenement, bool fullCAN);

private:
    unsigned long m_kmPrecedent;
    unsigned long m_kmCourant;
    std::vector<Ligne> m_lignes;
};
