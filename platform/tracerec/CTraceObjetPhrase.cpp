#include <tracerec/CTraceObjetPhrase.h>

CTraceObjetPhrase::CTraceObjetPhrase(E_TYPE_DICO type, const std::string& texte)
    : m_type(type), m_texte(texte) {}
