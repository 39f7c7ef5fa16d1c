// The label and value texts of associated variables.
#include "GestionnaireContexteJDDFullCan.h"

#include <debugout/DebugStream.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using G = GestionnaireContexteJDDFullCan;
using Textes = std::vector<std::string>;
const char* const kIndispo = "@P8874-DIAGPH";

struct Resultat {
    bool retour;
    Textes libelles;
    Textes valeurs;
};

Resultat formater(unsigned char type, const std::string& octets) {
    StringVector libelles, valeurs;
    const bool retour =
        G::formaterVA(type, octets.data(), static_cast<unsigned>(octets.size()), libelles, valeurs);
    return {retour, Textes(libelles.begin(), libelles.end()),
            Textes(valeurs.begin(), valeurs.end())};
}

std::string octet(unsigned b) {
    return std::string(1, static_cast<char>(b));
}

struct CasValeur {
    unsigned char type;
    std::string octets;
    std::string valeur;
};

void verifierValeurs(const std::vector<CasValeur>& cas) {
    for (const CasValeur& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " value " << c.valeur);
        const Resultat r = formater(c.type, c.octets);
        EXPECT_TRUE(r.retour);
        ASSERT_EQ(r.libelles.size(), 1u);
        EXPECT_EQ(r.valeurs, Textes{c.valeur});
    }
}

std::string le(float f) {
    std::string octets(4, '\0');
    unsigned bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof f);
    for (int i = 0; i < 4; ++i)
        octets[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return octets;
}

TEST(FormaterVA, NumericTypesAndTheirMarkers) {
    verifierValeurs({
        {1, le(12.5f), "@P1523-DIAGPH@*12.5"},
        {1, std::string("\x00\x00\x80\x4F", 4), kIndispo},
        {1, le(0.0f), "@P1523-DIAGPH@*0.0"},
        {3, le(-40.0f), "@P12346-DIAGPH@*-40.0"},
        {3, le(-4294967296.0f), "@P12346-DIAGPH@*-4294967296.0"},
        {4, le(90.25f), "@P12346-DIAGPH@*90.2"},
        {5, le(123456.78f), "@P12346-DIAGPH@*123456.8"},
        {5, le(4294967296.0f), kIndispo},
        // A float is not the 255 of the integer types.
        {5, le(255.0f), "@P12346-DIAGPH@*255.0"},
        {6, octet(200), "@P1521-DIAGPH@*200"},
        {6, octet(0), "@P1521-DIAGPH@*0"},
        {6, octet(255), kIndispo},
        {7, octet(3), "@T3"},
        {7, octet(254), "@T254"},
        {7, octet(255), kIndispo},
        {8, std::string("\xFF\x00", 2), kIndispo},
        {8, std::string("\x00\x01", 2), "@P1530-DIAGPH@*256"},
        {8, std::string("\xFF\xFF", 2), "@P1530-DIAGPH@*65535"},
        {8, std::string("\xFE\x00", 2), "@P1530-DIAGPH@*254"},
        {8, std::string("\x34\x12", 2), "@P1530-DIAGPH@*4660"},
        {9, octet(255), "@T255"},
        {9, octet(0), "@T0"},
        {10, octet(255), "@T255"},
        {10, octet(17), "@T17"},
    });
}

// The value is formatted in 30 characters; a float whose "%.1f" form is longer is written in
// its short scientific form.
TEST(FormaterVA, FloatsTooLongForTheValueBuffer) {
    verifierValeurs({
        {1, le(1e26f), "@P1523-DIAGPH@*100000002537764290115403776.0"}, // 29 characters
        {1, le(1e27f), "@P1523-DIAGPH@*999999988484154753734934528.0"}, // 29 characters
        {1, le(-1e26f), "@P1523-DIAGPH@*-1e+26"},                       // would be 30
        {3, le(2e27f), "@P12346-DIAGPH@*2e+27"},
        {4, le(3.40282347e38f), "@P12346-DIAGPH@*3.40282e+38"},
        {5, le(-3.40282347e38f), "@P12346-DIAGPH@*-3.40282e+38"},
    });
}

struct CasCode {
    unsigned b;
    Textes valeurs;
};

void verifierCodes(unsigned char type, const Textes& libelles, const std::vector<CasCode>& cas) {
    for (const CasCode& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << int(type) << " byte 0x" << std::hex << c.b);
        const Resultat r = formater(type, octet(c.b));
        EXPECT_TRUE(r.retour);
        EXPECT_EQ(r.libelles, libelles);
        EXPECT_EQ(r.valeurs, c.valeurs);
    }
}

TEST(FormaterVA, Type2) {
    const std::string aucun = "@P27003-DIAGPH";
    verifierCodes(2, {"@P19415-DIAGPH", "@P19416-DIAGPH", "@P19417-DIAGPH"},
                  {
                      // line 1: bits 1, 6, 7
                      {0x00, {"@P3933-DIAGPH", aucun, "@P21568-DIAGPH"}},
                      {0x02, {"@P20530-DIAGPH", aucun, "@P21568-DIAGPH"}},
                      {0x40, {"@P3934-DIAGPH", aucun, "@P21568-DIAGPH"}},
                      {0x80, {"@P9366-DIAGPH", aucun, "@P21568-DIAGPH"}},
                      {0x42, {aucun, aucun, "@P21568-DIAGPH"}},
                      {0xC0, {aucun, aucun, "@P21568-DIAGPH"}},
                      // line 2: bits 0, 2, 3, 4
                      {0x01, {"@P3933-DIAGPH", "@P25773-DIAGPH", "@P21568-DIAGPH"}},
                      {0x04, {"@P3933-DIAGPH", "@P25774-DIAGPH", "@P21568-DIAGPH"}},
                      {0x08, {"@P3933-DIAGPH", "@P22095-DIAGPH", "@P21568-DIAGPH"}},
                      {0x10, {"@P3933-DIAGPH", "@P25775-DIAGPH", "@P21568-DIAGPH"}},
                      {0x05, {"@P3933-DIAGPH", aucun, "@P21568-DIAGPH"}},
                      {0x91, {"@P9366-DIAGPH", aucun, "@P21568-DIAGPH"}},
                      // line 3: bit 5, and the byte of a value not captured
                      {0x20, {"@P3933-DIAGPH", aucun, "@P6607-DIAGPH"}},
                      {0x61, {"@P3934-DIAGPH", "@P25773-DIAGPH", "@P6607-DIAGPH"}},
                      {0xDF, {aucun, aucun, "@P21568-DIAGPH"}},
                      {0xFE, {aucun, aucun, "@P6607-DIAGPH"}},
                      {0xFF, {aucun, aucun, aucun}},
                  });
}

TEST(FormaterVA, Type11) {
    const Textes ligne1 = {"@P38306-DIAGPH",
                           "@P38307-DIAGPH",
                           "@P38308-DIAGPH",
                           "@P38309-DIAGPH",
                           "@P38310-DIAGPH",
                           "@P38311-DIAGPH",
                           "@P38312-DIAGPH",
                           "@P38313-DIAGPH",
                           "@P38314-DIAGPH",
                           "@P38315-DIAGPH",
                           "@P38316-DIAGPH",
                           "@P38317-DIAGPH",
                           "@P38318-DIAGPH",
                           "",
                           "",
                           ""};
    std::vector<CasCode> cas;
    for (unsigned champ = 0; champ < 16; ++champ)
        cas.push_back({champ, {ligne1[champ], "", "@P36089-DIAGPH"}});
    cas.push_back({0x10, {ligne1[0], "@P36089-DIAGPH", "@P36089-DIAGPH"}});
    cas.push_back({0x20, {ligne1[0], "@P36088-DIAGPH", "@P36089-DIAGPH"}});
    cas.push_back({0x30, {ligne1[0], "", "@P36089-DIAGPH"}});
    cas.push_back({0x40, {ligne1[0], "", "@P36088-DIAGPH"}});
    cas.push_back({0xD5, {ligne1[5], "@P36089-DIAGPH", "@P36088-DIAGPH"}});
    cas.push_back({0xFF, {"", "", "@P36088-DIAGPH"}});
    verifierCodes(11, {"@P38294-DIAGPH", "@P38295-DIAGPH", "@P38296-DIAGPH"}, cas);
}

TEST(FormaterVA, Type13) {
    const std::string un = "@P36088-DIAGPH", zero = "@P36089-DIAGPH";
    const std::string thesau = "@P2617-THESAU";
    verifierCodes(13, {"@P45240-DIAGPH", "@P45241-DIAGPH", "@P38299-DIAGPH", "@P38300-DIAGPH"},
                  {
                      // lines 1 and 2: bits 0 and 1
                      {0x00, {zero, zero, "@P29463-DIAGPH", "@P29463-DIAGPH"}},
                      {0x01, {un, zero, "@P29463-DIAGPH", "@P29463-DIAGPH"}},
                      {0x02, {zero, un, "@P29463-DIAGPH", "@P29463-DIAGPH"}},
                      {0x03, {un, un, "@P29463-DIAGPH", "@P29463-DIAGPH"}},
                      // line 3: b and 0x1C
                      {0x04, {zero, zero, "@P38319-DIAGPH", "@P29463-DIAGPH"}},
                      {0x08, {zero, zero, "@P38320-DIAGPH", "@P29463-DIAGPH"}},
                      {0x0C, {zero, zero, thesau, "@P29463-DIAGPH"}},
                      {0x10, {zero, zero, "", "@P29463-DIAGPH"}},
                      {0x14, {zero, zero, "", "@P29463-DIAGPH"}},
                      {0x18, {zero, zero, "", "@P29463-DIAGPH"}},
                      {0x1C, {zero, zero, "", "@P29463-DIAGPH"}},
                      // line 4: b and 0x60
                      {0x20, {zero, zero, "@P29463-DIAGPH", "@P29464-DIAGPH"}},
                      {0x40, {zero, zero, "@P29463-DIAGPH", "@P29465-DIAGPH"}},
                      {0x60, {zero, zero, "@P29463-DIAGPH", thesau}},
                      {0x80, {zero, zero, "@P29463-DIAGPH", "@P29463-DIAGPH"}},
                      {0xFF, {un, un, "", thesau}},
                  });
}

TEST(FormaterVA, Type14) {
    const Textes champ = {"@TP",
                          "@TR",
                          "@TN",
                          "@TD",
                          "@T4",
                          "@T3",
                          "@T2",
                          "@T1",
                          "@P38325-DIAGPH",
                          "@P38326-DIAGPH",
                          "@P2371-DIAGPH",
                          "",
                          "@T6",
                          "@T7",
                          "@T5",
                          "@P38327-DIAGPH"};
    const std::string clairs[3] = {"@P3181-DIAGPH", "@P2370-DIAGPH", "@P38321-DIAGPH"};
    std::vector<CasCode> cas;
    for (unsigned f = 0; f < 16; ++f)
        cas.push_back({f << 2, {clairs[0], clairs[1], champ[f], clairs[2]}});
    cas.push_back({0x01, {"@P3180-DIAGPH", clairs[1], champ[0], clairs[2]}});
    cas.push_back({0x02, {clairs[0], "@P2365-DIAGPH", champ[0], clairs[2]}});
    cas.push_back({0x40, {clairs[0], clairs[1], champ[0], "@P38322-DIAGPH"}});
    cas.push_back({0x80, {clairs[0], clairs[1], champ[0], clairs[2]}});
    cas.push_back({0xFF, {"@P3180-DIAGPH", "@P2365-DIAGPH", champ[15], "@P38322-DIAGPH"}});
    verifierCodes(14, {"@P46447-DIAGPH", "@P38302-DIAGPH", "@P38303-DIAGPH", "@P38304-DIAGPH"},
                  cas);
}

TEST(FormaterVA, Type15) {
    verifierCodes(15, {"@P38305-DIAGPH"},
                  {
                      {0x00, {""}},
                      {0x02, {"@P38323-DIAGPH"}},
                      {0x04, {"@P38324-DIAGPH"}},
                      {0x06, {""}},
                      {0xF9, {""}},
                      {0xFB, {"@P38323-DIAGPH"}},
                      {0xFD, {"@P38324-DIAGPH"}},
                  });
}

TEST(FormaterVA, TypesWithoutLinesAppendNothing) {
    struct Cas {
        unsigned char type;
        const char* octets;
        bool retour;
    };
    const std::vector<Cas> cas = {
        {12, "\x01", false}, {12, "\xFF", true}, {12, nullptr, true},
        {16, "\x00", false}, {16, "\xFF", true}, {16, nullptr, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        StringVector libelles, valeurs;
        EXPECT_EQ(G::formaterVA(c.type, c.octets, 1, libelles, valeurs), c.retour);
        EXPECT_TRUE(libelles.empty());
        EXPECT_TRUE(valeurs.empty());
    }
}

TEST(FormaterVA, VariablesAccumulateInOrderInTheSameLists) {
    StringVector libelles = {"avant"}, valeurs = {"@Tavant"};
    G::formaterVA(1, "\x00\x00\x48\x41", 4, libelles, valeurs);
    G::formaterVA(12, "\x01", 1, libelles, valeurs);
    G::formaterVA(7, "\x02", 1, libelles, valeurs);
    G::formaterVA(3, "\x00\x00", 2, libelles, valeurs); // wrong count: skipped
    G::formaterVA(15, "\x02", 1, libelles, valeurs);
    EXPECT_EQ(Textes(libelles.begin(), libelles.end()),
              (Textes{"avant", "@P3126-DIAGPH", "@P19418-DIAGPH", "@P38305-DIAGPH"}));
    EXPECT_EQ(Textes(valeurs.begin(), valeurs.end()),
              (Textes{"@Tavant", "@P1523-DIAGPH@*12.5", "@T2", "@P38323-DIAGPH"}));
}

TEST(FormaterVA, AWrongByteCountAppendsNothing) {
    struct Cas {
        unsigned char type;
        unsigned nbOctets;
    };
    for (const Cas& c :
         std::vector<Cas>{{3, 2}, {1, 0}, {1, 5}, {8, 1}, {2, 2}, {14, 0}, {12, 4}}) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " count " << c.nbOctets);
        DebugCapture cap;
        StringVector libelles, valeurs;
        EXPECT_FALSE(G::formaterVA(c.type, "\x00\x00\x00\x00\x00", c.nbOctets, libelles, valeurs));
        EXPECT_TRUE(libelles.empty());
        EXPECT_TRUE(valeurs.empty());
        EXPECT_TRUE(cap->lines().empty());
    }
}

TEST(FormaterVA, WithoutBytes) {
    struct Cas {
        unsigned char type;
        bool retour;
        Textes valeurs;
    };
    const std::vector<Cas> cas = {
        {1, true, {kIndispo}},
        {3, true, {kIndispo}},
        {5, true, {kIndispo}},
        {6, true, {kIndispo}},
        {7, true, {kIndispo}},
        {8, true, {kIndispo}},
        {9, true, {"@T255"}},
        {10, true, {"@T255"}},
        {2, false, {"@T", "@T", "@T"}},
        {11, false, {"@T", "@T", "@T"}},
        {13, false, {"@T", "@T", "@T", "@T"}},
        {14, false, {"@T", "@T", "@T", "@T"}},
        {15, false, {"@T"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        // Lines of an earlier variable are already there: each variable adds one value per
        // label of its own.
        StringVector libelles = {"@P1-DIAGPH", "@P2-DIAGPH"}, valeurs = {"@T1", "@T2"};
        EXPECT_EQ(G::formaterVA(c.type, nullptr, G::getNbOctetValeur(c.type), libelles, valeurs),
                  c.retour);
        EXPECT_EQ(libelles.size(), valeurs.size());
        EXPECT_EQ(Textes(valeurs.begin() + 2, valeurs.end()), c.valeurs);
        EXPECT_EQ(valeurs[0], "@T1");
    }
}

} // namespace
