#include "LibellesPartages.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Four places per event's two labels, 512 KiB at most: a journal holds far fewer distinct labels
// than events, and a table larger than the caches would cost more than it spares.
constexpr std::size_t kCasesMin = 64;
constexpr std::size_t kCasesMax = std::size_t{1} << 15;

std::size_t hacher(const std::string* cle) {
    // Texts are at least 16 bytes apart: their addresses are spread by a multiplication.
    const auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cle) >> 4);
    return static_cast<std::size_t>((x * 0x9E3779B97F4A7C15ull) >> 32);
}

} // namespace

LibellesPartages::LibellesPartages(std::size_t nbEvenements)
    : m_masque(std::bit_ceil(std::clamp(4 * nbEvenements, kCasesMin, kCasesMax)) - 1),
      m_cases(new Case[m_masque + 1]) {}

LibellesPartages::~LibellesPartages() {
    for (std::size_t i = 0; i <= m_masque; ++i)
        delete m_cases[i].rendus.load(std::memory_order_relaxed);
}

const LibellesPartages::Rendus* LibellesPartages::trouver(const Evenement::TextePartage& code) {
    const std::string* cle = code.get();
    // At most half the places are taken (a few more, by threads that checked at once): the
    // search always ends on the label's place or on a free one.
    for (std::size_t i = hacher(cle) & m_masque;; i = (i + 1) & m_masque) {
        Case& c = m_cases[i];
        const std::string* present = c.cle.load(std::memory_order_acquire);
        if (!present) {
            if (m_occupees.load(std::memory_order_relaxed) >= capacite() / 2)
                return nullptr;
            if (c.cle.compare_exchange_strong(present, cle, std::memory_order_acq_rel)) {
                m_occupees.fetch_add(1, std::memory_order_relaxed);
                const Rendus* r = new Rendus(EcrivainEvenements::rendre(code));
                c.rendus.store(r, std::memory_order_release);
                return r;
            }
            // Another thread took the place first, for this label or another.
        }
        if (present == cle)
            return c.rendus.load(std::memory_order_acquire);
    }
}
