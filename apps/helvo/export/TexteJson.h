#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The pieces of JSON text that helvo's exports write field by field, without a document tree.
// Each writes exactly what nlohmann::json's dump() writes for the same value, so that a stream
// of these is the document the tree would have given. The ecrire... functions write at p, in
// room the caller has reserved (at most the borne... of the piece), and return the end of what
// they wrote; the ajouter... ones append to a string.

// At most what a string of n bytes becomes once escaped (a control character takes six).
constexpr std::size_t borneChaineJson(std::size_t n) {
    return 6 * n + 2;
}
// At most what a number takes.
constexpr std::size_t kBorneNombre = 32;

// texte as a JSON string, quotes included: '"', '\\' and the control characters escaped as
// dump() escapes them, other characters as they are. A byte sequence that is not UTF-8 is
// written as U+FFFD, one for each maximal invalid part, as dump() does with its replacing error
// handler.
char* ecrireChaineJson(char* p, std::string_view texte);
void ajouterChaineJson(std::string& sortie, std::string_view texte);

// texte with every maximal invalid UTF-8 part replaced by U+FFFD, nothing escaped: for the
// outputs that are not JSON. At most 3 bytes for each byte of texte.
char* ecrireUtf8(char* p, std::string_view texte);
void ajouterUtf8(std::string& sortie, std::string_view texte);

// The JSON number of a double as dump() writes it ("1.0", "1e+26"). The value must be finite.
char* ecrireDoubleJson(char* p, double valeur);

// A 32-bit float read from a log as the exports write it: the shortest decimal that reads back
// as the same float, written as a JSON number (what dump() writes for the double of that
// decimal); a NaN or an infinity as the string "nan", "inf" or "-inf".
char* ecrireReelJson(char* p, float valeur);
void ajouterReelJson(std::string& sortie, float valeur);

// An integer in decimal.
char* ecrireEntier(char* p, long long valeur);
char* ecrireNaturel(char* p, unsigned long long valeur);
void ajouterEntier(std::string& sortie, long long valeur);
void ajouterNaturel(std::string& sortie, unsigned long long valeur);

// Copies texte at p.
inline char* copier(char* p, std::string_view texte) {
    if (!texte.empty())
        std::memcpy(p, texte.data(), texte.size());
    return p + texte.size();
}
