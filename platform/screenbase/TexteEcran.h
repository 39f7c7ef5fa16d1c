#pragma once

#include <string>
#include <string_view>

// How the screens write what the library hands them in one form for every language: the decimal
// separator of numbers and the blank before a colon. Only what is shown changes; the texts kept
// by the windows, the trace and the dump keep their own form.
class TexteEcran {
public:
    // True when the dictionaries in use are French.
    static bool francais();
    // A number written with a decimal point ("11.9 V") takes the separator of the language: a
    // comma in French ("11,9 V"), the point elsewhere.
    static std::string nombres(std::string_view texte);
    // French typography puts a blank before a colon ("Défaut (0106) : BSI"); other languages do
    // not ("Fault (0106): BSI"). Only the colons that follow a bracketed code are concerned.
    static std::string deuxPoints(std::string_view texte);
    // Both of the above.
    static std::string valeur(std::string_view texte);
};
