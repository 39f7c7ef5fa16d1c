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
    static bool formaterVA(unsigned char p_type, const char* octets, unsigned int nbOctets,
                           StringVector& libelles, StringVector& valeurs);
};
