#pragma once

#include <helvo/VaJDD.h>
#include <tracerec/LignesContexte.h>
#include <tracerec/RenduNombre.h>
#include <utilkit/StringVector.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The rendered label and value lines of the variables of one trace. Each line is what formaterVA
// gives, rendered by the phrase book: the same texts, in the same order, with the same debug
// lines, as a context rendered line by line. What repeats is kept for the trace, which starts
// with nothing kept (the dictionaries and the unit order do not change while it is written):
// the lines of every byte of a one-byte type, the label and the number presentation of the
// other types. That is at most the number of types times 256 entries.
class CacheLignesVariables {
public:
    // Adds the lines of the variable va, the j-th of a context of appearance or disappearance.
    void ajouter(const VaJDD& va, unsigned j, bool apparition, LignesContexte& lignes);

private:
    // The one-byte types whose lines are kept (every known type is below).
    static constexpr unsigned kTypesRetenus = 32;
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFF;
    // Where the lines of one byte of a one-byte type are kept in m_textes, the labels and the
    // values. Each text is kept once however many bytes show it (the labels of a type are the
    // same for all its bytes): the table and the texts are read for nearly every variable of
    // the log, and stay small.
    struct Rendu {
        std::uint32_t libelles = kAbsent;
        std::uint32_t valeurs = 0;
        std::uint16_t longueurLibelles = 0;
        std::uint16_t longueurValeurs = 0;
    };
    struct Numerique {
        const std::string* libelle = nullptr;
        std::string libelleJson;
        std::unique_ptr<RenduNombre> valeur;
    };

    // The lines of one byte of a one-byte type, formatted and rendered the first time.
    void ajouterOctet(unsigned char type, char octet, LignesContexte& lignes);
    // Where the text is in m_textes, added when it is not there yet.
    std::uint32_t garder(std::string_view texte);
    // Unknown types, byte counts that do not match the type: formatted each time, as they may
    // write to the debug stream.
    void ajouterSansMemoire(const VaJDD& va, unsigned char type, unsigned n,
                            LignesContexte& lignes);
    // The lines of one variable, rendered into m_rendu.
    void formater(unsigned char type, const char* octets, unsigned n);

    std::vector<Rendu> m_rendus;
    std::string m_textes;
    std::unordered_map<std::string, std::uint32_t> m_positions;
    std::array<Numerique, 256> m_numeriques;
    StringVector m_libelles;
    StringVector m_valeurs;
    LignesContexte m_rendu;
    std::vector<char> m_octetsLongs;
};
