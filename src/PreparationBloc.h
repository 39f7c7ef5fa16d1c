#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

// One block of memory mapped and faulted in ahead by a thread in the background, for a reserve
// of objects that will need it soon: the kernel zeroes its pages (and, in a virtual machine,
// the host backs them, which may cost more than the zeroing) while the caller goes on with its
// work. The block is aligned on its size and the kernel is asked to back it with huge pages, as
// a block mapped by mapper is.
//
// The thread blocks every signal, so that a signal meant for the program never lands in it. At
// most one block is prepared at a time; one not taken is unmapped with the object.
class PreparationBloc {
public:
    explicit PreparationBloc(std::size_t taille) : m_taille(taille) {}
    ~PreparationBloc();
    PreparationBloc(const PreparationBloc&) = delete;
    PreparationBloc& operator=(const PreparationBloc&) = delete;

    // A block of taille bytes (a power of two) starting on a multiple of taille, its pages not
    // faulted in; null when the system has no room.
    static void* mapper(std::size_t taille) noexcept;

    // Starts preparing a block, unless one is being prepared or is ready.
    void lancer();
    // Whether a block is being prepared or is ready to be taken.
    bool lance() const { return m_fil.joinable() || m_bloc != nullptr; }
    // The block prepared, once it is ready (waits for it); null when none was started or the
    // system had no room.
    void* prendre();
    // Unmaps the block prepared, if any, once it is ready (waits for it).
    void abandonner();
    // Unmaps the block prepared if it is ready; one still being prepared is left to be taken.
    void abandonnerSiPret();

private:
    const std::size_t m_taille;
    std::thread m_fil;
    // Written by the thread, read once it has been joined.
    void* m_bloc = nullptr;
    std::atomic<bool> m_fini{false};
};
