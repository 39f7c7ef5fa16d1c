#pragma once

#include "PreparationBloc.h"

#include <cstddef>
#include <mutex>
#include <new>

// Room for many small objects of one size, taken from blocks of 2 MiB that the kernel may back
// with huge pages: a log of 65,535 records makes as many events, and faulting their memory in
// page by page costs more than decoding them. A block is mapped when needed, filled from its
// start as objects come, and unmapped as soon as it holds none.
//
// Under a sanitizer or valgrind every object gets its own block from the global allocator, so
// that those tools still see each one. A build with HELVO_POOL_ASAN keeps the blocks under
// AddressSanitizer instead, the room of free objects poisoned, so that the blocks themselves are
// checked.
class ReserveObjets {
public:
    explicit ReserveObjets(std::size_t taille);
    ~ReserveObjets() = default;
    ReserveObjets(const ReserveObjets&) = delete;
    ReserveObjets& operator=(const ReserveObjets&) = delete;

    // Room for one object of the size given at construction; throws std::bad_alloc.
    void* prendre();
    // Gives back the room of an object taken from this reserve (null is ignored).
    void rendre(void* objet) noexcept;

    // About nombre objects are to be taken from now on (at most that many, fewer is fine): while
    // they come, the next block they need is prepared in the background before it is needed.
    // 0 ends the forecast, and a block prepared and not taken is unmapped when it is ready.
    void prevoir(std::size_t nombre);

    // Bytes of the objects that all the reserves hold now, for measures of memory.
    static std::size_t octetsOccupes() noexcept;

private:
    struct Bloc;

    Bloc* nouveauBloc();
    void retirer(Bloc* bloc) noexcept;
    // Puts a block that has room again in the list of those that have.
    void remettre(Bloc* bloc) noexcept;
    // The room the head of a block takes, a whole number of objects.
    std::size_t entete() const;

    const std::size_t m_taille;
    const bool m_directe;
    std::mutex m_verrou;
    // The blocks that still have room, most recent first.
    Bloc* m_avecPlace = nullptr;
    // The one block kept while it holds no object.
    Bloc* m_vide = nullptr;
    // The objects still forecast, and the next block, prepared while they come.
    std::size_t m_prevus = 0;
    PreparationBloc m_preparation;
};

// For the operator new and delete of a class: objects of exactly that class share the class's
// reserve, never destroyed since objects may be freed by destructors that run at exit.
template <class T> ReserveObjets& reservePour() {
    static ReserveObjets* reserve = new ReserveObjets(sizeof(T));
    return *reserve;
}
template <class T> void* prendrePour(std::size_t taille) {
    return taille == sizeof(T) ? reservePour<T>().prendre() : ::operator new(taille);
}
template <class T> void rendrePour(void* objet, std::size_t taille) noexcept {
    if (taille == sizeof(T))
        reservePour<T>().rendre(objet);
    else
        ::operator delete(objet);
}
