#include "SortieFlux.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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

bool SortieFlux::vider() {
    if (m_descripteur < 0)
        return true;
    const std::string_view bloc(m_bloc.get(), m_taille);
    const bool ok = ecrireTout(&bloc, 1);
    m_taille = 0;
    return ok;
}
