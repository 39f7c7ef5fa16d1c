/*
 * Adapts numbers and colons to the dictionary language when a text is shown, working on a copy.
 */
#include <screenbase/TexteEcran.h>

#include <phrasebook/PhraseBook.h>

namespace {

bool chiffre(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool TexteEcran::francais() {
    return langueDictionnaires().rfind("fr", 0) == 0;
}

std::string TexteEcran::nombres(std::string_view texte) {
    std::string s(texte);
    if (!francais())
        return s;
    // Only a point between two digits changes, so a final full stop stays; the bounds keep both
    // neighbours inside the text.
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == '.' && chiffre(s[i - 1]) && chiffre(s[i + 1]))
            s[i] = ',';
    return s;
}

std::string TexteEcran::deuxPoints(std::string_view texte) {
    std::string s(texte);
    if (francais())
        return s;
    // Erases the blank after the bracket: "(0106) : BSI" becomes "(0106): BSI".
    for (std::size_t p = s.find(") : "); p != std::string::npos; p = s.find(") : ", p + 1))
        s.erase(p + 1, 1);
    return s;
}

std::string TexteEcran::valeur(std::string_view texte) {
    return nombres(deuxPoints(texte));
}
