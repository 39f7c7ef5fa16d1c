#pragma once

#include <utilkit/StringVector.h>

#include <string>

// Knows the types of FullCAN associated variables: byte counts, numeric readings, units,
// summary forms and display texts. Stateless.
class GestionnaireContexteJDDFullCan {
public:
    // The float that stands for a value that is not available (2 to the power 32).
    static constexpr float kFloatIndisponible = 4294967296.0f;

    static unsigned int getNbOctetValeur(unsigned char p_type);
    static int getFormatQuantite(unsigned char p_type);
    static float getFloatValeur(unsigned char p_type, const char* octets, unsigned int nbOctets);
    static std::string getUnite(unsigned char p_type);
    // Whether a numeric variable holds a real reading: its byte count matches its type, its value
    // is not the type's marker of a value that was not captured, and a float is a number. False
    // for the types without numeric reading and for unknown types; never a message.
    static bool estLectureReelle(unsigned char p_type, const char* octets, unsigned int nbOctets);
    static bool formaterVA(unsigned char p_type, const char* octets, unsigned int nbOctets,
                           StringVector& libelles, StringVector& valeurs);

    // For readers that format many variables (the trace).
    // The byte count of a known type, 0 for an unknown one, without a message.
    static unsigned int tailleConnue(unsigned char p_type);
    // What formaterVA appends for a variable of a type with one label line and one value (1, 3
    // to 10), in pieces that need no string to be built: libelle, the label line; code, the
    // value text up to its number ("@P1523-DIAGPH@*", "@T") or the whole text of a value not
    // available; the number, written into nombre (kTailleNombre characters), of length longueur
    // (0 when there is none). formaterVA's value is code followed by the number. False, and
    // nothing set, for the other types or a byte count that does not match the type; no message
    // in any case. The texts stay valid for the life of the program.
    static constexpr unsigned int kTailleNombre = 32;
    static bool decouperValeurVA(unsigned char p_type, const char* octets, unsigned int nbOctets,
                                 const std::string*& libelle, const std::string*& code,
                                 char* nombre, unsigned int& longueur);
};
