/*
 * Turns a flat list of events into the data of a timeline. The constructor groups the events by
 * fault, converts their mileages into segments, settles the end of the axis, stretches the open
 * segments to it and sorts the faults by count. These steps depend on each other: the stacks of
 * open appearances share their indexes with the fault list until the sort, and the open segments
 * need the final end of the axis. One fault can then be moved to the top. The results keep
 * pointers to the events, which must therefore outlive them.
 */
#include "Chronogramme.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace {

// A fault as the lists by quantity know it: LID, absolute number, fault code and unit code.
struct CleDefaut {
    // Borrowed from the event list; the map that holds these keys lives no longer than the
    // constructor.
    const Evenement* e;

    bool operator==(const CleDefaut& autre) const {
        return e->numLID() == autre.e->numLID() && e->numAbsolu() == autre.e->numAbsolu() &&
               e->vueCodeDefaut() == autre.e->vueCodeDefaut() &&
               e->vueCodeUCE() == autre.e->vueCodeUCE();
    }
};

// Hashes the same four fields that equality compares, so that equal faults land in the same
// bucket. A field added to one must be added to the other.
struct HacheDefaut {
    std::size_t operator()(const CleDefaut& c) const {
        // The LID fills the upper 32 bits and the absolute number the lower ones: LID 0x21 with
        // number 5 gives 0x2100000005. The casts to 32 bits keep a negative number from spreading
        // its sign over the LID's half.
        std::size_t h =
            (static_cast<std::size_t>(static_cast<std::uint32_t>(c.e->numLID())) << 32) ^
            static_cast<std::uint32_t>(c.e->numAbsolu());
        h ^= std::hash<std::string>{}(c.e->vueCodeDefaut()) + 0x9e3779b97f4a7c15ULL + (h << 6) +
             (h >> 2);
        h ^= std::hash<std::string>{}(c.e->vueCodeUCE()) + 0x9e3779b97f4a7c15ULL + (h << 6) +
             (h >> 2);
        return h;
    }
};

// Widens the fault's mileage range. An unavailable mileage is skipped, because its value is the
// largest of 32 bits and would otherwise become the maximum and stretch the axis.
void noterKm(DefautChronogramme& d, unsigned long km) {
    if (km == Chronogramme::kKmIndisponible)
        return;
    if (!d.kmConnu) {
        d.kmConnu = true;
        d.kmPremier = d.kmDernier = km;
        return;
    }
    d.kmPremier = std::min(d.kmPremier, km);
    d.kmDernier = std::max(d.kmDernier, km);
}

bool connu(unsigned long km) {
    return km != Chronogramme::kKmIndisponible;
}

// A bar from an appearance to its disappearance; only the disappearance's tick when the mileage
// of the appearance was not captured, nothing when neither was.
void ajouterPaire(DefautChronogramme& d, unsigned long kmA, unsigned long kmZ, const Evenement* a,
                  const Evenement* z) {
    // The bounds are put in order because the drawing walks from start to end: an appearance at
    // 1200 and a disappearance at 900 give a bar from 900 to 1200. The event pointers keep their
    // roles whatever the order.
    if (connu(kmA) && connu(kmZ))
        d.segments.push_back(
            {SegmentChronogramme::FERME, std::min(kmA, kmZ), std::max(kmA, kmZ), a, z});
    else if (connu(kmZ))
        d.segments.push_back({SegmentChronogramme::DISPARITION_SEULE, kmZ, kmZ, nullptr, z});
}

} // namespace

Chronogramme::Chronogramme(const TableauEvenements& evenements, bool fullCAN, unsigned long kmTotal)
    : m_kmFin(kmTotal), m_fullCAN(fullCAN) {
    std::unordered_map<CleDefaut, std::size_t, HacheDefaut> index;
    // FullCAN: the open appearances of each fault, most recent last.
    std::vector<std::vector<const Evenement*>> ouvertes;
    for (const Evenement* e : evenements) {
        if (e == nullptr)
            continue;
        ++m_nbEvenements;
        // The candidate index is the size before the insertion, which is exactly where a new fault
        // is appended. Indexes are stored rather than pointers because the vector moves its
        // elements as it grows.
        auto [place, nouveau] = index.try_emplace(CleDefaut{e}, m_defauts.size());
        if (nouveau) {
            m_defauts.emplace_back();
            m_defauts.back().premier = e;
            // Grows in step with the fault list, so that one index serves both.
            if (fullCAN)
                ouvertes.emplace_back();
        }
        DefautChronogramme& d = m_defauts[place->second];
        ++d.evenements;
        if (fullCAN) {
            ++d.compte;
            const unsigned long km = e->kmDefaut();
            noterKm(d, km);
            std::vector<const Evenement*>& pile = ouvertes[place->second];
            if (e->typeEvenement() == Evenement::APPARITION) {
                pile.push_back(e);
            } else if (e->typeEvenement() == Evenement::DISPARITION) {
                // Appearances at 100 and 300 followed by disappearances at 350 and 400 give the
                // bars 300 to 350, then 100 to 400.
                if (!pile.empty()) {
                    const Evenement* a = pile.back();
                    pile.pop_back();
                    ajouterPaire(d, a->kmDefaut(), km, a, e);
                } else if (connu(km)) {
                    d.segments.push_back(
                        {SegmentChronogramme::DISPARITION_SEULE, km, km, nullptr, e});
                }
            }
            continue;
        }
        // A classic event carries both ends itself, so no state passes from one event to the next.
        const ValeursContexte* a = e->apparition();
        const ValeursContexte* z = e->disparition();
        // A lone disappearance is counted among the events but not in the count that sorts the
        // faults.
        if (a)
            ++d.compte;
        if (a)
            noterKm(d, a->km());
        if (z)
            noterKm(d, z->km());
        if (a && z) {
            ajouterPaire(d, a->km(), z->km(), e, e);
        } else if (a) {
            // The fault is active even when the mileage is unknown and no bar can be drawn. The
            // end of the bar is provisional, equal to its start until the axis is known.
            d.actif = true;
            if (connu(a->km()))
                d.segments.push_back({SegmentChronogramme::ACTIF, a->km(), a->km(), e, nullptr});
        } else if (z && connu(z->km())) {
            d.segments.push_back(
                {SegmentChronogramme::DISPARITION_SEULE, z->km(), z->km(), nullptr, e});
        }
    }
    if (fullCAN) {
        // Has to come before the sort, after which the indexes of the stacks no longer match those
        // of the faults.
        for (std::size_t i = 0; i < m_defauts.size(); ++i) {
            DefautChronogramme& d = m_defauts[i];
            d.actif = !ouvertes[i].empty();
            // Oldest first, as the closed bars are.
            for (const Evenement* a : ouvertes[i])
                if (connu(a->kmDefaut()))
                    d.segments.push_back(
                        {SegmentChronogramme::ACTIF, a->kmDefaut(), a->kmDefaut(), a, nullptr});
        }
    }
    // With a total of 5000 and an event at 5200, the axis ends at 5200.
    for (const DefautChronogramme& d : m_defauts)
        if (d.kmConnu)
            m_kmFin = std::max(m_kmFin, d.kmDernier);
    // Open appearances run to the end of the axis.
    for (DefautChronogramme& d : m_defauts)
        for (SegmentChronogramme& s : d.segments)
            if (s.sorte == SegmentChronogramme::ACTIF)
                s.kmFin = m_kmFin;
    std::stable_sort(m_defauts.begin(), m_defauts.end(),
                     [](const DefautChronogramme& a, const DefautChronogramme& b) {
                         return a.compte > b.compte;
                     });
}

std::size_t Chronogramme::nbActifs() const {
    return static_cast<std::size_t>(std::count_if(
        m_defauts.begin(), m_defauts.end(), [](const DefautChronogramme& d) { return d.actif; }));
}

void Chronogramme::mettreEnTete(int numLID, int numAbsolu, const std::string& codeDefaut,
                                const std::string& codeUCE) {
    // Several classic entries can share a LID and absolute number when their codes differ; the
    // first in the current order is taken.
    auto trouve =
        std::find_if(m_defauts.begin(), m_defauts.end(), [&](const DefautChronogramme& d) {
            const Evenement& e = *d.premier;
            if (m_fullCAN)
                return e.vueCodeDefaut() == codeDefaut && e.vueCodeUCE() == codeUCE;
            return e.numLID() == numLID && e.numAbsolu() == numAbsolu;
        });
    // Rotating the range up to and including the match turns A B C D into C A B D when C is found.
    if (trouve != m_defauts.end())
        std::rotate(m_defauts.begin(), trouve, trouve + 1);
}
