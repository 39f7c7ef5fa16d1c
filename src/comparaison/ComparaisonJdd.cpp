// The comparison of two reads of one vehicle's fault log.
#include <helvo/ComparaisonJdd.h>
#include <phrasebook/Phrases.h>

#include "IdentiteDefaut.h"
#include "LectureAnticipee.h"
#include "TableModeles.h"

#include <helvo/JddObj.h>

#include <algorithm>
#include <cstdio>

namespace {

// The mileage of a context that was not captured.
constexpr unsigned long kKmIndisponible = 0xFFFFFFFFUL;

bool auDela(const ValeursContexte* contexte, unsigned long km) {
    return contexte && contexte->km() != kKmIndisponible && contexte->km() > km;
}

// A fault met in either read. Its row is made with it: the entry i is the row i's.
struct Entree {
    std::size_t hachage;
    IdentiteDefaut identite;
};

// What the classes need beyond the row: the changes of the current read since the previous one.
struct Depuis {
    unsigned int apparitions = 0;
    unsigned int disparitions = 0;
};

void noter(ComparaisonJdd::Lecture& lecture, const Evenement& e) {
    ++lecture.nbEvenements;
    if (const ValeursContexte* apparition = e.apparition()) {
        ++lecture.nbApparitions;
        if (!lecture.kmPremiereApparition)
            lecture.kmPremiereApparition = apparition->km();
        lecture.kmDerniereApparition = apparition->km();
    }
    lecture.dernier = &e;
    lecture.actif = e.apparition() != nullptr && e.disparition() == nullptr;
}

ComparaisonJdd::Classe classer(const ComparaisonJdd::Ligne& l, const Depuis& d) {
    const bool avant = l.precedente.actif;
    const bool maintenant = l.courante.actif;
    if (!l.precedente.present())
        return ComparaisonJdd::NOUVEAU;
    if (!l.courante.present())
        return ComparaisonJdd::EFFACE;
    if (d.apparitions > 0 && (!avant || d.disparitions > 0))
        return ComparaisonJdd::REAPPARU;
    if (avant && maintenant && d.disparitions == 0)
        return ComparaisonJdd::TOUJOURS_ACTIF;
    if (avant && !maintenant && d.apparitions == 0)
        return ComparaisonJdd::RESOLU;
    if (!avant && !maintenant && d.apparitions == 0 && d.disparitions == 0)
        return ComparaisonJdd::INCHANGE;
    // Reads that disagree below the previous mileage: the two end states decide.
    if (maintenant)
        return avant ? ComparaisonJdd::TOUJOURS_ACTIF : ComparaisonJdd::REAPPARU;
    return avant ? ComparaisonJdd::RESOLU : ComparaisonJdd::INCHANGE;
}

// In a classic read the LID and absolute number nearly always tell a fault: its codes, which
// the lookup still compares, are left out of the hash.
std::size_t hachageClassique(const Evenement& e) {
    return hacher(IdentiteDefaut::cleLidAbsolu(e));
}

// The events of a long log lie scattered on the heap and each is read once: the event a few
// places ahead is asked for during the walk, and what it holds apart (its contexts) half as far
// ahead, which hides most of the wait for memory. (A FullCAN event is one record, made in the
// order of the log with its context beside it: fetching ahead only slows it down.) Always
// inlined: a call that only hints could be dropped as doing nothing.
[[gnu::always_inline]] inline void lireBientot(const TableauEvenements& evenements, std::size_t i) {
    LectureAnticipee::evenement(evenements, i + LectureAnticipee::AVANCE);
    LectureAnticipee::contextes(evenements, i + LectureAnticipee::AVANCE / 2);
}

} // namespace

ComparaisonJdd::ComparaisonJdd(const TableauEvenements& precedent, unsigned long kmPrecedent,
                               const TableauEvenements& courant, unsigned long kmCourant,
                               bool fullCAN)
    : m_kmPrecedent(kmPrecedent), m_kmCourant(kmCourant) {
    TableModeles<Entree> entrees;
    std::vector<Depuis> depuis;
    auto ligneDe = [&](const Evenement& e, std::size_t hachage) -> std::size_t {
        std::size_t i =
            entrees.trouver(hachage, [&e](const Entree& en) { return en.identite.convient(e); });
        if (i != TableModeles<Entree>::AUCUN)
            return i;
        entrees.ajouter({hachage, IdentiteDefaut::de(e)});
        m_lignes.emplace_back();
        m_lignes.back().evenement = &e;
        depuis.emplace_back();
        return m_lignes.size() - 1;
    };
    // Walks a read and gives each event with its row to traiter. In a classic read the walk
    // also asks for what the event kAvanceLigne places on will touch: its hash is computed then
    // and kept for when the walk reaches it, the case of the table it leads to is asked for,
    // and half as far on the entry and the row found in that case.
    constexpr std::size_t kAvanceLigne = 4;
    std::size_t hachages[2 * kAvanceLigne]; // of the events n to n + kAvanceLigne, at n modulo 8
    auto parcourir = [&](const TableauEvenements& evenements, Lecture Ligne::*lecture,
                         auto&& traiter) {
        auto hacher = [&](std::size_t j) {
            const bool present = j < evenements.size() && evenements[j];
            if (present)
                hachages[j % std::size(hachages)] = hachageClassique(*evenements[j]);
            return present;
        };
        if (!fullCAN)
            for (std::size_t j = 0; j < kAvanceLigne; ++j)
                hacher(j);
        for (std::size_t n = 0; n < evenements.size(); ++n) {
            const Evenement* e = evenements[n];
            if (fullCAN) {
                if (e)
                    traiter(*e, ligneDe(*e, IdentiteDefaut::hachage(*e)));
                continue;
            }
            lireBientot(evenements, n);
            if (hacher(n + kAvanceLigne))
                entrees.anticiperCase(hachages[(n + kAvanceLigne) % std::size(hachages)]);
            const std::size_t k = n + kAvanceLigne / 2;
            if (k < evenements.size() && evenements[k]) {
                const std::size_t i = entrees.anticiperModele(hachages[k % std::size(hachages)]);
                if (i != TableModeles<Entree>::AUCUN) {
                    __builtin_prefetch(&(m_lignes[i].*lecture));
                    __builtin_prefetch(&depuis[i]);
                }
            }
            if (e)
                traiter(*e, ligneDe(*e, hachages[n % std::size(hachages)]));
        }
    };

    parcourir(courant, &Ligne::courante, [&](const Evenement& e, std::size_t i) {
        Ligne& ligne = m_lignes[i];
        noter(ligne.courante, e);
        const bool apparu = auDela(e.apparition(), kmPrecedent);
        const bool disparu = auDela(e.disparition(), kmPrecedent);
        if (apparu || disparu)
            ligne.depuisPrecedente.push_back(&e);
        depuis[i].apparitions += apparu ? 1 : 0;
        depuis[i].disparitions += disparu ? 1 : 0;
    });
    parcourir(precedent, &Ligne::precedente,
              [&](const Evenement& e, std::size_t i) { noter(m_lignes[i].precedente, e); });

    for (std::size_t i = 0; i < m_lignes.size(); ++i)
        m_lignes[i].classe = classer(m_lignes[i], depuis[i]);

    // Inside a class, as the list by quantity counts, in the read that holds the fault; on a
    // tie, in the order the rows were made. The keys are sorted, and each row moved once.
    struct Rang {
        Classe classe;
        unsigned int compte;
        std::size_t ligne;
    };
    std::vector<Rang> rangs;
    rangs.reserve(m_lignes.size());
    for (std::size_t i = 0; i < m_lignes.size(); ++i) {
        const Ligne& l = m_lignes[i];
        const Lecture& lecture = l.courante.present() ? l.courante : l.precedente;
        rangs.push_back({l.classe, fullCAN ? lecture.nbEvenements : lecture.nbApparitions, i});
    }
    std::sort(rangs.begin(), rangs.end(), [](const Rang& a, const Rang& b) {
        if (a.classe != b.classe)
            return a.classe < b.classe;
        if (a.compte != b.compte)
            return a.compte > b.compte;
        return a.ligne < b.ligne;
    });
    std::vector<Ligne> triees;
    triees.reserve(m_lignes.size());
    for (const Rang& r : rangs)
        triees.push_back(std::move(m_lignes[r.ligne]));
    m_lignes.swap(triees);
}

ComparaisonJdd::ComparaisonJdd(const JddObj& precedent, const JddObj& courant, bool fullCAN)
    : ComparaisonJdd(precedent.listeEvenement(), precedent.kmTotal(), courant.listeEvenement(),
                     courant.kmTotal(), fullCAN) {}

std::size_t ComparaisonJdd::nombre(Classe classe) const {
    return static_cast<std::size_t>(std::count_if(
        m_lignes.begin(), m_lignes.end(), [classe](const Ligne& l) { return l.classe == classe; }));
}

const char* ComparaisonJdd::nomClasse(Classe classe) {
    switch (classe) {
    case NOUVEAU:
        return "nouveau";
    case EFFACE:
        return "efface";
    case REAPPARU:
        return "reapparu";
    case TOUJOURS_ACTIF:
        return "toujoursActif";
    case RESOLU:
        return "resolu";
    case INCHANGE:
        return "inchange";
    }
    return "";
}

long ComparaisonJdd::phraseClasse(Classe classe) {
    return phrases::CLASSE_NOUVEAU + static_cast<long>(classe);
}

std::string ComparaisonJdd::codeAffiche(const Evenement& e, bool fullCAN) {
    if (fullCAN)
        return (e.vueCodeDefautFormate().empty() ? e.vueCodeDefaut() : e.vueCodeDefautFormate()) +
               "/" + e.vueCodeUCE();
    char code[32];
    std::snprintf(code, sizeof code, "%02X/%d", static_cast<unsigned>(e.numLID()) & 0xFFFFu,
                  e.numAbsolu());
    return code;
}
