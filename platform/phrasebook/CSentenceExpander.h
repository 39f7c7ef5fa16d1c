#pragma once

#include <string>

// Builds one text in call order from phrases, free text and display codes.
class CSentenceExpander {
public:
    void clearText();
    void concatCode(long numero, const std::string& dictionnaire);
    void concatFreeText(const char* texte);
    // Replaces the first "*" left in the text (a "*" that an earlier replacement brought in is
    // not one of them).
    void replaceStar(const char* texte);
    // Appends a text holding display codes, rendered.
    CSentenceExpander& operator<<(const std::string& codes);
    std::string getText() const;
    const CSentenceExpander& operator>>(std::string& texte) const;

private:
    std::string m_texte;
    std::size_t m_etoile = 0; // where the search for the next "*" starts
};
