#pragma once

#include <functional>
#include <string>

// Reads an INI file with inih: "[section]" lines, "key = value" lines, comments starting with
// ";" or "#". Leading blanks are ignored, so an indented line is never taken as the continuation
// of the line before.
class LecteurINI {
public:
    enum class Resultat { Lu, Absent, Erreur };

    // Gets section, key, value and line number of each pair; returns false, after setting its
    // message, to refuse the pair.
    using Traitement =
        std::function<bool(const std::string& section, const std::string& cle,
                           const std::string& valeur, int ligne, std::string& message)>;

    // Absent: the file does not exist. Erreur: it cannot be read or is malformed; erreur then
    // reads "<file>:<line>: <what is wrong>" (or "<file>: ..." when no line is at fault).
    static Resultat lire(const std::string& chemin, const Traitement& traitement,
                         std::string& erreur);

    // The longest line that inih reads whole.
    static constexpr std::size_t kLongueurMax = 196;
};
