// The value types of a classic context: their sizes, what their bytes give, and a value whose
// bytes do not come or whose type is unknown.
#include "TypeValeurClassique.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lecture = TypeValeurClassique::Lecture;

// Hands out the bytes given, as a file holding only them would; records the sizes asked for.
struct Octets {
    // Each read copies from the start and consumes nothing, so a second read would get the same
    // bytes again; the tests therefore check the number of reads through demandes.
    std::vector<unsigned char> octets;
    std::vector<unsigned int> demandes;

    bool operator()(unsigned char* tampon, unsigned int n) {
        // Recorded before the length check, so a refused request is listed too.
        demandes.push_back(n);
        // A short supply fails as a whole: the buffer is left untouched instead of partly filled.
        if (n > octets.size())
            return false;
        std::memcpy(tampon, octets.data(), n);
        return true;
    }
};

// Gives the bytes of a float in the order of the host, unlike the type 2 and 3 cases, whose bytes
// are spelled out. On a little-endian machine 12.5f gives 00 00 48 41.
std::vector<unsigned char> bitsDe(float v) {
    unsigned char o[4];
    std::memcpy(o, &v, 4);
    return {o, o + 4};
}

TEST(TypeValeurClassique, EachTypeReadsItsSizeAndGivesItsValue) {
    struct Cas {
        const char* nom;
        unsigned char type;
        std::vector<unsigned char> octets;
        unsigned int position;
        float valeur;
    };
    // Position matters only for type 1 at position 1: 0xFE & 3 = 2, while positions 0 and 2 keep
    // 254. Type 2 gives 0x0BB8 = 3000 and type 3 gives 0x04030201 = 67305985. The two type 3
    // values do not fit a float exactly, but the expected literals are rounded in the same way, so
    // exact comparison works. All bits set must come out as a large positive number, so the value
    // is unsigned.
    const Cas cas[] = {
        {"type 1", 1, {0xFE}, 0, 254.0f},
        {"type 1, the SEV status: two low bits", 1, {0xFE}, 1, 2.0f},
        {"type 1 after the SEV status", 1, {0xFE}, 2, 254.0f},
        {"type 2, little-endian", 2, {0xB8, 0x0B}, 1, 3000.0f},
        {"type 3, little-endian", 3, {0x01, 0x02, 0x03, 0x04}, 0, 67305985.0f},
        {"type 3, all bits", 3, {0xFF, 0xFF, 0xFF, 0xFF}, 0, 4294967295.0f},
        {"type 4, single precision", 4, bitsDe(12.5f), 0, 12.5f},
        {"type 4, negative", 4, bitsDe(-40.25f), 1, -40.25f},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Octets lire{c.octets, {}};
        // No case expects -1, so a value that was never written would show.
        float valeur = -1.0f;
        EXPECT_EQ(TypeValeurClassique::lire(c.type, lire, c.position, valeur), Lecture::LUE);
        EXPECT_EQ(valeur, c.valeur);
        // Exactly the bytes of the value, in one read.
        EXPECT_EQ(lire.demandes,
                  std::vector<unsigned int>{static_cast<unsigned int>(c.octets.size())});
        // Building a string needs a non-null message, which the known types 1 to 4 have.
        // std::to_string gives the number of the type, not a character.
        EXPECT_EQ(std::string(TypeValeurClassique::messageLecture(c.type)),
                  "JddObj::remplirContexte : erreur recuperation va type " +
                      std::to_string(c.type));
    }
}

TEST(TypeValeurClassique, BytesThatDoNotComeLeaveTheValueAsItWas) {
    struct Cas {
        unsigned char type;
        std::size_t taille;
    };
    // Pairs each type with its size in bytes. Type 1 is then offered 1 - 1 = 0 bytes, so the empty
    // supply is covered as well.
    for (const Cas& c : {Cas{1, 1}, Cas{2, 2}, Cas{3, 4}, Cas{4, 4}}) {
        const unsigned char type = c.type;
        SCOPED_TRACE(static_cast<int>(type));
        // One byte short of the value.
        Octets lire{std::vector<unsigned char>(c.taille - 1, 0x11), {}};
        float valeur = -1.0f;
        EXPECT_EQ(TypeValeurClassique::lire(type, lire, 0, valeur), Lecture::NON_LUE);
        EXPECT_EQ(valeur, -1.0f);
        // One request and no second try after the refusal.
        EXPECT_EQ(lire.demandes.size(), 1u);
    }
}

TEST(TypeValeurClassique, AnUnknownTypeReadsNothing) {
    // The values on both sides of the known range 1 to 4, and two with the high bit set, which
    // would turn negative if the type were held as a signed char.
    for (unsigned char type : {0, 5, 6, 0x80, 0xFF}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Four bytes are enough for any known type, so the refusal can only come from the type
        // itself.
        Octets lire{{1, 2, 3, 4}, {}};
        float valeur = -1.0f;
        EXPECT_EQ(TypeValeurClassique::lire(type, lire, 0, valeur), Lecture::TYPE_INCONNU);
        EXPECT_EQ(valeur, -1.0f);
        EXPECT_TRUE(lire.demandes.empty());
        // Compared as a pointer: an unknown type has no message, and callers must test for null
        // before using it as text.
        EXPECT_EQ(TypeValeurClassique::messageLecture(type), nullptr);
    }
}

} // namespace
