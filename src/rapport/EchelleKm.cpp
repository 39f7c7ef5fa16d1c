#include "EchelleKm.h"

#include <algorithm>

EchelleKm::EchelleKm(unsigned long kmFin, unsigned int intervalles) {
    const unsigned long n = std::max(1u, intervalles);
    for (unsigned long puissance = 1;; puissance *= 10) {
        bool trouve = false;
        for (unsigned long facteur : {1ul, 2ul, 5ul}) {
            m_pas = facteur * puissance;
            if (kmFin / m_pas <= n) {
                trouve = true;
                break;
            }
        }
        // The largest step needed for a 32-bit mileage is far below the overflow of the loop.
        if (trouve || puissance > kmFin)
            break;
    }
    for (unsigned long km = 0; km <= kmFin; km += m_pas)
        m_graduations.push_back(km);
}
