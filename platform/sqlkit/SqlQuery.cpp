/*
 * Builds query texts by plain string editing; nothing here parses SQL.
 */
#include <sqlkit/SqlQuery.h>

void SqlQuery::remplacer(std::string& requete, const std::string& motif,
                         const std::string& valeur) {
    // An empty placeholder matches at each position, so the loop would never end.
    if (motif.empty())
        return;
    std::string::size_type pos = requete.find(motif);
    while (pos != std::string::npos) {
        requete.replace(pos, motif.size(), valeur);
        // Resuming after the inserted value lets "a" become "aa" without looping.
        pos = requete.find(motif, pos + valeur.size());
    }
}

namespace {
bool estLettre(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
} // namespace

bool SqlQuery::estIdentifiant(std::string_view nom) {
    if (nom.empty() || nom.size() > 128 || !estLettre(nom.front()))
        return false;
    for (char c : nom) {
        if (!estLettre(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

std::string SqlQuery::citerIdentifiant(std::string_view nom) {
    std::string cite;
    cite.reserve(nom.size() + 2);
    cite += '"';
    // An inner quote is doubled: a"b becomes "a""b".
    for (char c : nom) {
        if (c == '"')
            cite += '"';
        cite += c;
    }
    cite += '"';
    return cite;
}
