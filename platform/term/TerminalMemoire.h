#pragma once

#include <term/DecodeurTouches.h>
#include <term/Terminal.h>

#include <deque>
#include <string>
#include <vector>

// A terminal held in memory: a grid of a fixed size, and keys taken from a script, each key
// being the bytes a terminal would send. For tests and scripted runs; the end of the script is
// the end of the input.
class TerminalMemoire : public Terminal {
public:
    explicit TerminalMemoire(int lignes = 24, int colonnes = 80);

    // Appends keys, each given as its bytes (ScriptTouches::lire gives them).
    void ajouterTouches(const std::vector<std::string>& octetsParTouche);
    void ajouterOctets(const std::string& octets) { m_script.push_back(octets); }
    // Changes the size; the next lire() reports it.
    void redimensionner(int lignes, int colonnes);
    std::size_t elementsRestants() const { return m_script.size(); }
    int rafraichissements() const { return m_rafraichissements; }
    int curseurLigne() const { return m_curseurLigne; }
    int curseurColonne() const { return m_curseurColonne; }

    void rafraichir() override { ++m_rafraichissements; }
    EvenementTerminal lire(int delaiMs) override;
    bool couleurs() const override { return true; }

private:
    DecodeurTouches m_decodeur;
    std::deque<std::string> m_script;
    bool m_redimensionne = false;
    int m_rafraichissements = 0;
};
