/*
 * Holds one value for each of six context kinds, to be read, set, copied and compared as a whole.
 * Each name serves twice: without an argument it reads, with one it stores. The setters check no
 * range, so callers must pass a valid sub-context or the "no criterion" value of that kind.
 */
#pragma once

// The criteria of the context filter: one selected sub-context per context kind. -1 means no
// criterion for the measured kinds, 255 for the SEV data.
class CriteresFiltreCtx {
public:
    CriteresFiltreCtx();
    CriteresFiltreCtx(const CriteresFiltreCtx& autre);
    CriteresFiltreCtx& operator=(const CriteresFiltreCtx& autre);

    void cloner(const CriteresFiltreCtx& autre);

    unsigned char donneesSEV() const { return m_donneesSEV; }
    int vitesseVehicule() const { return m_vitesseVehicule; }
    int regime() const { return m_regime; }
    int tempEau() const { return m_tempEau; }
    int tempExterieur() const { return m_tempExterieur; }
    int tensionBatterie() const { return m_tensionBatterie; }
    void donneesSEV(unsigned char p_valeur) { m_donneesSEV = p_valeur; }
    void vitesseVehicule(int p_valeur) { m_vitesseVehicule = p_valeur; }
    void regime(int p_valeur) { m_regime = p_valeur; }
    void tempEau(int p_valeur) { m_tempEau = p_valeur; }
    void tempExterieur(int p_valeur) { m_tempExterieur = p_valeur; }
    void tensionBatterie(int p_valeur) { m_tensionBatterie = p_valeur; }

    bool operator==(const CriteresFiltreCtx& autre) const;
    // Defined through ==, so the two cannot disagree; a new criterion has to be added only to ==.
    bool operator!=(const CriteresFiltreCtx& autre) const { return !(*this == autre); }

private:
    // An unsigned char cannot hold -1: storing it would give 255, the "no criterion" value of this
    // field. Comparing the field with -1 is never true.
    unsigned char m_donneesSEV;
    int m_vitesseVehicule;
    int m_regime;
    int m_tempEau;
    int m_tempExterieur;
    int m_tensionBatterie;
};
