#pragma once

#include <helvo/Export.h>
#include <helvo/VaJDD.h>
#include <owl/TArrayAsVector.h>

#include <cstddef>

// The context values captured when a fault appeared or disappeared. The defaults are the
// markers of a value that was not captured: km 0xFFFFFFFF, SEV 0xFF, 255.0 for each float.
class HELVO_EXPORT ValeursContexte {
public:
    using TableauVA = TArrayAsVector<VaJDD>;

    ValeursContexte();
    ValeursContexte(const ValeursContexte& autre);
    ValeursContexte& operator=(const ValeursContexte& autre);
    ~ValeursContexte();

    void cloner(const ValeursContexte& autre);

    // Objects made with new share large blocks of memory: a log makes tens of thousands.
    static void* operator new(std::size_t taille);
    static void operator delete(void* objet, std::size_t taille) noexcept;

    unsigned long km() const;
    float tensionBatterie() const;
    unsigned char donneesSEV() const;
    float vitesseVehicule() const;
    float tempEau() const;
    float tempExterieur() const;
    float regime() const;

    void km(const unsigned long& p_km);
    void tensionBatterie(const float& p_valeur);
    void donneesSEV(const unsigned char& p_valeur);
    void vitesseVehicule(const float& p_valeur);
    void tempEau(const float& p_valeur);
    void tempExterieur(const float& p_valeur);
    void regime(const float& p_valeur);

    TableauVA getLesVA() const;
    // The variables without a copy, for readers that only look.
    const TableauVA& lesVA() const { return m_lesVA; }
    void setLesVA(const TableauVA& p_lesVA);
    void addLesVA(const VaJDD& p_va);

private:
    unsigned long m_km;
    float m_tensionBatterie;
    unsigned char m_donneesSEV;
    float m_vitesseVehicule;
    float m_tempEau;
    float m_tempExterieur;
    float m_regime;
    TableauVA m_lesVA;
};
