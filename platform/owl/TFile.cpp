#include <owl/TFile.h>

#include <utilkit/FichierLecture.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Large enough that a whole log of a few hundred kilobytes takes a handful of system calls,
// small enough to sit on any heap without notice.
constexpr std::size_t kTailleTampon = 64 * 1024;
} // namespace

TFile::TFile(const std::string& nom, unsigned mode) {
    Open(nom, mode);
}

TFile::~TFile() {
    Close();
}

bool TFile::Open(const std::string& nom, unsigned mode) {
    Close();
    if (mode != ReadOnly || nom.empty())
        return false;
    // A directory opens for reading on Linux but is not a file; a fifo or a device would block
    // or never end, which no fault log does.
    FichierLecture fichier(nom);
    if (!fichier.ouvert())
        return false;
    int fd = fichier.liberer();
    if (!m_tampon)
        m_tampon = std::make_unique<unsigned char[]>(kTailleTampon);
    m_fd = fd;
    m_debut = m_fin = 0;
    m_position = 0;
    return true;
}

bool TFile::remplirTampon() {
    m_debut = m_fin = 0;
    for (;;) {
        ssize_t lu = ::read(m_fd, m_tampon.get(), kTailleTampon);
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu <= 0)
            return false;
        m_fin = static_cast<std::size_t>(lu);
        return true;
    }
}

unsigned TFile::lireLentement(void* tampon, unsigned nbOctets) {
    if (m_fd < 0 || tampon == nullptr)
        return 0;
    auto* dest = static_cast<unsigned char*>(tampon);
    std::size_t copies = 0;
    while (copies < nbOctets) {
        if (m_debut == m_fin && !remplirTampon())
            break;
        std::size_t n = std::min<std::size_t>(nbOctets - copies, m_fin - m_debut);
        std::memcpy(dest + copies, m_tampon.get() + m_debut, n);
        m_debut += n;
        copies += n;
    }
    m_position += copies;
    return static_cast<unsigned>(copies);
}

int TFile::DescripteurPartage() const {
    return m_fd < 0 ? -1 : ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
}

bool TFile::Close() {
    if (m_fd < 0)
        return false;
    int rc = ::close(m_fd);
    m_fd = -1;
    m_debut = m_fin = 0;
    return rc == 0;
}
