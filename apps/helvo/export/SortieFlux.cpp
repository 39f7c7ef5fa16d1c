#include "SortieFlux.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

SortieFlux::SortieFlux(int descripteur) : m_descripteur(descripteur) {
    m_bloc.reserve(kTailleBloc + 64 * 1024);
}

SortieFlux::~SortieFlux() {
    vider();
}

bool SortieFlux::vider() {
    const char* p = m_bloc.data();
    std::size_t reste = m_erreur.empty() ? m_bloc.size() : 0;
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
    m_bloc.clear();
    return m_erreur.empty();
}
