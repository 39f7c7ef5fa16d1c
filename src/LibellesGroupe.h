#pragma once

#include <string>
#include <utility>

// One record of the group-label table: for a context group and a value position, the phrase
// references of the value's label and of its unit.
class LibellesGroupe {
public:
    LibellesGroupe() : m_groupe(0), m_numero(0) {}
    LibellesGroupe(char p_groupe, int p_numero, std::string p_libelle, std::string p_unite)
        : m_groupe(p_groupe), m_numero(p_numero), m_libelle(std::move(p_libelle)),
          m_unite(std::move(p_unite)) {}

    char groupe() const { return m_groupe; }
    int numero() const { return m_numero; }
    const std::string& libelle() const { return m_libelle; }
    // Empty when the label carries the unit itself.
    const std::string& unite() const { return m_unite; }

    // Records are found by group and position; the texts take no part.
    bool operator==(const LibellesGroupe& autre) const {
        return m_groupe == autre.m_groupe && m_numero == autre.m_numero;
    }
    bool operator!=(const LibellesGroupe& autre) const { return !(*this == autre); }

private:
    char m_groupe;
    int m_numero;
    std::string m_libelle;
    std::string m_unite;
};
