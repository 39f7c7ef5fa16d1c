/*
 * Turns the result of one log into bytes and back. The bytes are 32-bit numbers and texts preceded
 * by their length, with nothing to name the fields, so ecrire and lire must keep exactly the same
 * order. New faults come in full before the lines of the log, which give only numbers, so that
 * lire can check those numbers against the repertoire. The results of one worker must be read in
 * the order they were written, as each continues the numbering of the last.
 */
#include "ResultatJournal.h"

#include <algorithm>
#include <cstring>

namespace {

// Uses the machine's own byte order, which Lecteur::nombre expects too.
void ajouter32(std::string& s, std::uint32_t v) {
    char o[4];
    std::memcpy(o, &v, sizeof o);
    s.append(o, sizeof o);
}

// A text of 3 bytes takes 7, four for its length and then its own; an empty one takes 4.
void ajouterTexte(std::string& s, std::string_view t) {
    ajouter32(s, static_cast<std::uint32_t>(t.size()));
    s.append(t);
}

// Reads the fields in the order they were written; once a read fails every later one fails.
class Lecteur {
public:
    explicit Lecteur(std::string_view octets) : m_reste(octets) {}

    bool ok() const { return m_ok; }
    bool fini() const { return m_ok && m_reste.empty(); }

    // Gives 0 on failure, which looks like a real value: ok() has to be asked before a number is
    // relied on.
    std::uint32_t nombre() {
        std::uint32_t v = 0;
        if (!m_ok || m_reste.size() < sizeof v) {
            m_ok = false;
            return 0;
        }
        std::memcpy(&v, m_reste.data(), sizeof v);
        m_reste.remove_prefix(sizeof v);
        return v;
    }
    // A text of the bytes, valid as long as they are.
    std::string_view vue() {
        const std::uint32_t n = nombre();
        // substr alone would quietly return a shorter text when fewer than n bytes are left.
        if (!m_ok || m_reste.size() < n) {
            m_ok = false;
            return {};
        }
        const std::string_view t = m_reste.substr(0, n);
        m_reste.remove_prefix(n);
        return t;
    }
    std::string texte() { return std::string(vue()); }

private:
    std::string_view m_reste;
    bool m_ok = true;
};

constexpr std::uint32_t kCharge = 1;
constexpr std::uint32_t kFullCan = 2;
// Bits of each fault's state word, apart from the two above, which belong to the first word of the
// result.
constexpr std::uint32_t kActif = 1;
constexpr std::uint32_t kKmConnu = 2;

} // namespace

std::size_t ResultatJournal::nbActifs() const {
    return static_cast<std::size_t>(
        std::count_if(defauts.begin(), defauts.end(), [](const Defaut& d) { return d.actif; }));
}

void ResultatJournal::ecrire(std::string& s) const {
    ajouter32(s, (charge ? kCharge : 0) | (fullCAN ? kFullCan : 0));
    ajouterTexte(s, erreur);
    ajouter32(s, kmTotal);
    ajouter32(s, nbEvenements);
    ajouter32(s, debutNouveaux);
    // Sends a count, not the end: with debutNouveaux 5 and finNouveaux 8 it writes 3, then faults
    // 5, 6 and 7.
    ajouter32(s, finNouveaux - debutNouveaux);
    for (std::uint32_t n = debutNouveaux; n < finNouveaux; ++n) {
        const FicheDefaut& f = repertoire->fiche(n);
        ajouter32(s, static_cast<std::uint32_t>(f.numLID));
        ajouter32(s, static_cast<std::uint32_t>(f.numAbsolu));
        ajouterTexte(s, f.codeDefaut);
        ajouterTexte(s, f.codeUCE);
        ajouterTexte(s, f.libelleDefaut);
        ajouterTexte(s, f.libelleUCE);
    }
    ajouter32(s, static_cast<std::uint32_t>(defauts.size()));
    for (const Defaut& d : defauts) {
        ajouter32(s, d.numero);
        ajouter32(s, d.nbEvenements);
        // The bit tells a mileage of 0 from none: an active fault first seen at 0 gives state 3,
        // one without mileage gives state 1, and both are followed by 0.
        ajouter32(s, (d.actif ? kActif : 0) | (d.kmPremiereApparition ? kKmConnu : 0));
        ajouter32(s, d.kmPremiereApparition.value_or(0));
    }
    ajouterTexte(s, evenements);
}

// After false, r is only partly filled and repertoire may already have gained some of the faults.
bool ResultatJournal::lire(std::string_view octets, ResultatJournal& r,
                           RepertoireDefauts& repertoire) {
    Lecteur l(octets);
    r = ResultatJournal();
    const std::uint32_t drapeaux = l.nombre();
    r.charge = drapeaux & kCharge;
    r.fullCAN = drapeaux & kFullCan;
    r.erreur = l.texte();
    r.kmTotal = l.nombre();
    r.nbEvenements = l.nombre();
    r.debutNouveaux = l.nombre();
    const std::uint32_t nbNouveaux = l.nombre();
    // Every new fault takes at least 24 bytes, every fault of the log 16: a count beyond what
    // is left is damage, not a size to reserve.
    if (!l.ok() || r.debutNouveaux != repertoire.taille() || nbNouveaux > octets.size() / 24)
        return false;
    for (std::uint32_t i = 0; i < nbNouveaux && l.ok(); ++i) {
        const auto numLID = static_cast<int>(l.nombre());
        const auto numAbsolu = static_cast<int>(l.nombre());
        const std::string_view codeDefaut = l.vue();
        const std::string_view codeUCE = l.vue();
        const std::string_view libelleDefaut = l.vue();
        const std::string_view libelleUCE = l.vue();
        // A fault cut short is not added, as its missing fields would read as 0 or empty.
        if (l.ok())
            repertoire.ajouter(numLID, numAbsolu, codeDefaut, codeUCE, libelleDefaut, libelleUCE);
    }
    r.finNouveaux = static_cast<std::uint32_t>(repertoire.taille());
    r.repertoire = &repertoire;
    const std::uint32_t nbDefauts = l.nombre();
    if (!l.ok() || nbDefauts > octets.size() / 16)
        return false;
    r.defauts.resize(nbDefauts);
    for (Defaut& d : r.defauts) {
        d.numero = l.nombre();
        d.nbEvenements = l.nombre();
        const std::uint32_t etat = l.nombre();
        const std::uint32_t km = l.nombre();
        // RepertoireDefauts::fiche indexes without a check, so a number out of range must be
        // stopped here.
        if (!l.ok() || d.numero >= repertoire.taille())
            return false;
        d.actif = etat & kActif;
        if (etat & kKmConnu)
            d.kmPremiereApparition = km;
    }
    r.evenements = l.texte();
    // Bytes left over make the result false too.
    return l.fini();
}
