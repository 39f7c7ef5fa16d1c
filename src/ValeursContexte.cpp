#include <helvo/ValeursContexte.h>

#include "ReserveObjets.h"

namespace {
// Most FullCAN contexts carry a handful of variables; the array grows a little at a time.
constexpr std::size_t kPlaceInitialeVA = 9;
constexpr std::size_t kCroissanceVA = 4;
constexpr unsigned long kKmIndisponible = 0xFFFFFFFFUL;
constexpr unsigned char kSevIndisponible = 0xFF;
constexpr float kReelIndisponible = 255.0f;
} // namespace

ValeursContexte::ValeursContexte()
    : m_km(kKmIndisponible), m_tensionBatterie(kReelIndisponible), m_donneesSEV(kSevIndisponible),
      m_vitesseVehicule(kReelIndisponible), m_tempEau(kReelIndisponible),
      m_tempExterieur(kReelIndisponible), m_regime(kReelIndisponible),
      m_lesVA(kPlaceInitialeVA, 0, kCroissanceVA) {}

// A copy makes room for exactly the variables it receives: most contexts (every classic one)
// have none, the others rarely change once read, and the events of a log keep tens of thousands
// of copies. One more variable grows the array by the usual step.
ValeursContexte::ValeursContexte(const ValeursContexte& autre)
    : m_km(kKmIndisponible), m_tensionBatterie(kReelIndisponible), m_donneesSEV(kSevIndisponible),
      m_vitesseVehicule(kReelIndisponible), m_tempEau(kReelIndisponible),
      m_tempExterieur(kReelIndisponible), m_regime(kReelIndisponible),
      m_lesVA(autre.m_lesVA.size(), 0, kCroissanceVA) {
    cloner(autre);
}

ValeursContexte& ValeursContexte::operator=(const ValeursContexte& autre) {
    cloner(autre);
    return *this;
}

ValeursContexte::~ValeursContexte() = default;

void ValeursContexte::cloner(const ValeursContexte& autre) {
    if (this == &autre)
        return;
    m_km = autre.m_km;
    m_tensionBatterie = autre.m_tensionBatterie;
    m_donneesSEV = autre.m_donneesSEV;
    m_vitesseVehicule = autre.m_vitesseVehicule;
    m_tempEau = autre.m_tempEau;
    m_tempExterieur = autre.m_tempExterieur;
    m_regime = autre.m_regime;
    setLesVA(autre.m_lesVA);
}

unsigned long ValeursContexte::km() const {
    return m_km;
}
float ValeursContexte::tensionBatterie() const {
    return m_tensionBatterie;
}
unsigned char ValeursContexte::donneesSEV() const {
    return m_donneesSEV;
}
float ValeursContexte::vitesseVehicule() const {
    return m_vitesseVehicule;
}
float ValeursContexte::tempEau() const {
    return m_tempEau;
}
float ValeursContexte::tempExterieur() const {
    return m_tempExterieur;
}
float ValeursContexte::regime() const {
    return m_regime;
}

void ValeursContexte::km(const unsigned long& p_km) {
    m_km = p_km;
}
void ValeursContexte::tensionBatterie(const float& p_valeur) {
    m_tensionBatterie = p_valeur;
}
void ValeursContexte::donneesSEV(const unsigned char& p_valeur) {
    m_donneesSEV = p_valeur;
}
void ValeursContexte::vitesseVehicule(const float& p_valeur) {
    m_vitesseVehicule = p_valeur;
}
void ValeursContexte::tempEau(const float& p_valeur) {
    m_tempEau = p_valeur;
}
void ValeursContexte::tempExterieur(const float& p_valeur) {
    m_tempExterieur = p_valeur;
}
void ValeursContexte::regime(const float& p_valeur) {
    m_regime = p_valeur;
}

ValeursContexte::TableauVA ValeursContexte::getLesVA() const {
    return m_lesVA;
}

void ValeursContexte::setLesVA(const TableauVA& p_lesVA) {
    // Emptying first would lose the variables when given our own array back.
    if (&p_lesVA == &m_lesVA)
        return;
    m_lesVA.Flush();
    if (m_lesVA.capacity() == 0 && !p_lesVA.IsEmpty())
        m_lesVA.Reserve(kPlaceInitialeVA);
    for (const VaJDD& va : p_lesVA)
        m_lesVA.Add(va);
}

void ValeursContexte::addLesVA(const VaJDD& p_va) {
    if (m_lesVA.capacity() == 0)
        m_lesVA.Reserve(kPlaceInitialeVA);
    if (p_va.valeurVA() != nullptr) {
        // The array copies an item of its own before it makes room.
        m_lesVA.Add(p_va);
        return;
    }
    // Copying a variable without bytes writes its debug line; such a variable goes through the
    // same copies as always, so that the log shows as many of them.
    const VaJDD copie(p_va);
    m_lesVA.Add(copie);
}

void* ValeursContexte::operator new(std::size_t taille) {
    return prendrePour<ValeursContexte>(taille);
}

void ValeursContexte::operator delete(void* objet, std::size_t taille) noexcept {
    rendrePour<ValeursContexte>(objet, taille);
}
