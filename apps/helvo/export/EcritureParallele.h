#pragma once

#include <cstddef>
#include <functional>

class SortieFlux;

// Writes a long run of items in their order with several threads. The items are cut into
// slices of consecutive items; each thread writes whole slices into a buffer of its own, and the
// slices go to the output in their order as they are done. At most two slices a thread wait at
// once, so the memory depends on the threads and the size of a slice, not on the number of
// items; the buffers are kept for the next writing. With one thread, or with one slice, or when
// the system starts none, the items are written by the caller's thread straight into the
// output. The bytes are the same either way, provided a slice's bytes depend only on its items.
class EcritureParallele {
public:
    // Writes the items [debut, fin) into tampon, through what belongs to thread fil alone
    // (0 <= fil < nbFils): a writer of its own, for instance.
    using Tranche =
        std::function<void(SortieFlux& tampon, std::size_t debut, std::size_t fin, unsigned fil)>;

    // A failure of ecrireTranche in a thread (an exception) is thrown again here once every
    // thread has stopped. The caller's thread sends the slices to the output.
    static void ecrire(SortieFlux& sortie, std::size_t nbElements, std::size_t parTranche,
                       unsigned nbFils, const Tranche& ecrireTranche);
};
