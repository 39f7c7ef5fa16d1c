#include <helvo/ValeursContexte.h>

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

ValeursContexte::ValeursContexte(const ValeursContexte& autre) : ValeursContexte() {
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
    for (const VaJDD& va : p_lesVA)
        m_lesVA.Add(va);
}

void ValeursContexte::addLesVA(const VaJDD& p_va) {
    // The array may make room before it copies: a variable of our own array would be read after
    // it moved, so it is copied out first.
    const VaJDD copie(p_va);
    m_lesVA.Add(copie);
}
