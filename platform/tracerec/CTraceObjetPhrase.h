#pragma once

#include <string>

// A label recorded in the trace: the dictionary type and the text as given (a display code); the
// recorder adds its rendering.
class CTraceObjetPhrase {
public:
    enum E_TYPE_DICO { DICO_DIAGPH = 0, DICO_THESAU = 1, DICO_SYNTX = 2 };

    CTraceObjetPhrase(E_TYPE_DICO type, const std::string& texte);

    E_TYPE_DICO type() const { return m_type; }
    const std::string& texte() const { return m_texte; }

private:
    E_TYPE_DICO m_type;
    std::string m_texte;
};
