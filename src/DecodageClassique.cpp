#include "DecodageClassique.h"

#include "PetitBoutiste.h"
#include "TypeValeurClassique.h"

#include <owl/TFile.h>
#include <utilkit/ReglagesHote.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first bytes come soon, so that the load does not wait for its first records; the rest in
// larger reads, each after what is left of the bytes before (the record they end in).
constexpr std::size_t kPremiereLecture = 64 * 1024;
constexpr std::size_t kLecture = 512 * 1024;
// Records are published to the load by this many at a time.
constexpr unsigned int kPublication = 256;
// A shorter log is decoded at once by the load's own thread, in less time than a thread of its
// own can take to start on a busy machine (up to a few milliseconds); a long log's load reads
// the fault table meanwhile. So is every log when the host turns the thread off
// (ReglagesHote::decodageParallele): where each processor has a load of its own already, a
// thread more only takes a share of one.
constexpr unsigned int kSeuilFil = 4096;

// The longest record: key, kind, mileage, count, then 255 values of 4 bytes and their types.
constexpr std::size_t kTailleMax = 8 + 255 * 5;

enum class Etat { ENTIER, INCOMPLET, INVALIDE };

// The record at p, of the bytes before fin: ENTIER, p then after it; INCOMPLET when bytes are
// missing, INVALIDE at a value type of unknown size.
Etat decoderUn(const unsigned char*& p, const unsigned char* fin, EnregistrementClassique& e) {
    const unsigned char* q = p;
    // The key, the kind, the mileage and the number of values.
    if (fin - q < 8)
        return Etat::INCOMPLET;
    e.numLID = q[0];
    e.numAbsolu = q[1];
    e.apparition = q[2] == 0;
    e.km = PetitBoutiste::mot32(q + 3);
    e.nbValeurs = q[7];
    q += 8;
    std::fill(std::begin(e.valeurs), std::end(e.valeurs), 0.0f);
    auto lire = [&q, fin](unsigned char* octets, unsigned int n) {
        if (static_cast<std::size_t>(fin - q) < n)
            return false;
        std::memcpy(octets, q, n);
        q += n;
        return true;
    };
    for (unsigned int position = 0; position < e.nbValeurs; ++position) {
        if (q == fin)
            return Etat::INCOMPLET;
        const unsigned char type = *q++;
        float valeur = 0.0f;
        switch (TypeValeurClassique::lire(type, lire, position, valeur)) {
        case TypeValeurClassique::Lecture::LUE:
            if (position < EnregistrementClassique::kValeursGardees)
                e.valeurs[position] = valeur;
            break;
        case TypeValeurClassique::Lecture::NON_LUE:
            return Etat::INCOMPLET;
        case TypeValeurClassique::Lecture::TYPE_INCONNU:
            return Etat::INVALIDE;
        }
    }
    p = q;
    return Etat::ENTIER;
}

// Up to n bytes at this position of the file; fewer at its end, 0 on a read error.
std::size_t lireA(int descripteur, unsigned char* tampon, std::size_t n, std::size_t position) {
    std::size_t lus = 0;
    while (lus < n) {
        const ssize_t r =
            ::pread(descripteur, tampon + lus, n - lus, static_cast<off_t>(position + lus));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        lus += static_cast<std::size_t>(r);
    }
    return lus;
}

} // namespace

DecodageClassique::DecodageClassique(const TFile& fichier, std::size_t debut, unsigned int nombre)
    : m_debut(debut), m_nombre(nombre), m_fin(debut) {
    const int descripteur = nombre ? fichier.DescripteurPartage() : -1;
    if (descripteur < 0) {
        m_prets.store(kFini, std::memory_order_relaxed);
        return;
    }
    try {
        // Left as it is: each record is written before it is published.
        m_enregistrements = std::make_unique_for_overwrite<EnregistrementClassique[]>(nombre);
        if (nombre < kSeuilFil || !ReglagesHote::instance().decodageParallele)
            executer(descripteur);
        else
            m_fil = std::thread(&DecodageClassique::executer, this, descripteur);
    } catch (const std::exception&) {
        ::close(descripteur);
        m_prets.store(kFini, std::memory_order_relaxed);
    }
}

DecodageClassique::~DecodageClassique() {
    m_arret.store(true, std::memory_order_relaxed);
    if (m_fil.joinable())
        m_fil.join();
}

const EnregistrementClassique* DecodageClassique::attendre(unsigned int i) {
    for (;;) {
        const std::uint32_t etat = m_prets.load(std::memory_order_acquire);
        const std::uint32_t prets = etat & ~kFini;
        if (i < prets) {
            m_vus = prets;
            return &m_enregistrements[i];
        }
        if (etat & kFini)
            return nullptr;
        m_prets.wait(etat, std::memory_order_acquire);
    }
}

void DecodageClassique::executer(int descripteur) {
    unsigned int decodes = 0;
    // The bytes read and not yet decoded, the first at debut + base in the file; consommes of
    // them decoded.
    std::size_t base = 0;
    std::size_t consommes = 0;
    try {
        std::vector<unsigned char> octets;
        struct stat etat;
        // Room for one read and the record it goes on from, or for the rest of the file.
        if (::fstat(descripteur, &etat) == 0 && static_cast<std::size_t>(etat.st_size) > m_debut)
            octets.reserve(
                std::min(static_cast<std::size_t>(etat.st_size) - m_debut, kLecture + kTailleMax));
        bool finFichier = false;
        while (decodes < m_nombre && !m_arret.load(std::memory_order_relaxed)) {
            const unsigned char* p = octets.data() + consommes;
            const unsigned char* fin = octets.data() + octets.size();
            Etat e = Etat::INCOMPLET;
            while (decodes < m_nombre &&
                   (e = decoderUn(p, fin, m_enregistrements[decodes])) == Etat::ENTIER) {
                if (++decodes % kPublication == 0) {
                    m_prets.store(decodes, std::memory_order_release);
                    m_prets.notify_one();
                    if (m_arret.load(std::memory_order_relaxed))
                        break;
                }
            }
            consommes = static_cast<std::size_t>(p - octets.data());
            if (decodes == m_nombre || e == Etat::INVALIDE || finFichier ||
                m_arret.load(std::memory_order_relaxed))
                break;
            // A record goes on beyond the bytes read: the next ones, after what is left of it.
            const bool premiere = base == 0 && octets.empty();
            octets.erase(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(consommes));
            base += consommes;
            consommes = 0;
            const std::size_t avant = octets.size();
            const std::size_t voulu = premiere ? kPremiereLecture : kLecture;
            octets.resize(avant + voulu);
            const std::size_t lus =
                lireA(descripteur, octets.data() + avant, voulu, m_debut + base + avant);
            octets.resize(avant + lus);
            finFichier = lus < voulu;
        }
    } catch (const std::exception&) {
        // Out of memory: the load reads the rest itself.
    }
    ::close(descripteur);
    m_fin = m_debut + base + consommes;
    m_prets.store(decodes | kFini, std::memory_order_release);
    m_prets.notify_one();
}
