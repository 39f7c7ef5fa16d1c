#pragma once

#include "CriteresFiltreKm.h"

#include <helvo/FiltreJdd.h>

// Keeps the events whose mileage lies in a closed range.
class FiltreKm : public FiltreJdd {
public:
    FiltreKm();

    CriteresFiltreKm& criteres() { return m_criteres; }
    const CriteresFiltreKm& criteres() const { return m_criteres; }
    // Sets both bounds, unchecked; the cached result is not made stale.
    void criteres(unsigned int p_kmMin, unsigned int p_kmMax);
    bool criteresVides() const;

    bool exclureEvenement(const Evenement* evenement) const override;

private:
    CriteresFiltreKm m_criteres;
};
