#pragma once

#include <tracerec/TamponTrace.h>

#include <string_view>

// The label and value lines of a FullCAN context as the trace records them: the rendered texts
// as JSON strings, separated by commas, ready to go between the brackets of the two lists. A
// reader that renders many variables fills it from what it keeps, without a list of codes.
class LignesContexte {
public:
    void vider() {
        m_libelles.vider();
        m_valeurs.vider();
    }
    // Append JSON strings: one, or several separated by commas, or none (empty text).
    void ajouterLibelles(std::string_view json) { ajouter(m_libelles, json); }
    void ajouterValeurs(std::string_view json) { ajouter(m_valeurs, json); }
    // The value list, ready for one more JSON string to be appended to it in place.
    TamponTrace& nouvelleValeur() {
        if (!m_valeurs.vide())
            m_valeurs.ajouter(',');
        return m_valeurs;
    }

    std::string_view libelles() const { return m_libelles.texte(); }
    std::string_view valeurs() const { return m_valeurs.texte(); }

private:
    static void ajouter(TamponTrace& liste, std::string_view json) {
        if (json.empty())
            return;
        char* p = liste.reserver(json.size() + 1);
        if (!liste.vide())
            *p++ = ',';
        liste.valider(TamponTrace::copier(p, json));
    }

    TamponTrace m_libelles;
    TamponTrace m_valeurs;
};
