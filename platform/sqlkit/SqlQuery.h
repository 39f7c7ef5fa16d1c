#pragma once

#include <string>
#include <string_view>

// Helpers on query texts.
class SqlQuery {
public:
    // Replaces every occurrence of the placeholder in the query text by the value; text that
    // the replacement brings in is not searched again.
    static void remplacer(std::string& requete, const std::string& motif,
                          const std::string& valeur);

    // True for a plain SQL identifier: a letter or '_', then letters, digits or '_', at most
    // 128 characters. Only such names are put into a query text.
    static bool estIdentifiant(std::string_view nom);
    // The identifier between double quotes, so that a name that happens to be a keyword still
    // names a table.
    static std::string citerIdentifiant(std::string_view nom);
};
