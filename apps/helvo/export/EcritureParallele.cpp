#include "EcritureParallele.h"

#include "SortieFlux.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The buffer of one slice: slice t is written in the place t modulo the number of places.
struct Place {
    SortieFlux tampon{SortieFlux::EnMemoire{}};
    std::size_t tranche = 0;
    bool prete = false;
    std::exception_ptr echec;
};

} // namespace

void EcritureParallele::ecrire(SortieFlux& sortie, std::size_t nbElements, std::size_t parTranche,
                               unsigned nbFils, const Tranche& ecrireTranche) {
    parTranche = std::max<std::size_t>(parTranche, 1);
    const std::size_t nbTranches = (nbElements + parTranche - 1) / parTranche;
    if (nbFils <= 1 || nbTranches <= 1) {
        ecrireTranche(sortie, 0, nbElements, 0);
        return;
    }
    nbFils = static_cast<unsigned>(std::min<std::size_t>(nbFils, nbTranches));
    const std::size_t nbPlaces = 2 * static_cast<std::size_t>(nbFils);
    std::vector<std::unique_ptr<Place>> places;
    for (std::size_t i = 0; i < nbPlaces; ++i)
        places.push_back(std::make_unique<Place>());

    std::mutex verrou;
    std::condition_variable prete;   // a slice is done
    std::condition_variable liberee; // a slice went out, its place is free
    std::size_t prochaine = 0;       // the next slice a thread takes
    std::size_t sorties = 0;         // the slices written out
    bool arret = false;              // a slice failed: the threads stop taking slices

    auto travailler = [&](unsigned fil) {
        for (;;) {
            std::size_t t;
            {
                std::unique_lock l(verrou);
                if (arret || prochaine == nbTranches)
                    return;
                t = prochaine++;
                liberee.wait(l, [&] { return arret || t < sorties + nbPlaces; });
                if (arret)
                    return;
            }
            Place& p = *places[t % nbPlaces];
            std::exception_ptr echec;
            try {
                const std::size_t debut = t * parTranche;
                ecrireTranche(p.tampon, debut, std::min(nbElements, debut + parTranche), fil);
            } catch (...) {
                echec = std::current_exception();
            }
            {
                std::lock_guard l(verrou);
                p.tranche = t;
                p.echec = echec;
                p.prete = true;
            }
            prete.notify_all();
        }
    };

    std::vector<std::thread> fils;
    for (unsigned i = 0; i < nbFils; ++i)
        fils.emplace_back(travailler, i);

    std::exception_ptr echec;
    for (std::size_t t = 0; t < nbTranches && !echec; ++t) {
        Place& p = *places[t % nbPlaces];
        {
            std::unique_lock l(verrou);
            prete.wait(l, [&] { return p.prete && p.tranche == t; });
            echec = p.echec;
        }
        if (!echec)
            sortie.ecrireDirect(p.tampon.contenu());
        p.tampon.effacer();
        {
            std::lock_guard l(verrou);
            p.prete = false;
            ++sorties;
            arret = arret || echec != nullptr;
        }
        liberee.notify_all();
    }
    for (std::thread& f : fils)
        f.join();
    if (echec)
        std::rethrow_exception(echec);
}
