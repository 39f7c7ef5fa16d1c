#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// What the trace recorder does in the folder of its documents: the temporary file of a document,
// the final name that replaces no trace, the removal of what killed runs left behind and of the
// oldest time-stamped traces.
class DossierTraces {
public:
    // Creates the temporary file of the document to be named `final`, in the same folder, under
    // a name no other process can guess or plant beforehand (FINAL.part-XXXXXXXXXXXX): created
    // exclusively, never through a link. The file stays locked while the descriptor is open, so
    // that no other run takes it for one left behind. Returns the descriptor, or -1 with errno.
    static int creerTemporaire(const std::string& final, std::string& temporaire);

    // The time-stamped name of a document, base-NNN.json, for n from 1 (at least three digits).
    static std::string nomNumerote(const std::string& base, unsigned n);
    // Gives the temporary file the first name base-NNN.json that no file holds, without ever
    // replacing one, even when other runs complete at the same time. 0 and the name given, or
    // the errno of the failure.
    static int placerSansRemplacer(const std::string& temporaire, const std::string& base,
                                   std::string& final);

    // Tells whether a file name is that of a time-stamped trace, trace-YYYYMMDD-HHMMSS.json or
    // trace-YYYYMMDD-HHMMSS-N.json, and gives its order: the time, then the number.
    static bool estTraceHorodatee(std::string_view nom, unsigned long long& horodatage,
                                  unsigned long& numero);
    // Removes the oldest time-stamped traces of the folder so that `garder` remain (0: none is
    // removed). Other files are left alone.
    static void garderRecentes(const std::string& dossier, std::size_t garder);

    // Removes the temporary traces of runs that died: files of this user named *.part-XXXX that
    // hold nothing or the start of a trace, that no run holds open, and that were not written
    // for `age`.
    static void retirerAbandonnes(const std::string& dossier,
                                  std::chrono::seconds age = std::chrono::seconds(60));
};
