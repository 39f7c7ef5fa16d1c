#include "ReserveObjets.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HELVO_RESERVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HELVO_RESERVE_ASAN 1
#elif __has_feature(memory_sanitizer)
#define HELVO_RESERVE_DIRECTE 1
#endif
#endif
// Under AddressSanitizer each object gets its own block, unless the build keeps the blocks
// (HELVO_POOL_ASAN): their free room is then poisoned, so that the tool sees an object used
// after it was given back, or before it was taken, as it would with blocks of its own.
#if defined(HELVO_RESERVE_ASAN)
#if defined(HELVO_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define HELVO_RESERVE_EMPOISONNEE 1
#else
#define HELVO_RESERVE_DIRECTE 1
#endif
#endif
#if !defined(HELVO_RESERVE_DIRECTE) && __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace {

constexpr std::size_t kTailleBloc = std::size_t{2} << 20;
// The processor's cache line.
constexpr std::size_t kLigne = 64;

bool allocationDirecte() {
#if defined(HELVO_RESERVE_DIRECTE)
    return true;
#elif defined(RUNNING_ON_VALGRIND)
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

std::atomic<std::size_t> s_octetsOccupes{0};

// Closes the room of a free object to every read and write; opens that of an object taken.
void empoisonner([[maybe_unused]] void* debut, [[maybe_unused]] std::size_t taille) {
#if defined(HELVO_RESERVE_EMPOISONNEE)
    ASAN_POISON_MEMORY_REGION(debut, taille);
#endif
}
void desempoisonner([[maybe_unused]] void* debut, [[maybe_unused]] std::size_t taille) {
#if defined(HELVO_RESERVE_EMPOISONNEE)
    ASAN_UNPOISON_MEMORY_REGION(debut, taille);
#endif
}

// A block holds live objects that point into the heap: the leak checker looks through it as it
// looks through the heap. Before it is unmapped it is clean again for whoever maps that room
// next.
void blocOuvert([[maybe_unused]] void* bloc, [[maybe_unused]] std::size_t taille) {
#if defined(HELVO_RESERVE_EMPOISONNEE)
    __lsan_register_root_region(bloc, taille);
#endif
}
void blocFerme([[maybe_unused]] void* bloc, [[maybe_unused]] std::size_t taille) {
#if defined(HELVO_RESERVE_EMPOISONNEE)
    __lsan_unregister_root_region(bloc, taille);
    ASAN_UNPOISON_MEMORY_REGION(bloc, taille);
#endif
}

} // namespace

std::size_t ReserveObjets::octetsOccupes() noexcept {
    return s_octetsOccupes.load(std::memory_order_relaxed);
}

// The head of a block, at its start; the objects follow it.
struct ReserveObjets::Bloc {
    Bloc* precedent;
    Bloc* suivant;
    void* libres;        // objects given back, linked through their first bytes
    unsigned char* neuf; // start of the room never used yet
    unsigned char* fin;
    std::size_t occupes;
    bool avecPlace; // in the list of blocks that have room
};

ReserveObjets::ReserveObjets(std::size_t taille)
    : m_taille((std::max(taille, sizeof(void*)) + alignof(std::max_align_t) - 1) &
               ~(alignof(std::max_align_t) - 1)),
      m_directe(allocationDirecte()), m_preparation(kTailleBloc) {}

std::size_t ReserveObjets::entete() const {
    return (sizeof(Bloc) + m_taille - 1) / m_taille * m_taille;
}

ReserveObjets::Bloc* ReserveObjets::nouveauBloc() {
    // Aligned on its size, so that the block of an object is found from the object's address.
    void* zone = m_preparation.prendre();
    if (!zone)
        zone = PreparationBloc::mapper(kTailleBloc);
    if (!zone)
        throw std::bad_alloc();
    const auto aligne = reinterpret_cast<std::uintptr_t>(zone);

    auto* bloc = new (reinterpret_cast<void*>(aligne)) Bloc{};
    bloc->neuf = reinterpret_cast<unsigned char*>(aligne) + entete();
    bloc->fin = reinterpret_cast<unsigned char*>(aligne) + kTailleBloc;
    blocOuvert(bloc, kTailleBloc);
    empoisonner(bloc->neuf, static_cast<std::size_t>(bloc->fin - bloc->neuf));
    if (m_prevus > static_cast<std::size_t>(bloc->fin - bloc->neuf) / m_taille)
        m_preparation.lancer();
    return bloc;
}

void ReserveObjets::prevoir(std::size_t nombre) {
    if (m_directe)
        return;
    std::lock_guard<std::mutex> verrou(m_verrou);
    m_prevus = nombre;
    if (nombre == 0) {
        m_preparation.abandonnerSiPret();
        return;
    }
    const std::size_t place =
        m_avecPlace ? static_cast<std::size_t>(m_avecPlace->fin - m_avecPlace->neuf) / m_taille : 0;
    if (nombre > place)
        m_preparation.lancer();
}

void ReserveObjets::retirer(Bloc* bloc) noexcept {
    if (bloc->precedent)
        bloc->precedent->suivant = bloc->suivant;
    else
        m_avecPlace = bloc->suivant;
    if (bloc->suivant)
        bloc->suivant->precedent = bloc->precedent;
    bloc->precedent = bloc->suivant = nullptr;
    bloc->avecPlace = false;
}

void* ReserveObjets::prendre() {
    if (m_directe) {
        void* objet = ::operator new(m_taille);
        s_octetsOccupes.fetch_add(m_taille, std::memory_order_relaxed);
        return objet;
    }
    std::lock_guard<std::mutex> verrou(m_verrou);
    if (m_prevus)
        --m_prevus;
    Bloc* bloc = m_avecPlace;
    if (!bloc) {
        bloc = nouveauBloc();
        bloc->avecPlace = true;
        m_avecPlace = bloc;
    }
    void* objet;
    if (bloc->libres) {
        objet = bloc->libres;
        desempoisonner(objet, m_taille);
        bloc->libres = *static_cast<void**>(objet);
    } else {
        objet = bloc->neuf;
        bloc->neuf += m_taille;
        desempoisonner(objet, m_taille);
        // The objects are taken one after the other, and written as soon as they are: the
        // processor is asked for the room of the one after next, not yet in its caches, so
        // that it comes while this one and the next are filled.
        const unsigned char* apres = bloc->neuf + m_taille;
        if (apres + m_taille <= bloc->fin)
            for (std::size_t octet = 0; octet < m_taille; octet += kLigne)
                __builtin_prefetch(apres + octet, 1);
    }
    if (bloc->occupes++ == 0 && bloc == m_vide)
        m_vide = nullptr;
    if (!bloc->libres && bloc->neuf + m_taille > bloc->fin)
        retirer(bloc);
    s_octetsOccupes.fetch_add(m_taille, std::memory_order_relaxed);
    return objet;
}

void ReserveObjets::rendre(void* objet) noexcept {
    if (!objet)
        return;
    s_octetsOccupes.fetch_sub(m_taille, std::memory_order_relaxed);
    if (m_directe) {
        ::operator delete(objet);
        return;
    }
    std::lock_guard<std::mutex> verrou(m_verrou);
    auto* bloc =
        reinterpret_cast<Bloc*>(reinterpret_cast<std::uintptr_t>(objet) & ~(kTailleBloc - 1));
    *static_cast<void**>(objet) = bloc->libres;
    bloc->libres = objet;
    empoisonner(objet, m_taille);
    if (--bloc->occupes == 0 && bloc != m_vide) {
        // One empty block is kept, so that an object made and freed over and over does not map
        // and unmap a block each time.
        if (m_vide) {
            if (m_vide->avecPlace)
                retirer(m_vide);
            blocFerme(m_vide, kTailleBloc);
            ::munmap(m_vide, kTailleBloc);
        }
        m_vide = bloc;
        // Filled again from its start, in order, rather than through the objects freed.
        bloc->libres = nullptr;
        bloc->neuf = reinterpret_cast<unsigned char*>(bloc) + entete();
    }
    remettre(bloc);
}

void ReserveObjets::remettre(Bloc* bloc) noexcept {
    if (!bloc->avecPlace) {
        bloc->avecPlace = true;
        bloc->precedent = nullptr;
        bloc->suivant = m_avecPlace;
        if (m_avecPlace)
            m_avecPlace->precedent = bloc;
        m_avecPlace = bloc;
    }
}
