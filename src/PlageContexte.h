#pragma once

#include <string>

// One sub-context of a measured kind: the half-open range [borneInf, borneSup) with its label.
// A bound of 255.0 is missing and sets no limit on its side.
class PlageContexte {
public:
    static constexpr float kBorneAbsente = 255.0f;

    PlageContexte();
    PlageContexte(const PlageContexte& autre);
    PlageContexte& operator=(const PlageContexte& autre);

    void cloner(const PlageContexte& autre);

    float borneInf() const { return m_borneInf; }
    float borneSup() const { return m_borneSup; }
    const std::string& libelle() const { return m_libelle; }
    void borneInf(float p_borne) { m_borneInf = p_borne; }
    void borneSup(float p_borne) { m_borneSup = p_borne; }
    void libelle(const std::string& p_libelle) { m_libelle = p_libelle; }

    // Sets both bounds and the label to the text of the phrase of DIAGPH.
    void affecter(float p_borneInf, float p_borneSup, long p_numeroPhrase);

    bool operator==(const PlageContexte& autre) const;
    bool operator!=(const PlageContexte& autre) const { return !(*this == autre); }

private:
    float m_borneInf;
    float m_borneSup;
    std::string m_libelle;
};
