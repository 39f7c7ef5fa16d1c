#include <phrasebook/CThesauRes.h>

#include <phrasebook/PhraseBook.h>

CThesauRes::CThesauRes() : m_numero(0), m_resolu(true) {}

CThesauRes::CThesauRes(long numero, const std::string& dictionnaire)
    : m_numero(numero), m_dictionnaire(dictionnaire), m_resolu(false) {}

CThesauRes::CThesauRes(const std::string& texte) : m_numero(0), m_texte(texte), m_resolu(true) {}

std::string CThesauRes::GetText() const {
    // Resolved on each call, so that a phrase follows the language loaded at that time.
    return m_resolu ? m_texte : textePhrase(m_numero, m_dictionnaire);
}
