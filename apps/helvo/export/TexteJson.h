#pragma once

#include <string>
#include <string_view>

// The pieces of JSON text that helvo's exports write field by field, without a document tree.
// Each writes exactly what nlohmann::json's dump() writes for the same value, so that a stream
// of these is the document the tree would have given.

// Appends texte as a JSON string, quotes included: '"', '\\' and the control characters escaped
// as dump() escapes them, other characters as they are. A byte sequence that is not UTF-8 is
// written as U+FFFD, one for each maximal invalid part, as dump() does with its replacing error
// handler.
void ajouterChaineJson(std::string& sortie, std::string_view texte);

// Appends texte with every maximal invalid UTF-8 part replaced by U+FFFD, and nothing escaped:
// for the outputs that are not JSON.
void ajouterUtf8(std::string& sortie, std::string_view texte);

// Appends the JSON number of a double as dump() writes it: the shortest digits that read back
// as the same double, "1.0" for one, exponents as "1e+26". The value must be finite.
void ajouterDoubleJson(std::string& sortie, double valeur);

// Appends a 32-bit float read from a log as the exports write it: the shortest decimal that
// reads back as the same float, written as a JSON number (what dump() writes for the double of
// that decimal); a NaN or an infinity as the string "nan", "inf" or "-inf".
void ajouterReelJson(std::string& sortie, float valeur);

// Appends an integer in decimal.
void ajouterEntier(std::string& sortie, long long valeur);
void ajouterNaturel(std::string& sortie, unsigned long long valeur);
