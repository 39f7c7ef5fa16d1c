/*
 * Points the standard error descriptor at a temporary file and back; a non-null m_fichier marks a
 * running capture, so a repeated start or stop does nothing.
 */
#include <term/CaptureErreurs.h>

#include <unistd.h>

bool CaptureErreurs::demarrer() {
    if (m_fichier)
        return true;
    m_fichier = std::tmpfile();
    if (!m_fichier)
        return false;
    // Text still buffered must reach the old target before the descriptor changes.
    std::fflush(stderr);
    m_sauvegarde = ::dup(STDERR_FILENO);
    if (m_sauvegarde < 0 || ::dup2(::fileno(m_fichier), STDERR_FILENO) < 0) {
        std::fclose(m_fichier);
        m_fichier = nullptr;
        return false;
    }
    return true;
}

int CaptureErreurs::capture() const {
    return m_fichier ? ::fileno(m_fichier) : -1;
}

void CaptureErreurs::arreter() {
    if (!m_fichier)
        return;
    // Buffered text belongs to the capture, so it goes there first.
    std::fflush(stderr);
    ::dup2(m_sauvegarde, STDERR_FILENO);
    ::close(m_sauvegarde);
    m_sauvegarde = -1;
    std::rewind(m_fichier);
    char tampon[4096];
    std::size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, m_fichier)) > 0) {
        ssize_t e = ::write(STDERR_FILENO, tampon, n);
        (void)e;
    }
    std::fclose(m_fichier);
    m_fichier = nullptr;
}
