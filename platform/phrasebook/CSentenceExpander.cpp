/*
 * Accumulates a text piece by piece, taking phrases and rendered codes from the phrase book, and
 * fills its "*" places from left to right.
 */
#include <phrasebook/CSentenceExpander.h>

#include <phrasebook/PhraseBook.h>

void CSentenceExpander::clearText() {
    m_texte.clear();
    m_etoile = 0;
}

void CSentenceExpander::concatCode(long numero, const std::string& dictionnaire) {
    m_texte += textePhrase(numero, dictionnaire);
}

void CSentenceExpander::concatFreeText(const char* texte) {
    if (texte)
        m_texte += texte;
}

void CSentenceExpander::replaceStar(const char* texte) {
    std::size_t p = m_texte.find('*', m_etoile);
    if (p == std::string::npos)
        return;
    std::string remplacement = texte ? texte : "";
    m_texte.replace(p, 1, remplacement);
    // A "*" inside the replacement is text, not a place for the next replacement.
    m_etoile = p + remplacement.size();
}

CSentenceExpander& CSentenceExpander::operator<<(const std::string& codes) {
    m_texte += rendreCodeAffichage(codes);
    return *this;
}

std::string CSentenceExpander::getText() const {
    return m_texte;
}

const CSentenceExpander& CSentenceExpander::operator>>(std::string& texte) const {
    texte = m_texte;
    return *this;
}
