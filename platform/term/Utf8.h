#pragma once

#include <helvo/Export.h>

#include <string>
#include <string_view>

// UTF-8 helpers of the terminal: every text drawn goes through them, so that a cell always holds
// one whole character and the width of each character is known, whatever the locale.
namespace utf8 {

// Decodes the character that starts at pos and moves pos past it. Bytes that are no character
// give U+FFFD, one for each maximal invalid part (a byte that starts no character, or the start
// of a character cut short), as the JSON library and the exports replace them.
HELVO_EXPORT char32_t lireCaractere(std::string_view texte, std::size_t& pos);
HELVO_EXPORT std::string encoder(char32_t c);
// The text with each maximal invalid part replaced by U+FFFD, as lireCaractere reads it and
// the screens draw it; well-formed text comes back as it is. Texts
// taken from outside (the databases) go through it before any output that must be UTF-8.
HELVO_EXPORT std::string remplacerInvalides(std::string_view texte);
// Columns taken by a character: 0 for combining marks, 2 for wide (East Asian, emoji), 1 for the
// rest. Control characters count 1: they are drawn as blanks.
HELVO_EXPORT int largeurCaractere(char32_t c);
HELVO_EXPORT int largeurTexte(std::string_view texte);
// The longest start of the text that fits in the width; when the text is cut its last column
// shows an ellipsis.
HELVO_EXPORT std::string tronquer(std::string_view texte, int largeur);
// The text cut or padded with blanks to exactly the width; alignement -1 left, 0 centre, 1 right.
HELVO_EXPORT std::string ajuster(std::string_view texte, int largeur, int alignement = -1);
// Every control character (newline, tab, escape...) replaced by a blank.
HELVO_EXPORT std::string sansControles(std::string_view texte);
// Cuts a text into lines of at most the width, at blanks where possible.
HELVO_EXPORT std::string couperEnLignes(std::string_view texte, int largeur, std::string* reste);

} // namespace utf8
