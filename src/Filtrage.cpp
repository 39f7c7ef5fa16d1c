// Filters of the fault log: the mileage and context filters, their criteria, and the
// intersection of filter results.
#include "Filtrage.h"

#include "CriteresFiltreCtx.h"
#include "CriteresFiltreKm.h"
#include "FiltreContexte.h"
#include "FiltreKm.h"

#include <debugout/DebugStream.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/DisplayText.h>

#include <cstdint>
#include <ostream>
#include <unordered_set>

namespace {

const char* const kSource = "src\\Filtrage";
// The head of the filtering trace lines: the base class's pointer type as the run-time type
// information prints it, whatever the kind of filter.
const char* const kNomType = "FiltreJdd * const";
// The SEV criterion is an unsigned char and cannot hold the -1 that means no criterion for the
// other kinds, so 255 plays that part and critere translates it both ways.
constexpr unsigned char kSevSansCritere = 255;

} // namespace

// --- FiltreJdd -------------------------------------------------------------------------------

FiltreJdd::FiltreJdd(TypeDeFiltre p_type, const std::string& p_libelle)
    : m_actif(false), m_modifie(true), m_type(p_type), m_libelle(p_libelle) {
    // The position is the state itself, 0 for off and 1 for on, which is how getEtat picks the
    // text.
    m_etats[0] = textePhrase(phrases::ETEINT);
    m_etats[1] = textePhrase(phrases::ALLUME);
}

FiltreJdd::~FiltreJdd() = default;

bool FiltreJdd::actif() const {
    return m_actif;
}

// Setting the state it already has keeps the stored result valid; a real change forces the next
// filtrer to compute again.
void FiltreJdd::setActif(bool p_actif) {
    if (p_actif == m_actif)
        return;
    m_actif = p_actif;
    setModifie(true);
}

bool FiltreJdd::modifie() const {
    return m_modifie;
}

void FiltreJdd::setModifie(bool p_modifie) {
    m_modifie = p_modifie;
}

// Works as a cache: until the filter is marked as modified, the previous result comes back and the
// events passed in are not looked at. To filter another list, call setModifie(true) first. The
// reference designates m_resultat, which the next computation empties. A new filter starts as
// modified, so its first call does compute.
TableauEvenements& FiltreJdd::filtrer(TableauEvenements evenements) {
    if (!m_modifie)
        return m_resultat;
    m_resultat.Flush();
    m_resultat.Reserve(evenements.size());
    for (Evenement* evenement : evenements) {
        if (evenementAExclure(evenement)) {
            // Rendering the label costs more than the test itself: skip it when nobody listens.
            if (DebugStream::actif())
                DebugStream::acqFlux(kSource)
                    << kNomType << "::filtrer, évènement exclus : "
                    << GetDisplayText(evenement->libelleDefaut()) << std::endl;
        } else {
            // The result holds the same pointers as the input, in the same order; intersecter
            // relies on this to match events by address.
            m_resultat.Add(evenement);
        }
    }
    m_modifie = false;
    DebugStream::acqFlux(kSource) << kNomType << "::filtrer, nombre d'évènements après filtrage : "
                                  << m_resultat.GetItemsInContainer() << std::endl;
    return m_resultat;
}

// Only the kind counts: two mileage filters with different ranges are equal.
bool FiltreJdd::operator==(const FiltreJdd& autre) const {
    return m_type == autre.m_type;
}

// A filter that is off excludes nothing, so its result is the whole input.
bool FiltreJdd::evenementAExclure(const Evenement* evenement) const {
    return m_actif && exclureEvenement(evenement);
}

const std::string& FiltreJdd::getLibelle() const {
    return m_libelle;
}

const std::string& FiltreJdd::GetThesauLibelle() const {
    return m_thesauLibelle;
}

const std::string& FiltreJdd::getEtat() const {
    return m_etats[m_actif ? 1 : 0];
}

// --- CriteresFiltreKm ------------------------------------------------------------------------

CriteresFiltreKm::CriteresFiltreKm() : m_kmMin(0), m_kmMax(0) {}

CriteresFiltreKm::CriteresFiltreKm(unsigned int p_kmMin, unsigned int p_kmMax)
    : m_kmMin(p_kmMin), m_kmMax(p_kmMax) {}

CriteresFiltreKm::CriteresFiltreKm(const CriteresFiltreKm& autre) {
    cloner(autre);
}

CriteresFiltreKm& CriteresFiltreKm::operator=(const CriteresFiltreKm& autre) {
    if (this != &autre)
        cloner(autre);
    return *this;
}

// A bound added to the class must be copied here and compared in operator==.
void CriteresFiltreKm::cloner(const CriteresFiltreKm& autre) {
    m_kmMin = autre.m_kmMin;
    m_kmMax = autre.m_kmMax;
}

// The range 0 to 0 stands for no range entered; 0 to 100 is not empty.
bool CriteresFiltreKm::vide() const {
    return m_kmMin == 0 && m_kmMax == 0;
}

bool CriteresFiltreKm::operator==(const CriteresFiltreKm& autre) const {
    return m_kmMin == autre.m_kmMin && m_kmMax == autre.m_kmMax;
}

// --- FiltreKm --------------------------------------------------------------------------------

FiltreKm::FiltreKm() : FiltreJdd(FILTRE_KM, textePhrase(phrases::FILTRE_KM)) {
    m_thesauLibelle = "@P15436-DIAGPH";
}

// The bounds are stored as given, without checking their order. With a minimum of 500 and a
// maximum of 100, an active filter excludes every event, since any mileage is below 500 or above
// 100.
void FiltreKm::criteres(unsigned int p_kmMin, unsigned int p_kmMax) {
    m_criteres.kmMin(p_kmMin);
    m_criteres.kmMax(p_kmMax);
}

bool FiltreKm::criteresVides() const {
    return m_criteres.vide();
}

// Both bounds belong to the range: for 1000 to 2000, the mileages 1000 and 2000 are kept, 999 and
// 2001 excluded. An undefined unit type marks a classic event, as codeFullCan is what gives an
// event its type.
bool FiltreKm::exclureEvenement(const Evenement* evenement) const {
    unsigned long km;
    if (evenement->typeCalculateur() == Evenement::CALCULATEUR_INDEFINI) {
        // Classic events carry their mileage in the appearance context only.
        if (evenement->apparition() == nullptr)
            return true;
        km = evenement->apparition()->km();
    } else {
        km = evenement->kmDefaut();
    }
    // Compared on 32 bits like the bounds. The marker of an unavailable mileage, 0xFFFFFFFF, is
    // then the highest value and falls outside any range whose maximum is lower.
    const auto valeur = static_cast<std::uint32_t>(km);
    return valeur < m_criteres.kmMin() || valeur > m_criteres.kmMax();
}

// --- CriteresFiltreCtx -----------------------------------------------------------------------

CriteresFiltreCtx::CriteresFiltreCtx()
    : m_donneesSEV(kSevSansCritere), m_vitesseVehicule(-1), m_regime(-1), m_tempEau(-1),
      m_tempExterieur(-1), m_tensionBatterie(-1) {}

CriteresFiltreCtx::CriteresFiltreCtx(const CriteresFiltreCtx& autre) {
    cloner(autre);
}

CriteresFiltreCtx& CriteresFiltreCtx::operator=(const CriteresFiltreCtx& autre) {
    if (this != &autre)
        cloner(autre);
    return *this;
}

// Copy construction and assignment both come through here, so a new criterion must be added here
// and in operator== too.
void CriteresFiltreCtx::cloner(const CriteresFiltreCtx& autre) {
    m_donneesSEV = autre.m_donneesSEV;
    m_vitesseVehicule = autre.m_vitesseVehicule;
    m_regime = autre.m_regime;
    m_tempEau = autre.m_tempEau;
    m_tempExterieur = autre.m_tempExterieur;
    m_tensionBatterie = autre.m_tensionBatterie;
}

bool CriteresFiltreCtx::operator==(const CriteresFiltreCtx& autre) const {
    return m_donneesSEV == autre.m_donneesSEV && m_vitesseVehicule == autre.m_vitesseVehicule &&
           m_regime == autre.m_regime && m_tempEau == autre.m_tempEau &&
           m_tempExterieur == autre.m_tempExterieur && m_tensionBatterie == autre.m_tensionBatterie;
}

// --- FiltreContexte --------------------------------------------------------------------------

FiltreContexte::FiltreContexte()
    : FiltreJdd(FILTRE_CONTEXTE, textePhrase(phrases::FILTRE_CONTEXTE)), m_libelleVide("---") {
    m_thesauLibelle = "@P15435-DIAGPH";
}

// Gives the index of the sub-context wanted for the kind, or -1 when the kind has no criterion or
// is unknown.
int FiltreContexte::critere(ContexteEnum p_contexte) const {
    switch (p_contexte) {
    case TENSION_BATTERIE:
        return m_criteres.tensionBatterie();
    case VITESSE_VEHICULE:
        return m_criteres.vitesseVehicule();
    case TEMP_EAU:
        return m_criteres.tempEau();
    case TEMP_EXTERIEUR:
        return m_criteres.tempExterieur();
    case REGIME:
        return m_criteres.regime();
    case DONNEES_SEV:
        return m_criteres.donneesSEV() == kSevSansCritere ? -1 : m_criteres.donneesSEV();
    }
    return -1;
}

// The counterpart of the reader above: -1 removes the criterion, and an unknown kind changes
// nothing.
void FiltreContexte::critere(ContexteEnum p_contexte, int p_valeur) {
    switch (p_contexte) {
    case TENSION_BATTERIE:
        m_criteres.tensionBatterie(p_valeur);
        break;
    case VITESSE_VEHICULE:
        m_criteres.vitesseVehicule(p_valeur);
        break;
    case TEMP_EAU:
        m_criteres.tempEau(p_valeur);
        break;
    case TEMP_EXTERIEUR:
        m_criteres.tempExterieur(p_valeur);
        break;
    case REGIME:
        m_criteres.regime(p_valeur);
        break;
    case DONNEES_SEV:
        // Only the low byte is kept, so 2 is stored as 2, while 255 reads back as no criterion.
        m_criteres.donneesSEV(p_valeur == -1 ? kSevSansCritere
                                             : static_cast<unsigned char>(p_valeur & 0xFF));
        break;
    }
}

// Returns true when the event must be excluded for this kind, not when its context matches. The
// pointer is read without a test, so exclureEvenement rules out null first.
bool FiltreContexte::verifierContexte(ContexteEnum p_contexte,
                                      const ValeursContexte*& apparition) const {
    int a;
    switch (p_contexte) {
    case TENSION_BATTERIE:
        a = m_definition.sousContexte(p_contexte, apparition->tensionBatterie());
        break;
    case VITESSE_VEHICULE:
        a = m_definition.sousContexte(p_contexte, apparition->vitesseVehicule());
        break;
    case TEMP_EAU:
        a = m_definition.sousContexte(p_contexte, apparition->tempEau());
        break;
    case TEMP_EXTERIEUR:
        a = m_definition.sousContexte(p_contexte, apparition->tempExterieur());
        break;
    case REGIME:
        a = m_definition.sousContexte(p_contexte, apparition->regime());
        break;
    case DONNEES_SEV:
        a = m_definition.sousContexte(p_contexte, apparition->donneesSEV());
        break;
    default:
        DebugStream::acqFlux() << "FiltreContexte::verifierContexte, enum de contexte inconnu"
                               << std::endl;
        return false;
    }
    // Without a criterion the kind accepts any value, even one that is unavailable; this test
    // therefore has to come before the one on the value.
    const int b = critere(p_contexte);
    if (b == -1)
        return false;
    // Once a criterion is set, a value in no sub-context or not available cannot meet it, so the
    // event goes.
    if (a == -1 || a == -2)
        return true;
    // With a criterion of 2, a value in sub-context 2 is kept and one in sub-context 1 excludes
    // the event.
    return a != b;
}

// The criteria add up: one kind that fails is enough to exclude the event. Only the appearance
// context is examined, and an event without one is excluded even if no criterion is set.
bool FiltreContexte::exclureEvenement(const Evenement* evenement) const {
    const ValeursContexte* apparition = evenement->apparition();
    if (apparition == nullptr)
        return true;
    // Relies on the enumeration running without a gap from the battery voltage to the SEV data; a
    // kind placed outside those two would not be tested.
    for (int k = TENSION_BATTERIE; k <= DONNEES_SEV; ++k)
        if (verifierContexte(static_cast<ContexteEnum>(k), apparition))
            return true;
    return false;
}

// --- Intersection ----------------------------------------------------------------------------

TableauEvenements intersecter(const TableauEvenements& a, const TableauEvenements& b) {
    // Walk the shorter array (b on a tie) and keep its order; the other one only answers
    // membership, by identity, through a hash set so that the cost stays linear.
    const TableauEvenements& parcouru = a.size() < b.size() ? a : b;
    // The same comparison with the results swapped, so the two references never name the same
    // parameter. With 5 events in a and 3 in b, b is walked and a fills the set; with equal sizes,
    // b is walked too.
    const TableauEvenements& autre = a.size() < b.size() ? b : a;
    std::unordered_set<const Evenement*> presents(autre.begin(), autre.end());
    // The result cannot outgrow the shorter array, and the capacity asked for is at least 1 even
    // when that array is empty.
    TableauEvenements resultat(parcouru.size() > 0 ? parcouru.size() : 1);
    // Two events with equal contents at different addresses do not match, and a pointer present
    // twice in the walked array is added twice.
    for (Evenement* evenement : parcouru)
        if (presents.count(evenement) != 0)
            resultat.Add(evenement);
    return resultat;
}
