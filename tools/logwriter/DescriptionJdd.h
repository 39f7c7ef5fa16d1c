#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What a fault-log file holds, field by field, as the log writer puts it on disk. Every field
// of both layouts can be stated, including counts that disagree with what follows and bytes
// after the last record, so that damaged files can be described as easily as good ones.

// One value of a context: its type byte and the value bytes exactly as they are written.
struct ValeurEcrite {
    std::uint8_t type = 0;
    std::vector<std::uint8_t> octets;
};

// One record. Classic records use numLID and numAbsolu; FullCAN records use typeCalculateur,
// codeDefaut and octetUCE. Both carry the kind byte and a context.
struct EnregistrementEcrit {
    std::uint8_t numLID = 0;
    std::uint8_t numAbsolu = 0;
    std::uint8_t typeCalculateur = 0; // file byte: 0 hexadecimal unit, 1 letter unit
    std::uint16_t codeDefaut = 0;     // written big-endian
    std::uint8_t octetUCE = 0;
    std::uint8_t genre = 0; // 0 appearance, anything else disappearance
    std::uint32_t km = 0;
    // The value count written, when it is not the number of values given.
    std::optional<std::uint8_t> nbValeurs;
    std::vector<ValeurEcrite> valeurs;
};

struct DescriptionJdd {
    bool fullCAN = false;
    std::uint8_t jddPlein = 0;
    std::uint32_t kmTotal = 0;
    // The record count written, when it is not the number of records given.
    std::optional<std::uint16_t> nbEnregistrements;
    std::vector<EnregistrementEcrit> enregistrements;
    std::vector<std::uint8_t> octetsFin;
    // Cuts the file after this many bytes.
    std::optional<std::size_t> longueur;
};

// The fields of a written file, in file order, so that a test can tell in which field a given
// byte lies.
enum class ChampJdd {
    JddPlein,
    KmTotal,
    NbEnregistrements,
    NumLID,
    NumAbsolu,
    TypeCalculateur,
    CodeDefaut,
    OctetUCE,
    Genre,
    Km,
    NbValeurs,
    TypeValeur,
    Valeur,
    OctetsFin
};

struct ChampEcrit {
    ChampJdd champ;
    std::size_t debut;
    std::size_t taille;
    std::uint8_t typeValeur; // for TypeValeur and Valeur: the type byte of the value
};

// A classic record of these fields (genre 0 for an appearance) and values.
EnregistrementEcrit enregistrementClassique(std::uint8_t numLID, std::uint8_t numAbsolu,
                                            std::uint8_t genre, std::uint32_t km,
                                            std::vector<ValeurEcrite> valeurs);

// The bytes of the file. When plan is given it receives every field written (before any cut).
std::vector<std::uint8_t> ecrireJdd(const DescriptionJdd& description,
                                    std::vector<ChampEcrit>* plan = nullptr);

// Value bytes of a number in the natural encoding of a value type, for the classic layout
// (1: byte, 2: 16 bits, 3: 32 bits, 4: float) and the FullCAN one (1, 3, 4, 5: float, 8: 16 bits,
// the other known types: byte). Empty when the type has no natural encoding or the number does
// not fit it.
std::optional<std::vector<std::uint8_t>> encoderValeurClassique(std::uint8_t type, double valeur);
std::optional<std::vector<std::uint8_t>> encoderValeurFullCan(std::uint8_t type, double valeur);
// The bytes of the marker of a value that was not captured, in the same two encodings.
std::optional<std::vector<std::uint8_t>> indisponibleClassique(std::uint8_t type);
std::optional<std::vector<std::uint8_t>> indisponibleFullCan(std::uint8_t type);
