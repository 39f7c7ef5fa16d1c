/*
 * Opens a path for reading and keeps the descriptor only when it leads to a regular file. The
 * constructor does all the deciding and sets the state once; raison() then puts that state into
 * words. lireTout() loops on lire(), and both work on the descriptor that liberer() can hand over,
 * after which they fail.
 */
#include <utilkit/FichierLecture.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FichierLecture::FichierLecture(const std::string& chemin) {
    // O_NONBLOCK makes the open of a FIFO return at once instead of waiting for a writer; the
    // kind of file is then known from the descriptor itself, so nothing can be swapped between
    // the check and the read.
    int fd;
    do {
        fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_erreur = errno;
        // ENOTDIR counts as absent too: when "a" is a plain file, nothing can exist at "a/b.ini".
        m_etat = errno == ENOENT || errno == ENOTDIR ? Etat::Absent : Etat::Illisible;
        return;
    }
    struct stat etat {};
    if (::fstat(fd, &etat) != 0) {
        m_erreur = errno;
        m_etat = Etat::Illisible;
    } else if (S_ISDIR(etat.st_mode)) {
        m_etat = Etat::Dossier;
    } else if (!S_ISREG(etat.st_mode)) {
        m_etat = Etat::PasUnFichier;
    } else {
        // O_NONBLOCK served the open only; the other flags are written back as they were read.
        int drapeaux = ::fcntl(fd, F_GETFL);
        if (drapeaux >= 0)
            ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
        // The object takes the descriptor here only; the other outcomes fall through to the close
        // below and leave m_fd at -1.
        m_fd = fd;
        m_etat = Etat::Ouvert;
        return;
    }
    ::close(fd);
}

FichierLecture::~FichierLecture() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string FichierLecture::raison() const {
    switch (m_etat) {
    case Etat::Ouvert:
        return {};
    case Etat::Absent:
        return "does not exist";
    case Etat::Dossier:
        return "is a directory";
    case Etat::PasUnFichier:
        return "is not a regular file";
    case Etat::Illisible:
        break;
    }
    return std::string("cannot be read (") + std::strerror(m_erreur) + ")";
}

// With m_fd at -1 the destructor closes nothing, while etat() still says Ouvert.
int FichierLecture::liberer() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

// The count may be smaller than n before the end of the file. Ask for at least one byte, since 0
// is read as the end.
long FichierLecture::lire(char* tampon, std::size_t n) {
    if (m_fd < 0)
        return -1;
    for (;;) {
        ssize_t lu = ::read(m_fd, tampon, n);
        if (lu < 0 && errno == EINTR)
            continue;
        return static_cast<long>(lu);
    }
}

// When a read fails, contenu keeps the blocks appended before it.
bool FichierLecture::lireTout(std::string& contenu) {
    char tampon[16 * 1024];
    for (;;) {
        long lu = lire(tampon, sizeof tampon);
        if (lu < 0)
            return false;
        if (lu == 0)
            return true;
        contenu.append(tampon, static_cast<std::size_t>(lu));
    }
}
