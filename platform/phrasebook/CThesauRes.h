#pragma once

#include <string>

// A phrase of a dictionary, named by its number and dictionary name ("DIAGPH", "THESAU",
// "SYNTX", case-insensitive), or a text already resolved.
class CThesauRes {
public:
    CThesauRes();
    CThesauRes(long numero, const std::string& dictionnaire);
    explicit CThesauRes(const std::string& texte);

    // The phrase text in the current language; a phrase missing from its dictionary gives a
    // visible marker naming it, such as "[DIAGPH 1234]".
    std::string GetText() const;
    long numero() const { return m_numero; }
    const std::string& dictionnaire() const { return m_dictionnaire; }

private:
    long m_numero;
    std::string m_dictionnaire;
    std::string m_texte;
    bool m_resolu;
};
