#include <tracerec/CTraceObjetPhrase.h>

#include <phrasebook/PhraseBook.h>

CTraceObjetPhrase::CTraceObjetPhrase(E_TYPE_DICO type, const std::string& texte)
    : m_type(type), m_texte(texte) {}

std::string CTraceObjetPhrase::texteRendu() const {
    return rendreCodeAffichage(m_texte);
}
