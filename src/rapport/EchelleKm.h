#pragma once

#include <vector>

// The round graduations of a mileage axis from 0 to kmFin: a step of 1, 2 or 5 times a power of
// ten, the smallest that keeps the number of intervals at most `intervalles`.
class EchelleKm {
public:
    EchelleKm(unsigned long kmFin, unsigned int intervalles);

    unsigned long pas() const { return m_pas; }
    // 0, pas, 2 pas, ... up to kmFin.
    const std::vector<unsigned long>& graduations() const { return m_graduations; }

private:
    unsigned long m_pas = 1;
    std::vector<unsigned long> m_graduations;
};
