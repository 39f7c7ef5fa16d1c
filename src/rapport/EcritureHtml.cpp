/*
 * Appends escaped text and formatted numbers to a page held in memory. Text and attribute values
 * share one escaping routine that differs only in the treatment of quotes, and the appending
 * methods return the object so that calls can be chained.
 */
#include "EcritureHtml.h"

#include <term/Utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

EcritureHtml& EcritureHtml::echapper(std::string_view texte, bool guillemets) {
    // A text that is not UTF-8 (a database label) is written with U+FFFD in place of each
    // invalid sequence, as every other output writes it.
    if (std::any_of(texte.begin(), texte.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        const std::string valide = utf8::remplacerInvalides(texte);
        // The second pass finds the repaired text unchanged and goes on to the escaping, so the
        // recursion stops there.
        if (valide != texte)
            return echapper(valide, guillemets);
    }
    std::size_t debut = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char* remplacement = nullptr;
        switch (texte[i]) {
        case '&':
            remplacement = "&amp;";
            break;
        case '<':
            remplacement = "&lt;";
            break;
        case '>':
            remplacement = "&gt;";
            break;
        case '"':
            if (guillemets)
                remplacement = "&quot;";
            break;
        case '\'':
            if (guillemets)
                remplacement = "&#39;";
            break;
        default:
            // Control characters other than tab and line breaks are not allowed in the page.
            if (static_cast<unsigned char>(texte[i]) < 0x20 && texte[i] != '\t' &&
                texte[i] != '\n' && texte[i] != '\r')
                remplacement = " ";
            break;
        }
        // Unchanged characters are copied in runs: for a<b the run a is written, then the entity,
        // and the final append after the loop writes b.
        if (remplacement) {
            m_page.append(texte.substr(debut, i - debut));
            m_page.append(remplacement);
            debut = i + 1;
        }
    }
    m_page.append(texte.substr(debut));
    return *this;
}

EcritureHtml& EcritureHtml::nombre(unsigned long valeur) {
    char texte[24];
    // The largest 64-bit value has 20 digits, so 24 characters are enough.
    auto fin = std::to_chars(texte, texte + sizeof texte, valeur).ptr;
    m_page.append(texte, fin);
    return *this;
}

EcritureHtml& EcritureHtml::coordonnee(double valeur) {
    char texte[32];
    // 12.3456 becomes 12.35. The conversion writes the shortest form and ignores the locale, so
    // the decimal separator stays a point.
    const double arrondi = std::round(valeur * 100.0) / 100.0;
    auto fin = std::to_chars(texte, texte + sizeof texte, arrondi).ptr;
    m_page.append(texte, fin);
    return *this;
}

std::string EcritureHtml::echapper(std::string_view texte) {
    EcritureHtml e;
    // Escapes the quotes too, so the result fits inside a quoted attribute.
    e.attribut(texte);
    return e.prendre();
}
