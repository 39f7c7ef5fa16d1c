/*
 * Turns a key into text by indexing a table with its code.
 */
#include <term/ToucheTerminal.h>
#include <term/Utf8.h>

std::string ToucheTerminal::nom() const {
    // Same order as Code: F1 is 16 and its name has index 16. "Char" only holds its place.
    static const char* const noms[] = {
        "None", "Char",  "Enter", "Esc",  "Tab",  "Backspace", "Delete", "Insert", "Up", "Down",
        "Left", "Right", "PgUp",  "PgDn", "Home", "End",       "F1",     "F2",     "F3", "F4",
        "F5",   "F6",    "F7",    "F8",   "F9",   "F10",       "F11",    "F12"};
    if (code == CARACTERE)
        return "'" + utf8::encoder(caractere) + "'";
    if (code >= AUCUNE && code <= F12)
        return noms[code];
    return "?";
}
