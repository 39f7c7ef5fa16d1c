#include "PoolChargement.h"

#include "ChargeurJournal.h"

#include <debugout/DebugStream.h>
#include <utilkit/ReglagesHote.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

struct PoolChargement::Travailleur {
    pid_t pid = -1;
    int taches = -1;                 // the parent writes the paths here
    int resultats = -1;              // and reads the results here
    std::deque<std::size_t> enCours; // the logs sent to it, oldest first
    // The copy of its repertoire, filled from its results.
    RepertoireDefauts* repertoire = nullptr;
};

namespace {

// How many logs wait in one worker: one being loaded, one ready to start at once.
constexpr std::size_t kEnAttenteParTravailleur = 2;
// How many logs per worker may be loaded and not yet handed over: room for the workers to go on
// while the oldest log of the window is still being loaded (results are handed over in order).
constexpr std::size_t kFenetreParTravailleur = 8;
// The room of the pipes the results come back in, over every worker: a worker whose result fits
// goes on to its next log at once instead of waiting for the parent to read it. A log of 5,000
// faults gives about 80 KB, 350 KB the first time a worker meets them; the default room is 64 KB.
constexpr std::size_t kPlaceResultats = 16u << 20;
constexpr std::size_t kPlaceResultatsMin = 64u << 10;
constexpr std::size_t kPlaceResultatsMax = 1u << 20;

bool ecrireTout(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// False at the end of the stream or on an error, before n bytes were read.
bool lireTout(int fd, char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::read(fd, p, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// The worker: loads each path it reads, writes its result back, stops at the end of the stream.
[[noreturn]] void travailler(int taches, int resultats, bool evenements) {
    ChargeurJournal chargeur(evenements);
    std::string message;
    std::string chemin;
    for (;;) {
        std::uint32_t longueur = 0;
        if (!lireTout(taches, reinterpret_cast<char*>(&longueur), sizeof longueur))
            break;
        chemin.resize(longueur);
        if (!lireTout(taches, chemin.data(), longueur))
            break;
        message.assign(sizeof(std::uint64_t), '\0');
        chargeur.charger(chemin).ecrire(message);
        const std::uint64_t taille = message.size() - sizeof taille;
        std::memcpy(message.data(), &taille, sizeof taille);
        if (!ecrireTout(resultats, message.data(), message.size()))
            break;
        // A large result is not kept for the next log.
        if (message.capacity() > (1u << 20))
            std::string().swap(message);
    }
    DebugStream::flush();
    ::_exit(0);
}

std::string finTravailleur(int statut) {
    if (WIFSIGNALED(statut))
        return "the load stopped: its worker process was killed by signal " +
               std::to_string(WTERMSIG(statut)) + " (" + strsignal(WTERMSIG(statut)) + ")";
    if (WIFEXITED(statut))
        return "the load stopped: its worker process exited with code " +
               std::to_string(WEXITSTATUS(statut));
    return "the load stopped: its worker process ended";
}

} // namespace

PoolChargement::PoolChargement(unsigned nbTravailleurs, bool evenements)
    : m_nbTravailleurs(std::max(1u, nbTravailleurs)), m_evenements(evenements) {}

PoolChargement::~PoolChargement() {
    arreter();
}

bool PoolChargement::demarrer(Travailleur& t, std::string& erreur) {
    int taches[2];
    int resultats[2];
    if (::pipe2(taches, O_CLOEXEC) != 0) {
        erreur = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(resultats, O_CLOEXEC) != 0) {
        erreur = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(taches[0]);
        ::close(taches[1]);
        return false;
    }
    // A pipe left with its default room when the system gives no more: only slower.
    const std::size_t place =
        std::clamp(kPlaceResultats / m_nbTravailleurs, kPlaceResultatsMin, kPlaceResultatsMax);
    (void)::fcntl(resultats[0], F_SETPIPE_SZ, static_cast<int>(place));
    // Nothing buffered in the parent is written twice.
    std::fflush(nullptr);
    DebugStream::flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
        erreur = std::string("cannot start a worker process: ") + std::strerror(errno);
        for (int fd : {taches[0], taches[1], resultats[0], resultats[1]})
            ::close(fd);
        return false;
    }
    if (pid == 0) {
        // Only its own ends: a worker holding another's pipe would keep it from seeing the end.
        for (Travailleur& autre : m_travailleurs) {
            if (autre.taches >= 0)
                ::close(autre.taches);
            if (autre.resultats >= 0)
                ::close(autre.resultats);
        }
        ::close(taches[1]);
        ::close(resultats[0]);
        std::signal(SIGPIPE, SIG_DFL);
        // With about a worker per processor, each decodes its logs itself: a thread of its own
        // for the decoding would only take a share of another worker's processor.
        if (2 * m_nbTravailleurs > std::max(1u, std::thread::hardware_concurrency()))
            ReglagesHote::instance().decodageParallele = false;
        travailler(taches[0], resultats[1], m_evenements);
    }
    ::close(taches[0]);
    ::close(resultats[1]);
    t.pid = pid;
    // A new process starts with an empty repertoire. The copy of the one before stays, for the
    // results that refer to it and are not handed over yet.
    m_repertoires.push_back(std::make_unique<RepertoireDefauts>(m_fiches));
    t.repertoire = m_repertoires.back().get();
    t.taches = taches[1];
    t.resultats = resultats[0];
    return true;
}

// Closes the pipes of every worker (a worker stops at the end of its stream), then waits for
// them: they end together, each giving its memory back, rather than one after the other.
void PoolChargement::arreter() {
    for (Travailleur& t : m_travailleurs) {
        if (t.taches >= 0)
            ::close(t.taches);
        if (t.resultats >= 0)
            ::close(t.resultats);
        t.taches = t.resultats = -1;
    }
    for (Travailleur& t : m_travailleurs) {
        if (t.pid > 0) {
            int statut = 0;
            while (::waitpid(t.pid, &statut, 0) < 0 && errno == EINTR) {
            }
        }
        t.pid = -1;
    }
}

bool PoolChargement::executer(const std::vector<std::string>& journaux, const Traitement& traiter,
                              std::string& erreur) {
    const std::size_t n = journaux.size();
    if (n == 0)
        return true;
    // A worker that died is told by its pipe, not by a signal that stops the parent.
    struct sigaction ignorer = {};
    struct sigaction avant = {};
    ignorer.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignorer, &avant);

    m_travailleurs.resize(std::min<std::size_t>(m_nbTravailleurs, n));
    bool ok = true;
    for (Travailleur& t : m_travailleurs)
        if (!(ok = demarrer(t, erreur)))
            break;

    const std::size_t fenetre = kFenetreParTravailleur * m_travailleurs.size();
    std::size_t suivant = 0;          // the next log never sent
    std::size_t prochain = 0;         // the next log to hand over
    std::deque<std::size_t> aRefaire; // sent to a worker that died before starting them
    std::map<std::size_t, ResultatJournal> prets;
    std::vector<pollfd> attente;
    std::vector<Travailleur*> attendus;
    std::string message;

    // Sends logs while the window has room, each to the least busy worker.
    const auto envoyer = [&] {
        for (;;) {
            const bool refaire = !aRefaire.empty();
            if (!refaire && (suivant == n || suivant - prochain >= fenetre))
                break;
            auto t = std::min_element(m_travailleurs.begin(), m_travailleurs.end(),
                                      [](const Travailleur& a, const Travailleur& b) {
                                          return a.enCours.size() < b.enCours.size();
                                      });
            if (t->enCours.size() >= kEnAttenteParTravailleur)
                break;
            const std::size_t index = refaire ? aRefaire.front() : suivant;
            const std::string& chemin = journaux[index];
            const auto longueur = static_cast<std::uint32_t>(chemin.size());
            std::string tache(reinterpret_cast<const char*>(&longueur), sizeof longueur);
            tache += chemin;
            // A worker that cannot take it has died: its pipe tells it below.
            (void)ecrireTout(t->taches, tache.data(), tache.size());
            t->enCours.push_back(index);
            if (refaire)
                aRefaire.pop_front();
            else
                ++suivant;
        }
    };

    while (ok && prochain < n) {
        for (auto p = prets.find(prochain); p != prets.end(); p = prets.find(prochain)) {
            traiter(prochain, std::move(p->second));
            prets.erase(p);
            ++prochain;
        }
        if (prochain == n)
            break;

        envoyer();

        attente.clear();
        attendus.clear();
        for (Travailleur& t : m_travailleurs)
            if (!t.enCours.empty()) {
                attente.push_back({t.resultats, POLLIN, 0});
                attendus.push_back(&t);
            }
        if (::poll(attente.data(), attente.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            erreur = std::string("cannot wait for the worker processes: ") + std::strerror(errno);
            ok = false;
            break;
        }
        for (std::size_t i = 0; i < attente.size(); ++i) {
            if (attente[i].revents == 0)
                continue;
            Travailleur& t = *attendus[i];
            const std::size_t index = t.enCours.front();
            t.enCours.pop_front();
            std::uint64_t taille = 0;
            bool recu = lireTout(t.resultats, reinterpret_cast<char*>(&taille), sizeof taille);
            if (recu) {
                message.resize(taille);
                recu = lireTout(t.resultats, message.data(), taille);
            }
            if (recu) {
                // The worker gets its next log before this one is read: reading the first
                // results, with every fault new, takes longer than a load.
                envoyer();
                recu = ResultatJournal::lire(message, prets[index], *t.repertoire);
            }
            if (recu) {
                if (message.capacity() > (1u << 20))
                    std::string().swap(message);
                continue;
            }
            // The worker died on this log: the log fails, the others it held go to a new one.
            const pid_t pid = t.pid;
            int statut = 0;
            ::close(t.taches);
            ::close(t.resultats);
            t.taches = t.resultats = -1;
            while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
            }
            t.pid = -1;
            ResultatJournal echec;
            echec.erreur = finTravailleur(statut);
            prets[index] = std::move(echec);
            for (std::size_t reste : t.enCours)
                aRefaire.push_back(reste);
            t.enCours.clear();
            std::sort(aRefaire.begin(), aRefaire.end());
            if (!(ok = demarrer(t, erreur)))
                break;
        }
    }

    arreter();
    m_travailleurs.clear();
    m_repertoires.clear();
    ::sigaction(SIGPIPE, &avant, nullptr);
    return ok;
}
