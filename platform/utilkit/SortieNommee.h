#pragma once

#include <helvo/Export.h>

#include <string>
#include <string_view>

// A file that a command writes whole under a name it is given (a trace, a report page, a log
// made from a description). A plain file, or a name not taken yet, is written to a temporary
// file beside it and renamed over it once complete, so that a write that fails never leaves a
// cut file under the name. A name that leads elsewhere, a symbolic link or a device, FIFO or
// socket (/dev/null, /dev/stdout, a pipe made by mkfifo), is written into as the shell's > writes
// it: a rename would put a plain file in its place (as root, in place of /dev/null itself).
class HELVO_EXPORT SortieNommee {
public:
    // Whether the output named chemin is written into rather than replaced: it is a symbolic
    // link (not one to a folder) or a device, FIFO or socket.
    static bool ecrireDedans(const std::string& chemin);

    // Opens chemin to write into it, a plain file behind a link emptied first: the descriptor,
    // or -1 with errno. A FIFO that nobody reads fails at once (ENXIO) instead of waiting for a
    // reader.
    static int ouvrirDedans(const std::string& chemin);

    // Writes octets into chemin, opened as ouvrirDedans opens it, with no temporary file. False,
    // with the system's reason of the call that failed.
    static bool ecrireDirectement(const std::string& chemin, std::string_view octets,
                                  std::string& erreur);

    // Writes octets as the whole output named chemin, into it or through a temporary file
    // renamed over it (see above). False, with the reason, when it could not: "is a directory",
    // or the system's reason of the call that failed.
    static bool ecrireEntier(const std::string& chemin, std::string_view octets,
                             std::string& erreur);
};
