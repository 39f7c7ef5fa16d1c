// Sub-context definitions of the context kinds, and the context filter's stepping and labelling
// of its criteria.
#include "DefinitionContexte.h"

#include "FiltreContexte.h"

#include <debugout/DebugStream.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>

#include <ostream>

namespace {

// Plays two parts: an open end in a range, and a value that was not captured. It is matched with
// ==, so it must be passed on unchanged.
constexpr float kAbsente = PlageContexte::kBorneAbsente;

// One row of the tables below: the lower bound belongs to the range, the upper one does not.
struct LignePlage {
    float borneInf;
    float borneSup;
    long phrase;
};

// One PlageContexte serves for all the rows, because affecter sets its three fields each time and
// push_back stores a copy.
void remplir(std::vector<PlageContexte>& plages, std::initializer_list<LignePlage> lignes) {
    plages.clear();
    PlageContexte plage;
    for (const LignePlage& ligne : lignes) {
        plage.affecter(ligne.borneInf, ligne.borneSup, ligne.phrase);
        plages.push_back(plage);
    }
}

// Guards the indexing of m_plages, which has no ranges for DONNEES_SEV. It relies on the measured
// kinds being contiguous in the enum.
bool estGrandeurMesuree(ContexteEnum p_contexte) {
    return p_contexte >= TENSION_BATTERIE && p_contexte <= REGIME;
}

bool estConnu(ContexteEnum p_contexte) {
    return p_contexte >= TENSION_BATTERIE && p_contexte <= DONNEES_SEV;
}

} // namespace

// --- PlageContexte ---------------------------------------------------------------------------

PlageContexte::PlageContexte() : m_borneInf(0.0f), m_borneSup(0.0f) {}

PlageContexte::PlageContexte(const PlageContexte& autre) {
    cloner(autre);
}

PlageContexte& PlageContexte::operator=(const PlageContexte& autre) {
    if (this != &autre)
        cloner(autre);
    return *this;
}

void PlageContexte::cloner(const PlageContexte& autre) {
    m_borneInf = autre.m_borneInf;
    m_borneSup = autre.m_borneSup;
    m_libelle = autre.m_libelle;
}

void PlageContexte::affecter(float p_borneInf, float p_borneSup, long p_numeroPhrase) {
    m_borneInf = p_borneInf;
    m_borneSup = p_borneSup;
    // The phrase number is not kept, so operator== compares the texts: two numbers with the same
    // text and bounds count as equal.
    m_libelle = textePhrase(p_numeroPhrase);
}

bool PlageContexte::operator==(const PlageContexte& autre) const {
    return m_borneInf == autre.m_borneInf && m_borneSup == autre.m_borneSup &&
           m_libelle == autre.m_libelle;
}

// --- DefinitionContexte ----------------------------------------------------------------------

DefinitionContexte::DefinitionContexte() {
    // The position of a row is the sub-context number that sousContexte returns and libelle takes,
    // so reordering rows changes what a stored criterion means. Each lower bound repeats the upper
    // bound before it, which leaves no gap: 12.0 is in row 1 and 12.9 in row 2.
    remplir(m_plages[TENSION_BATTERIE], {{kAbsente, 12.0f, 15455},
                                         {12.0f, 12.9f, 15456},
                                         {12.9f, 16.1f, 15451},
                                         {16.1f, kAbsente, 9029}});
    // The first row starts at 0 instead of being open, so a negative value belongs to no row. As
    // upper bounds are excluded, 20 is still in row 1 and 21 opens row 2.
    remplir(m_plages[VITESSE_VEHICULE], {{0.0f, 6.0f, 3726},
                                         {6.0f, 21.0f, 1371},
                                         {21.0f, 51.0f, 15445},
                                         {51.0f, 91.0f, 15446},
                                         {91.0f, kAbsente, 15447}});
    remplir(m_plages[TEMP_EAU],
            {{kAbsente, 50.0f, 7918}, {50.0f, 101.0f, 15451}, {101.0f, kAbsente, 7919}});
    remplir(m_plages[TEMP_EXTERIEUR],
            {{kAbsente, 0.0f, 15452}, {0.0f, 36.0f, 15453}, {36.0f, kAbsente, 15454}});
    remplir(m_plages[REGIME], {{kAbsente, 1000.0f, 1371},
                               {1000.0f, 2001.0f, 15448},
                               {2001.0f, 4001.0f, 15449},
                               {4001.0f, kAbsente, 15450}});

    m_libellesSEV.clear();
    // Here the position is the SEV byte itself: byte 0 has the first phrase, byte 3 the last.
    for (long phrase : {15444L, 3569L, 2465L, 8436L})
        m_libellesSEV.push_back(textePhrase(phrase));

    m_libelleInvalide = textePhrase(phrases::INDISPONIBLE);
}

// An unknown kind counts 0 sub-contexts, so a loop up to this count does nothing.
unsigned int DefinitionContexte::nbSousContexte(ContexteEnum p_contexte) const {
    if (estGrandeurMesuree(p_contexte))
        return static_cast<unsigned int>(m_plages[p_contexte].size());
    if (p_contexte == DONNEES_SEV)
        return static_cast<unsigned int>(m_libellesSEV.size());
    DebugStream::acqFlux() << "DefinitionContexte::nbSousContexte : Enum de contexte inconnu"
                           << std::endl;
    return 0;
}

// The reference is to a string held by this object and must not outlive it. The kind is tested
// first, so that an unknown one writes a single debug line and not also that of nbSousContexte.
const std::string& DefinitionContexte::libelle(ContexteEnum p_contexte,
                                               unsigned int p_index) const {
    if (!estConnu(p_contexte)) {
        DebugStream::acqFlux() << "DefinitionContexte::libelle : Enum de contexte inconnu"
                               << std::endl;
        return m_libelleInvalide;
    }
    if (p_index >= nbSousContexte(p_contexte)) {
        DebugStream::acqFlux()
            << "DefinitionContexte::libelle : accès à un sous-contexte en dehors du tableau"
            << std::endl;
        return m_libelleInvalide;
    }
    if (p_contexte == DONNEES_SEV)
        return m_libellesSEV[p_index];
    return m_plages[p_contexte][p_index].libelle();
}

// Gives the row that holds the value, -1 when no row does or the kind has no ranges, and -2 for a
// value not captured. A battery value of 12.9 fails row 0 (below 12.0) and row 1 (below 12.9), and
// gives 2. DONNEES_SEV is refused here, as it has the overload for bytes.
int DefinitionContexte::sousContexte(ContexteEnum p_contexte, float p_valeur) const {
    // The marker of a value that was not captured is never a measurement, whatever the kind.
    if (p_valeur == kAbsente)
        return -2;
    if (!estGrandeurMesuree(p_contexte)) {
        DebugStream::acqFlux() << "DefinitionContexte::sousContexte :  Enum de contexte inconnu"
                               << std::endl;
        return -1;
    }
    const std::vector<PlageContexte>& plages = m_plages[p_contexte];
    for (std::size_t i = 0; i < plages.size(); ++i) {
        const float inf = plages[i].borneInf();
        const float sup = plages[i].borneSup();
        bool dedans;
        // An open end is a marker and not a number to compare with, so it is looked for first. A
        // row may have one open end at most: with two, the value would be compared with the
        // marker.
        if (inf == kAbsente)
            dedans = p_valeur < sup;
        else if (sup == kAbsente)
            dedans = p_valeur >= inf;
        else
            dedans = inf <= p_valeur && p_valeur < sup;
        if (dedans)
            return static_cast<int>(i);
    }
    return -1;
}

// The type of the argument picks the overload, so a SEV value must be passed as an unsigned char.
// The codes differ from those of the float version: -1 is a wrong kind, -2 a byte without a label,
// such as 4.
int DefinitionContexte::sousContexte(ContexteEnum p_contexte, unsigned char p_valeur) const {
    if (p_contexte != DONNEES_SEV) {
        DebugStream::acqFlux() << "DefinitionContexte::sousContexte : type non géré" << std::endl;
        return -1;
    }
    if (p_valeur < m_libellesSEV.size())
        return p_valeur;
    DebugStream::acqFlux() << "DefinitionContexte::sousContexte : valeur non gérée" << std::endl;
    return -2;
}

const std::string& DefinitionContexte::libelleValeurInvalide() const {
    return m_libelleInvalide;
}

// --- FiltreContexte: one criterion at a time ---------------------------------------------------

void FiltreContexte::affecterValeurSuivante(ContexteEnum p_contexte) {
    if (!estConnu(p_contexte)) {
        DebugStream::acqFlux()
            << "DefinitionContexte::affecterValeurSuivante, enum de contexte inconnu" << std::endl;
        return;
    }
    const int n = static_cast<int>(m_definition.nbSousContexte(p_contexte));
    // The SEV byte is taken as 0 to 255, so that none (255) plus one wraps round to 0.
    const int a = p_contexte == DONNEES_SEV ? m_criteres.donneesSEV() : critere(p_contexte);
    // Steps through the sub-contexts, then through no criterion (-1), and round again: with the 4
    // battery rows, -1, 0, 1, 2, 3, -1. For SEV, 3 also leads to -1.
    critere(p_contexte, a == n - 1 ? -1 : a + 1);
}

const std::string& FiltreContexte::libelleContexte(ContexteEnum p_contexte) const {
    if (!estConnu(p_contexte)) {
        DebugStream::acqFlux() << "DefinitionContexte::libelleContexte, enum de contexte inconnu"
                               << std::endl;
        return m_libelleVide;
    }
    const int a = critere(p_contexte);
    if (a == -1)
        return m_libelleVide;
    // Another negative criterion, such as -2, becomes a huge unsigned index, which libelle answers
    // with the invalid label and a debug line.
    return m_definition.libelle(p_contexte, static_cast<unsigned int>(a));
}
