#pragma once

#include <helvo/Export.h>

#include <cstddef>
#include <string>

// A file opened for reading that is sure to be a regular file. Opening never waits: a FIFO
// without a writer, a terminal or a device is refused instead of being waited for, so that a
// wrong path in the settings or on the command line cannot hang a run before its first screen.
class HELVO_EXPORT FichierLecture {
public:
    enum class Etat { Ouvert, Absent, Dossier, PasUnFichier, Illisible };

    explicit FichierLecture(const std::string& chemin);
    ~FichierLecture();
    FichierLecture(const FichierLecture&) = delete;
    FichierLecture& operator=(const FichierLecture&) = delete;

    Etat etat() const { return m_etat; }
    bool ouvert() const { return m_etat == Etat::Ouvert; }
    // Why the file cannot be read, as the end of a message ("does not exist", "is a directory",
    // "is not a regular file", "cannot be read (Permission denied)"); empty when it is open.
    std::string raison() const;

    // Hands the descriptor (close-on-exec, blocking reads) to the caller, who closes it.
    int liberer();
    // Reads up to n bytes: the count, 0 at the end of the file, -1 on a read error.
    long lire(char* tampon, std::size_t n);
    // Appends the rest of the file; false on a read error.
    bool lireTout(std::string& contenu);

private:
    int m_fd = -1;
    Etat m_etat = Etat::Absent;
    int m_erreur = 0;
};
