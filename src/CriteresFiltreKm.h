#pragma once

// The closed mileage range of the mileage filter; 0 and 0 means that no range was set yet.
class CriteresFiltreKm {
public:
    CriteresFiltreKm();
    CriteresFiltreKm(unsigned int p_kmMin, unsigned int p_kmMax);
    CriteresFiltreKm(const CriteresFiltreKm& autre);
    CriteresFiltreKm& operator=(const CriteresFiltreKm& autre);

    void cloner(const CriteresFiltreKm& autre);

    unsigned int kmMin() const { return m_kmMin; }
    unsigned int kmMax() const { return m_kmMax; }
    void kmMin(unsigned int p_kmMin) { m_kmMin = p_kmMin; }
    void kmMax(unsigned int p_kmMax) { m_kmMax = p_kmMax; }
    bool vide() const;

    bool operator==(const CriteresFiltreKm& autre) const;
    bool operator!=(const CriteresFiltreKm& autre) const { return !(*this == autre); }

private:
    unsigned int m_kmMin;
    unsigned int m_kmMax;
};
