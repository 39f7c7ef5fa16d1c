#include "SortieFlux.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/uio.h>
#include <unistd.h>

SortieFlux::SortieFlux(int descripteur)
    : m_descripteur(descripteur), m_bloc(new char[kTailleBloc]), m_capacite(kTailleBloc) {}

SortieFlux::SortieFlux(EnMemoire)
    : m_descripteur(-1), m_bloc(new char[kTailleBloc]), m_capacite(kTailleBloc) {}

SortieFlux::~SortieFlux() {
    vider();
}

void SortieFlux::ajouter(std::string_view texte) {
    char* p = reserver(texte.size());
    std::memcpy(p, texte.data(), texte.size());
    valider(p + texte.size());
}

void SortieFlux::ecrireDirect(std::string_view texte) {
    ecrireDirect(&texte, 1);
}

void SortieFlux::ecrireDirect(const std::string_view* textes, std::size_t n) {
    if (m_descripteur < 0) {
        for (std::size_t i = 0; i < n; ++i)
            ajouter(textes[i]);
        return;
    }
    if (vider())
        ecrireTout(textes, n);
}

void SortieFlux::agrandir(std::size_t n) {
    if (m_descripteur < 0) {
        const std::size_t capacite = std::max(2 * m_capacite, m_taille + n);
        std::unique_ptr<char[]> bloc(new char[capacite]);
        std::memcpy(bloc.get(), m_bloc.get(), m_taille);
        m_bloc = std::move(bloc);
        m_capacite = capacite;
        return;
    }
    vider();
    if (n > m_capacite) {
        m_bloc.reset(new char[n]);
        m_capacite = n;
    }
}

bool SortieFlux::ecrireTout(const std::string_view* textes, std::size_t n) {
    constexpr std::size_t kMax = 64;
    iovec morceaux[kMax];
    while (n > 0 && m_erreur.empty()) {
        const std::size_t lot = std::min(n, kMax);
        std::size_t reste = 0;
        for (std::size_t i = 0; i < lot; ++i) {
            morceaux[i] = {const_cast<char*>(textes[i].data()), textes[i].size()};
            reste += textes[i].size();
        }
        preallouer(reste);
        // A write that takes part of the texts goes on from where it stopped.
        iovec* p = morceaux;
        std::size_t nb = lot;
        while (reste > 0) {
            const ssize_t ecrits = ::writev(m_descripteur, p, static_cast<int>(nb));
            if (ecrits < 0 && errno == EINTR)
                continue;
            if (ecrits <= 0) {
                m_erreur = std::strerror(ecrits < 0 ? errno : EIO);
                return false;
            }
            auto k = static_cast<std::size_t>(ecrits);
            reste -= k;
            while (nb > 0 && k >= p->iov_len) {
                k -= p->iov_len;
                ++p;
                --nb;
            }
            if (nb > 0) {
                p->iov_base = static_cast<char*>(p->iov_base) + k;
                p->iov_len -= k;
            }
        }
        textes += lot;
        n -= lot;
    }
    return m_erreur.empty();
}

namespace {

// Into a regular file of a local file system that sets room aside page by page for its delayed
// allocation (ext4, XFS), the blocks of a write are worth allocating before it: the file system
// then copies into blocks it holds (on ext4, writing the 33 MB of a large dump takes a third
// less time). Elsewhere, over the network say, an allocation may cost a round trip of its own.
// A file opened to append is left alone, since where its writes go is only known as each one is
// made.
bool preallocationUtile(int descripteur) {
    const int drapeaux = ::fcntl(descripteur, F_GETFL);
    struct stat etat {};
    struct statfs systeme {};
    return drapeaux >= 0 && (drapeaux & O_APPEND) == 0 && ::fstat(descripteur, &etat) == 0 &&
           S_ISREG(etat.st_mode) && ::fstatfs(descripteur, &systeme) == 0 &&
           (systeme.f_type == EXT4_SUPER_MAGIC || systeme.f_type == XFS_SUPER_MAGIC);
}

} // namespace

// The blocks allocated leave the size of the file as it is. A failure, or a position that
// cannot be told, only ends the attempts: the write itself tells whether there is room.
void SortieFlux::preallouer(std::size_t n) {
    if (m_preallocation < 0)
        m_preallocation = preallocationUtile(m_descripteur) ? 1 : 0;
    if (m_preallocation == 0 || n == 0)
        return;
    const off_t position = ::lseek(m_descripteur, 0, SEEK_CUR);
    if (position < 0 ||
        ::fallocate(m_descripteur, FALLOC_FL_KEEP_SIZE, position, static_cast<off_t>(n)) != 0)
        m_preallocation = 0;
}

bool SortieFlux::vider() {
    if (m_descripteur < 0)
        return true;
    const std::string_view bloc(m_bloc.get(), m_taille);
    const bool ok = ecrireTout(&bloc, 1);
    m_taille = 0;
    return ok;
}
