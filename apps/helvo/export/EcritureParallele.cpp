#include "EcritureParallele.h"

#include "SortieFlux.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The buffer of one slice: slice t is written in the place t modulo the number of places. The
// thread that waits for the place to be free waits on libre.
struct Place {
    SortieFlux tampon{SortieFlux::EnMemoire{}};
    std::size_t tranche = 0;
    bool prete = false;
    std::exception_ptr echec;
    std::condition_variable libre;
};

// At most this many slices done in a row go out in one write.
constexpr std::size_t kMorceauxMax = 16;

// The places of a writing are kept for the next one, and to the end of the process: unmapping
// their buffers (a megabyte each) once the threads that wrote them have run on as many
// processors takes about a millisecond, and a command most often writes once and ends.
class PlacesGardees {
public:
    using Places = std::vector<std::unique_ptr<Place>>;

    // nombre places, empty: those kept first.
    static Places prendre(std::size_t nombre) {
        Places places;
        {
            std::lock_guard l(verrou());
            Places& gardees = liste();
            while (places.size() < nombre && !gardees.empty()) {
                places.push_back(std::move(gardees.back()));
                gardees.pop_back();
            }
        }
        for (auto& p : places) {
            p->tampon.effacer();
            p->tranche = 0;
            p->prete = false;
            p->echec = nullptr;
        }
        while (places.size() < nombre)
            places.push_back(std::make_unique<Place>());
        return places;
    }

    // Gives the places back, whatever ends the writing.
    class Retour {
    public:
        explicit Retour(Places& places) : m_places(places) {}
        ~Retour() {
            std::lock_guard l(verrou());
            for (auto& p : m_places)
                liste().push_back(std::move(p));
        }
        Retour(const Retour&) = delete;
        Retour& operator=(const Retour&) = delete;

    private:
        Places& m_places;
    };

private:
    static std::mutex& verrou() {
        static std::mutex* const v = new std::mutex;
        return *v;
    }
    static Places& liste() {
        static Places* const l = new Places;
        return *l;
    }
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
    PlacesGardees::Places places = PlacesGardees::prendre(nbPlaces);
    // Gives them back when the writing ends, its threads joined.
    const PlacesGardees::Retour retour(places);

    std::mutex verrou;
    std::condition_variable prete; // the slice the output waits for is done
    std::size_t prochaine = 0;     // the next slice a thread takes
    std::size_t sorties = 0;       // the slices written out
    bool attendue = false;         // the output waits for slice number sorties
    bool arret = false;            // a slice failed: everything stops

    auto travailler = [&](unsigned fil) {
        for (;;) {
            std::size_t t;
            {
                std::unique_lock l(verrou);
                if (arret || prochaine == nbTranches)
                    return;
                t = prochaine++;
                places[t % nbPlaces]->libre.wait(l,
                                                 [&] { return arret || t < sorties + nbPlaces; });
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
            bool reveiller;
            {
                std::lock_guard l(verrou);
                p.tranche = t;
                p.echec = echec;
                p.prete = true;
                reveiller = attendue && t == sorties;
            }
            if (reveiller)
                prete.notify_one();
        }
    };
    // Everything waiting wakes up to find arret.
    auto arreter = [&] {
        for (const auto& p : places)
            p->libre.notify_all();
        prete.notify_all();
    };

    // The slices go out in their order: the next one once it is done, with those done after it
    // in a row, in one write. A failed slice, or a stop, ends the output.
    std::exception_ptr echec;
    auto sortir = [&] {
        std::string_view morceaux[kMorceauxMax];
        while (sorties < nbTranches && !echec) {
            std::size_t n = 0;
            {
                std::unique_lock l(verrou);
                auto faite = [&](std::size_t t) {
                    const Place& p = *places[t % nbPlaces];
                    return p.prete && p.tranche == t;
                };
                attendue = true;
                prete.wait(l, [&] { return arret || faite(sorties); });
                attendue = false;
                if (!faite(sorties))
                    return;
                while (n < kMorceauxMax && sorties + n < nbTranches && faite(sorties + n) &&
                       !echec) {
                    const Place& p = *places[(sorties + n) % nbPlaces];
                    echec = p.echec;
                    if (!echec)
                        morceaux[n++] = p.tampon.contenu();
                }
            }
            sortie.ecrireDirect(morceaux, n);
            {
                std::lock_guard l(verrou);
                for (std::size_t i = 0; i < n; ++i) {
                    Place& p = *places[(sorties + i) % nbPlaces];
                    p.tampon.effacer();
                    p.prete = false;
                }
                sorties += n;
                arret = arret || echec != nullptr;
            }
            if (echec) {
                arreter();
            } else {
                for (std::size_t i = 0; i < n; ++i)
                    places[(sorties - n + i) % nbPlaces]->libre.notify_all();
            }
        }
    };

    std::vector<std::thread> fils;
    fils.reserve(nbFils);
    try {
        for (unsigned i = 0; i < nbFils; ++i)
            fils.emplace_back(travailler, i);
    } catch (const std::system_error&) {
        // The system has no more threads to give: those started take every slice between them.
    }
    if (fils.empty()) {
        ecrireTranche(sortie, 0, nbElements, 0);
        return;
    }
    sortir();
    for (std::thread& f : fils)
        f.join();
    if (echec)
        std::rethrow_exception(echec);
}
