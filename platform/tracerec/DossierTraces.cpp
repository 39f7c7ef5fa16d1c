#include <tracerec/DossierTraces.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kPart = ".part-";
// How every document starts, as TraceRecorder writes it.
constexpr std::string_view kDebutDocument = "{\"format\":\"helvo-trace\"";

// Twelve letters or digits from the system's random source: 71 bits, not guessable.
std::string suffixeAleatoire() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char octets[12];
    std::size_t lus = 0;
    while (lus < sizeof octets) {
        ssize_t n = ::getrandom(octets + lus, sizeof octets - lus, 0);
        if (n > 0) {
            lus += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            std::random_device source;
            for (unsigned char& o : octets)
                o = static_cast<unsigned char>(source());
            break;
        }
    }
    std::string s;
    for (unsigned char o : octets)
        s += kAlphabet[o % (sizeof kAlphabet - 1)];
    return s;
}

bool chiffres(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The names of the folder's entries ("." when the folder is empty).
std::vector<std::string> entrees(const std::string& dossier) {
    std::vector<std::string> noms;
    DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
    if (!d)
        return noms;
    while (const dirent* e = ::readdir(d))
        noms.emplace_back(e->d_name);
    ::closedir(d);
    return noms;
}

std::string chemin(const std::string& dossier, const std::string& nom) {
    return dossier.empty() ? nom : (std::filesystem::path(dossier) / nom).string();
}

// A temporary trace that its run left behind: checked on the open file, so that what is removed
// is what was looked at.
bool estAbandonne(const std::string& fichier, const struct stat& avant, std::chrono::seconds age) {
    int fd = ::open(fichier.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool abandonne = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_ino == avant.st_ino &&
                     st.st_dev == avant.st_dev && st.st_uid == ::geteuid() &&
                     std::time(nullptr) - st.st_mtime >= age.count();
    if (abandonne) {
        char debut[kDebutDocument.size()];
        ssize_t n = ::pread(fd, debut, sizeof debut, 0);
        abandonne = n == 0 || (n == static_cast<ssize_t>(sizeof debut) &&
                               std::string_view(debut, sizeof debut) == kDebutDocument);
    }
    // A run that is still writing holds the lock.
    if (abandonne)
        abandonne = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return abandonne;
}

} // namespace

int DossierTraces::creerTemporaire(const std::string& final, std::string& temporaire) {
    for (int essai = 0; essai < 100; ++essai) {
        std::string nom = final + std::string(kPart) + suffixeAleatoire();
        int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            temporaire = std::move(nom);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

std::string DossierTraces::nomNumerote(const std::string& base, unsigned n) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "-%03u.json", n);
    return base + numero;
}

int DossierTraces::placerSansRemplacer(const std::string& temporaire, const std::string& base,
                                       std::string& final) {
    for (unsigned n = 1; n < 100000; ++n) {
        const std::string nom = nomNumerote(base, n);
        if (::renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, nom.c_str(), RENAME_NOREPLACE) ==
            0) {
            final = nom;
            return 0;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        // A file system that cannot rename without replacing: a second link fails as well
        // when the name is taken.
        if (::link(temporaire.c_str(), nom.c_str()) == 0) {
            ::unlink(temporaire.c_str());
            final = nom;
            return 0;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EPERM && errno != EOPNOTSUPP)
            return errno;
        // Nor links: the best that remains is to look first.
        struct stat st;
        if (::lstat(nom.c_str(), &st) == 0)
            continue;
        if (std::rename(temporaire.c_str(), nom.c_str()) != 0)
            return errno;
        final = nom;
        return 0;
    }
    return EEXIST;
}

bool DossierTraces::estTraceHorodatee(std::string_view nom, unsigned long long& horodatage,
                                      unsigned long& numero) {
    constexpr std::string_view kDebut = "trace-", kFin = ".json";
    if (nom.size() < kDebut.size() + 15 + kFin.size() || !nom.starts_with(kDebut) ||
        !nom.ends_with(kFin))
        return false;
    nom.remove_prefix(kDebut.size());
    nom.remove_suffix(kFin.size());
    // YYYYMMDD-HHMMSS, then -N or nothing.
    const std::string_view date = nom.substr(0, 8), heure = nom.substr(9, 6);
    if (nom[8] != '-' || !chiffres(date) || !chiffres(heure))
        return false;
    std::string_view reste = nom.substr(15);
    numero = 0;
    if (!reste.empty()) {
        if (reste[0] != '-' || !chiffres(reste.substr(1)) || reste.size() > 10)
            return false;
        std::from_chars(reste.data() + 1, reste.data() + reste.size(), numero);
    }
    unsigned long long d = 0, h = 0;
    std::from_chars(date.data(), date.data() + date.size(), d);
    std::from_chars(heure.data(), heure.data() + heure.size(), h);
    horodatage = d * 1000000ULL + h;
    return true;
}

void DossierTraces::garderRecentes(const std::string& dossier, std::size_t garder) {
    if (garder == 0)
        return;
    struct Trace {
        unsigned long long horodatage;
        unsigned long numero;
        std::string nom;
    };
    std::vector<Trace> traces;
    for (std::string& nom : entrees(dossier)) {
        Trace t{0, 0, {}};
        if (!estTraceHorodatee(nom, t.horodatage, t.numero))
            continue;
        struct stat st;
        if (::lstat(chemin(dossier, nom).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        t.nom = std::move(nom);
        traces.push_back(std::move(t));
    }
    if (traces.size() <= garder)
        return;
    // The newest first.
    std::sort(traces.begin(), traces.end(), [](const Trace& a, const Trace& b) {
        return std::tie(a.horodatage, a.numero, a.nom) > std::tie(b.horodatage, b.numero, b.nom);
    });
    for (std::size_t i = garder; i < traces.size(); ++i)
        ::unlink(chemin(dossier, traces[i].nom).c_str());
}

void DossierTraces::retirerAbandonnes(const std::string& dossier, std::chrono::seconds age) {
    for (const std::string& nom : entrees(dossier)) {
        const std::size_t part = nom.rfind(kPart);
        if (part == std::string::npos || part == 0)
            continue;
        const std::string_view suffixe = std::string_view(nom).substr(part + kPart.size());
        if (suffixe.empty() || !std::all_of(suffixe.begin(), suffixe.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c));
            }))
            continue;
        const std::string fichier = chemin(dossier, nom);
        struct stat st;
        if (::lstat(fichier.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (estAbandonne(fichier, st, age))
            ::unlink(fichier.c_str());
    }
}
