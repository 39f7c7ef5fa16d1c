#include "SortieFlux.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

SortieFlux::SortieFlux(int descripteur)
    : m_descripteur(descripteur), m_bloc(new char[kTailleBloc]), m_capacite(kTailleBloc) {}

SortieFlux::~SortieFlux() {
    vider();
}

void SortieFlux::ajouter(std::string_view texte) {
    char* p = reserver(texte.size());
    std::memcpy(p, texte.data(), texte.size());
    valider(p + texte.size());
}

void SortieFlux::agrandir(std::size_t n) {
    vider();
    if (n > m_capacite) {
        m_bloc.reset(new char[n]);
        m_capacite = n;
    }
}

bool SortieFlux::vider() {
    const char* p = m_bloc.get();
    std::size_t reste = m_erreur.empty() ? m_taille : 0;
    while (reste > 0) {
        const ssize_t n = ::write(m_descripteur, p, reste);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_erreur = std::strerror(n < 0 ? errno : EIO);
            break;
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }
    m_taille = 0;
    return m_erreur.empty();
}
