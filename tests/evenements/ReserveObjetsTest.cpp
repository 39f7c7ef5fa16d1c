#include "ReserveObjets.h"

#include <helvo/Evenement.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#if defined(HELVO_POOL_ASAN) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HELVO_TEST_RESERVE_EMPOISONNEE 1
#endif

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

// A forecast prepares the blocks ahead; whatever it says, short of the objects taken or far
// over them, and ended while they come, the objects are the same: in blocks where each one is
// found again from its address, their bytes their own.
TEST(ReserveObjets, AForecastChangesNoObject) {
    constexpr std::size_t kTaille = 240;
    constexpr std::size_t kNombre = 40000; // about five blocks
    for (const std::size_t prevus :
         {std::size_t{0}, std::size_t{1}, kNombre / 2, kNombre, 10 * kNombre}) {
        SCOPED_TRACE(prevus);
        ReserveObjets reserve(kTaille);
        const std::size_t avant = ReserveObjets::octetsOccupes();
        reserve.prevoir(prevus);
        std::vector<unsigned char*> objets;
        for (std::size_t i = 0; i < kNombre; ++i) {
            if (i == 3 * kNombre / 4)
                reserve.prevoir(0);
            objets.push_back(static_cast<unsigned char*>(reserve.prendre()));
            std::memset(objets.back(), static_cast<int>(i & 0xFF), kTaille);
        }
        std::set<unsigned char*> adresses(objets.begin(), objets.end());
        EXPECT_EQ(adresses.size(), kNombre);
        for (std::size_t i = 0; i < kNombre; ++i)
            ASSERT_TRUE(std::all_of(objets[i], objets[i] + kTaille,
                                    [&](unsigned char c) { return c == (i & 0xFF); }))
                << "object " << i;
        // Given back through the block found from each address.
        for (unsigned char* o : objets)
            reserve.rendre(o);
        EXPECT_EQ(ReserveObjets::octetsOccupes(), avant);
    }
}

#if defined(HELVO_TEST_RESERVE_EMPOISONNEE)

bool empoisonne(const void* debut, std::size_t taille) {
    const auto* octets = static_cast<const unsigned char*>(debut);
    for (std::size_t o = 0; o < taille; ++o)
        if (!__asan_address_is_poisoned(octets + o))
            return false;
    return true;
}

// The build that keeps the pools under AddressSanitizer: an object taken is open to its owner,
// the room given back or never used yet is closed, a block emptied and unmapped leaves nothing
// closed behind.
TEST(ReserveObjetsEmpoisonnee, OnlyTheObjectsTakenCanBeRead) {
    constexpr std::size_t kTaille = 48;
    ReserveObjets reserve(kTaille);
    auto* a = static_cast<unsigned char*>(reserve.prendre());
    auto* b = static_cast<unsigned char*>(reserve.prendre());
    EXPECT_EQ(__asan_region_is_poisoned(a, kTaille), nullptr);
    EXPECT_EQ(__asan_region_is_poisoned(b, kTaille), nullptr);
    EXPECT_TRUE(empoisonne(b + kTaille, kTaille)) << "the room not used yet";
    reserve.rendre(a);
    EXPECT_TRUE(empoisonne(a, kTaille)) << "an object given back";
    EXPECT_EQ(__asan_region_is_poisoned(b, kTaille), nullptr);
    auto* c = static_cast<unsigned char*>(reserve.prendre());
    EXPECT_EQ(c, a) << "the room given back is taken again";
    EXPECT_EQ(__asan_region_is_poisoned(c, kTaille), nullptr);
    std::memset(c, 0xAB, kTaille);
    reserve.rendre(b);
    reserve.rendre(c);
}

TEST(ReserveObjetsEmpoisonnee, AnObjectUsedAfterItWasGivenBackIsReported) {
    ReserveObjets reserve(64);
    auto* objet = static_cast<unsigned char*>(reserve.prendre());
    reserve.rendre(objet);
    EXPECT_DEATH(
        {
            volatile unsigned char* o = objet;
            o[8] = 1;
        },
        "use-after-poison");
    EXPECT_DEATH(reserve.rendre(objet), "use-after-poison") << "given back twice";
}

TEST(ReserveObjetsEmpoisonnee, EventsLiveInTheBlocks) {
    // The events of a log: their strings live on the heap, pointed to from the blocks only.
    std::vector<Evenement*> evenements;
    for (int i = 0; i < 20000; ++i) {
        evenements.push_back(new Evenement());
        evenements.back()->libelleDefaut("un libelle assez long pour vivre sur le tas " +
                                         std::to_string(i));
    }
    for (std::size_t i = 0; i < evenements.size(); i += 2) {
        delete evenements[i];
        evenements[i] = nullptr;
    }
    for (std::size_t i = 1; i < evenements.size(); i += 2)
        ASSERT_EQ(evenements[i]->libelleDefaut(),
                  "un libelle assez long pour vivre sur le tas " + std::to_string(i));
    for (Evenement* e : evenements)
        delete e;
}

#endif

} // namespace
