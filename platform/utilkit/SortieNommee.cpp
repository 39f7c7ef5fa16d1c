#include <utilkit/SortieNommee.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Writes every byte, through short writes and interruptions. False with errno.
bool ecrireTout(int fd, std::string_view octets) {
    while (!octets.empty()) {
        const ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool estDossier(const std::string& chemin) {
    struct stat s {};
    return ::stat(chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

} // namespace

bool SortieNommee::ecrireDedans(const std::string& chemin) {
    struct stat s {};
    if (::lstat(chemin.c_str(), &s) != 0)
        return false; // not taken yet: a new file
    if (S_ISREG(s.st_mode) || S_ISDIR(s.st_mode))
        return false;
    // A link to a folder is that folder, which the caller refuses; any other link is written
    // through, a dangling one creating its target as the shell does.
    return !(S_ISLNK(s.st_mode) && estDossier(chemin));
}

int SortieNommee::ouvrirDedans(const std::string& chemin) {
    const int fd =
        ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // Waiting was only to be avoided for the opening: the writes block as they normally do.
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux < 0 || ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK) < 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

bool SortieNommee::ecrireDirectement(const std::string& chemin, std::string_view octets,
                                     std::string& erreur) {
    const int fd = ouvrirDedans(chemin);
    bool ok = fd >= 0 && ecrireTout(fd, octets);
    int e = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (!ok)
        erreur = std::strerror(e);
    return ok;
}

bool SortieNommee::ecrireEntier(const std::string& chemin, std::string_view octets,
                                std::string& erreur) {
    if (estDossier(chemin)) {
        erreur = "is a directory";
        return false;
    }
    if (ecrireDedans(chemin))
        return ecrireDirectement(chemin, octets, erreur);
    // Beside the final name, so that the rename stays within one file system; never opened
    // through a link planted under its name.
    const std::string temporaire = chemin + ".part-" + std::to_string(::getpid());
    const int fd =
        ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        erreur = std::strerror(errno);
        return false;
    }
    bool ok = ecrireTout(fd, octets);
    int e = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        erreur = std::strerror(e);
        std::remove(temporaire.c_str());
    }
    return ok;
}
