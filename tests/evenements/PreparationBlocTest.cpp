#include "PreparationBloc.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <pthread.h>

namespace {

constexpr std::size_t kTaille = std::size_t{2} << 20;

// A block from either source starts on a multiple of its size, reads as zeros and takes writes
// over its whole length.
TEST(PreparationBloc, BlocksAreAlignedZeroedAndWritable) {
    PreparationBloc preparation(kTaille);
    preparation.lancer();
    struct Cas {
        const char* source;
        void* bloc;
    };
    const Cas cas[] = {{"prepared", preparation.prendre()},
                       {"mapped", PreparationBloc::mapper(kTaille)}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.source);
        ASSERT_NE(c.bloc, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c.bloc) % kTaille, 0u);
        auto* octets = static_cast<unsigned char*>(c.bloc);
        EXPECT_TRUE(std::all_of(octets, octets + kTaille, [](unsigned char o) { return o == 0; }));
        std::memset(octets, 0x5A, kTaille);
        EXPECT_EQ(octets[kTaille - 1], 0x5A);
        ::munmap(c.bloc, kTaille);
    }
}

// One block at a time: started twice, it gives one block, then none until started again.
TEST(PreparationBloc, OneBlockPerStart) {
    PreparationBloc preparation(kTaille);
    EXPECT_FALSE(preparation.lance());
    EXPECT_EQ(preparation.prendre(), nullptr) << "never started";
    preparation.lancer();
    preparation.lancer();
    EXPECT_TRUE(preparation.lance());
    void* premier = preparation.prendre();
    ASSERT_NE(premier, nullptr);
    EXPECT_FALSE(preparation.lance());
    EXPECT_EQ(preparation.prendre(), nullptr) << "taken already";
    preparation.lancer();
    void* second = preparation.prendre();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, premier);
    ::munmap(premier, kTaille);
    ::munmap(second, kTaille);
    // Left to the object, ready or not: unmapped with it.
    preparation.lancer();
    preparation.abandonnerSiPret();
}

// The caller's signal mask is the same after a start: only the thread blocks every signal.
TEST(PreparationBloc, TheCallersSignalMaskIsKept) {
    sigset_t avant, apres;
    pthread_sigmask(SIG_SETMASK, nullptr, &avant);
    {
        PreparationBloc preparation(kTaille);
        preparation.lancer();
        pthread_sigmask(SIG_SETMASK, nullptr, &apres);
    }
    for (int s = 1; s < NSIG; ++s)
        EXPECT_EQ(sigismember(&avant, s), sigismember(&apres, s)) << "signal " << s;
}

} // namespace
