#pragma once

#include "PetitBoutiste.h"

#include <bit>
#include <cstdint>

// What the type byte of a value of a classic context tells the reader: how many bytes of the
// value follow it (a little-endian number), how that number becomes the value, and the line the
// reader writes when those bytes cannot be read. An unknown type has no size, so nothing after
// it can be read.
//
// | type | bytes | value                                                    |
// |------|-------|----------------------------------------------------------|
// | 1    | 1     | the byte; at position 1 (the SEV status) its two low bits |
// | 2    | 2     | the unsigned number                                      |
// | 3    | 4     | the unsigned number                                      |
// | 4    | 4     | the IEEE 754 single-precision number of those bits       |
class TypeValeurClassique {
public:
    enum class Lecture { LUE, NON_LUE, TYPE_INCONNU };

    // Reads the bytes of a value of that type through lire(octets, n), which gives true when
    // the n bytes came, and gives in `valeur` what they hold at that position of a context.
    // NON_LUE when they did not come and TYPE_INCONNU for an unknown type (nothing read), the
    // value left as it was. Each size is read as a constant: the reader does this for every
    // value of a log.
    template <class Lire>
    static Lecture lire(unsigned char type, Lire&& lire, unsigned int position, float& valeur) {
        switch (type) {
        case 1:
            return lireEn<Codage::OCTET>(lire, position, valeur);
        case 2:
            return lireEn<Codage::MOT16>(lire, position, valeur);
        case 3:
            return lireEn<Codage::MOT32>(lire, position, valeur);
        case 4:
            return lireEn<Codage::REEL32>(lire, position, valeur);
        default:
            return Lecture::TYPE_INCONNU;
        }
    }

    // The line the reader writes when the bytes of a value of that type cannot be read; null for
    // an unknown type.
    static const char* messageLecture(unsigned char type) {
        static constexpr const char* messages[] = {
            "JddObj::remplirContexte : erreur recuperation va type 1",
            "JddObj::remplirContexte : erreur recuperation va type 2",
            "JddObj::remplirContexte : erreur recuperation va type 3",
            "JddObj::remplirContexte : erreur recuperation va type 4",
        };
        return type >= 1 && type <= 4 ? messages[type - 1] : nullptr;
    }

private:
    enum class Codage { OCTET, MOT16, MOT32, REEL32 };

    template <Codage C, class Lire>
    static Lecture lireEn(Lire& lire, unsigned int position, float& valeur) {
        constexpr unsigned int n = C == Codage::OCTET ? 1 : C == Codage::MOT16 ? 2 : 4;
        unsigned char octets[n];
        if (!lire(octets, n))
            return Lecture::NON_LUE;
        std::uint32_t nombre;
        if constexpr (n == 4)
            nombre = PetitBoutiste::mot32(octets);
        else if constexpr (n == 2)
            nombre = PetitBoutiste::mot16(octets);
        else
            nombre = octets[0];
        if constexpr (C == Codage::REEL32)
            valeur = std::bit_cast<float>(nombre);
        else if constexpr (C == Codage::OCTET)
            // The second value is the SEV status, held in the two low bits.
            valeur = static_cast<float>(position == 1 ? (nombre & 3) : nombre);
        else
            valeur = static_cast<float>(nombre);
        return Lecture::LUE;
    }
};
