/*
 * Turns a Windows path into a local one by working on its text alone, without looking at the disk;
 * the short form takes its root from the host settings.
 */
#include <utilkit/CheminLocal.h>

#include <utilkit/ReglagesHote.h>

#include <algorithm>
#include <cctype>

std::string cheminLocal(const std::string& chemin, const std::string& racine) {
    bool lecteur = chemin.size() >= 2 && chemin[1] == ':' &&
                   std::isalpha(static_cast<unsigned char>(chemin[0]));
    if (!lecteur && chemin.find('\\') == std::string::npos)
        return chemin;
    std::string reste = lecteur ? chemin.substr(2) : chemin;
    std::replace(reste.begin(), reste.end(), '\\', '/');
    if (!lecteur && !reste.starts_with('/'))
        return reste; // relative: stays relative
    // Leaves exactly one slash at the join. With slashes only, as in "c:\", the search gives npos
    // and erase empties the text, so the result is the root itself.
    reste.erase(0, reste.find_first_not_of('/'));
    std::string base = racine.empty() ? "/" : racine;
    if (!base.ends_with('/'))
        base += '/';
    return base + reste;
}

std::string cheminLocal(const std::string& chemin) {
    return cheminLocal(chemin, ReglagesHote::instance().racineWindows);
}
