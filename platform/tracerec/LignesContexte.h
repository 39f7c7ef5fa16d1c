#pragma once

#include <string>
#include <string_view>

// The label and value lines of a FullCAN context as the trace records them: the rendered texts
// as JSON strings, separated by commas, ready to go between the brackets of the two lists. A
// reader that renders many variables fills it from what it keeps, without a list of codes.
class LignesContexte {
public:
    void vider() {
        m_libelles.clear();
        m_valeurs.clear();
    }
    // Append JSON strings: one, or several separated by commas, or none (empty text).
    void ajouterLibelles(std::string_view json) { ajouter(m_libelles, json); }
    void ajouterValeurs(std::string_view json) { ajouter(m_valeurs, json); }
    // The value list, ready for one more JSON string to be appended to it in place.
    std::string& nouvelleValeur() {
        if (!m_valeurs.empty())
            m_valeurs += ',';
        return m_valeurs;
    }

    const std::string& libelles() const { return m_libelles; }
    const std::string& valeurs() const { return m_valeurs; }

private:
    static void ajouter(std::string& liste, std::string_view json) {
        if (json.empty())
            return;
        if (!liste.empty())
            liste += ',';
        liste += json;
    }

    std::string m_libelles;
    std::string m_valeurs;
};
