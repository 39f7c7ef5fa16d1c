#include "ReserveObjets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

// Objects spread over several blocks, given back in any order and taken again, each keep their
// own bytes and never overlap.
TEST(ReserveObjets, ObjectsKeepTheirBytesWhateverTheOrderOfFreeing) {
    constexpr std::size_t kTaille = 208;   // a multiple of the alignment: no rounding
    constexpr std::size_t kNombre = 30000; // about three blocks
    ReserveObjets reserve(kTaille);
    const std::size_t avant = ReserveObjets::octetsOccupes();
    std::vector<unsigned char*> objets;
    auto remplir = [&](unsigned char* o, std::size_t n) {
        std::memset(o, static_cast<int>(n & 0xFF), kTaille);
    };
    auto intact = [&](const unsigned char* o, std::size_t n) {
        return std::all_of(o, o + kTaille, [&](unsigned char c) { return c == (n & 0xFF); });
    };
    for (std::size_t i = 0; i < kNombre; ++i) {
        objets.push_back(static_cast<unsigned char*>(reserve.prendre()));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(objets.back()) % alignof(std::max_align_t), 0u);
        remplir(objets.back(), i);
    }
    // Every other one, then the whole first third: blocks half empty and one emptied.
    for (std::size_t i = 0; i < kNombre; i += 2) {
        reserve.rendre(objets[i]);
        objets[i] = nullptr;
    }
    for (std::size_t i = 1; i < kNombre / 3; i += 2) {
        reserve.rendre(objets[i]);
        objets[i] = nullptr;
    }
    for (std::size_t i = 0; i < kNombre; ++i) {
        if (!objets[i]) {
            objets[i] = static_cast<unsigned char*>(reserve.prendre());
            remplir(objets[i], i);
        }
    }
    EXPECT_EQ(ReserveObjets::octetsOccupes() - avant, kNombre * kTaille);
    std::set<unsigned char*> adresses(objets.begin(), objets.end());
    EXPECT_EQ(adresses.size(), kNombre);
    for (std::size_t i = 0; i < kNombre; ++i)
        ASSERT_TRUE(intact(objets[i], i)) << "object " << i;
    for (unsigned char* o : objets)
        reserve.rendre(o);
    EXPECT_EQ(ReserveObjets::octetsOccupes(), avant);
    // Emptied, the reserve still gives room.
    void* encore = reserve.prendre();
    std::memset(encore, 1, kTaille);
    reserve.rendre(encore);
    reserve.rendre(nullptr);
}

} // namespace
