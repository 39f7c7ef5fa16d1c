#include "PreparationBloc.h"

#include <sys/mman.h>

#include <csignal>
#include <cstdint>
#include <pthread.h>
#include <system_error>

PreparationBloc::~PreparationBloc() {
    abandonner();
}

void* PreparationBloc::mapper(std::size_t taille) noexcept {
    // Twice the size, so that the block can start on a boundary of its size.
    void* zone =
        ::mmap(nullptr, 2 * taille, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (zone == MAP_FAILED)
        return nullptr;
    const auto debut = reinterpret_cast<std::uintptr_t>(zone);
    const std::uintptr_t aligne = (debut + taille - 1) & ~(taille - 1);
    if (aligne > debut)
        ::munmap(zone, aligne - debut);
    const std::uintptr_t finZone = debut + 2 * taille;
    if (finZone > aligne + taille)
        ::munmap(reinterpret_cast<void*>(aligne + taille), finZone - aligne - taille);
    // Without huge pages (the system may refuse them) the block works all the same.
    ::madvise(reinterpret_cast<void*>(aligne), taille, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligne);
}

void PreparationBloc::lancer() {
    if (lance())
        return;
    m_fini.store(false, std::memory_order_relaxed);
    // The thread starts with the signal mask of its creator: every signal blocked, then the
    // caller's mask back.
    sigset_t tous, avant;
    sigfillset(&tous);
    pthread_sigmask(SIG_SETMASK, &tous, &avant);
    try {
        m_fil = std::thread([this] {
            auto* bloc = static_cast<volatile unsigned char*>(mapper(m_taille));
            // One write per page of 4 KiB faults the whole block in, in pages of any size.
            for (std::size_t o = 0; bloc && o < m_taille; o += 4096)
                bloc[o] = 0;
            m_bloc = const_cast<unsigned char*>(bloc);
            m_fini.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // No thread: the block will be mapped when it is needed, as without preparation.
    }
    pthread_sigmask(SIG_SETMASK, &avant, nullptr);
}

void* PreparationBloc::prendre() {
    if (m_fil.joinable())
        m_fil.join();
    void* bloc = m_bloc;
    m_bloc = nullptr;
    return bloc;
}

void PreparationBloc::abandonner() {
    if (void* bloc = prendre())
        ::munmap(bloc, m_taille);
}

void PreparationBloc::abandonnerSiPret() {
    if (!m_fil.joinable() || m_fini.load(std::memory_order_acquire))
        abandonner();
}
