#pragma once

#include <string>
#include <string_view>

// Builds an HTML page in memory. Markup goes in only through balise(), which takes the literal
// texts of the report's own code; every other text (labels, file names, zones, values) goes
// through texte() as element content, which escapes the characters that could open markup or an
// entity, or through attribut() as an attribute value between double quotes, which escapes the
// quotes as well. No text of a database or of the command line can become an element.
class EcritureHtml {
public:
    EcritureHtml& balise(std::string_view markup) {
        m_page.append(markup);
        return *this;
    }
    EcritureHtml& texte(std::string_view texte) { return echapper(texte, false); }
    EcritureHtml& attribut(std::string_view texte) { return echapper(texte, true); }
    EcritureHtml& nombre(unsigned long valeur);
    // A number with at most two decimals, for SVG coordinates.
    EcritureHtml& coordonnee(double valeur);

    void reserver(std::size_t taille) { m_page.reserve(taille); }
    const std::string& page() const { return m_page; }
    std::string&& prendre() { return std::move(m_page); }

    // The escaped text alone (as an attribute value).
    static std::string echapper(std::string_view texte);

private:
    EcritureHtml& echapper(std::string_view texte, bool guillemets);

    std::string m_page;
};
