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

// A fault met in either read, and its row.
struct Entree {
    std::size_t hachage;
    IdentiteDefaut identite;
    std::size_t ligne;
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
    auto ligneDe = [&](const Evenement& e) -> std::size_t {
        const std::size_t hachage = IdentiteDefaut::hachage(e);
        std::size_t i =
            entrees.trouver(hachage, [&e](const Entree& en) { return en.identite.convient(e); });
        if (i != TableModeles<Entree>::AUCUN)
            return entrees[i].ligne;
        entrees.ajouter({hachage, IdentiteDefaut::de(e), m_lignes.size()});
        m_lignes.emplace_back();
        m_lignes.back().evenement = &e;
        depuis.emplace_back();
        return m_lignes.size() - 1;
    };

    for (std::size_t n = 0; n < courant.size(); ++n) {
        if (!fullCAN)
            lireBientot(courant, n);
        const Evenement* e = courant[n];
        if (!e)
            continue;
        const std::size_t i = ligneDe(*e);
        Ligne& ligne = m_lignes[i];
        noter(ligne.courante, *e);
        const bool apparu = auDela(e->apparition(), kmPrecedent);
        const bool disparu = auDela(e->disparition(), kmPrecedent);
        if (apparu || disparu)
            ligne.depuisPrecedente.push_back(e);
        depuis[i].apparitions += apparu ? 1 : 0;
        depuis[i].disparitions += disparu ? 1 : 0;
    }
    for (std::size_t n = 0; n < precedent.size(); ++n) {
        if (!fullCAN)
            lireBientot(precedent, n);
        if (const Evenement* e = precedent[n])
            noter(m_lignes[ligneDe(*e)].precedente, *e);
    }

    for (std::size_t i = 0; i < m_lignes.size(); ++i)
        m_lignes[i].classe = classer(m_lignes[i], depuis[i]);

    // Inside a class, as the list by quantity counts, in the read that holds the fault.
    auto compte = [fullCAN](const Ligne& l) {
        const Lecture& lecture = l.courante.present() ? l.courante : l.precedente;
        return fullCAN ? lecture.nbEvenements : lecture.nbApparitions;
    };
    std::stable_sort(m_lignes.begin(), m_lignes.end(), [&compte](const Ligne& a, const Ligne& b) {
        if (a.classe != b.classe)
            return a.classe < b.classe;
        return compte(a) > compte(b);
    });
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
