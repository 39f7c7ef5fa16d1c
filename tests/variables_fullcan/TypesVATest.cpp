// What every associated-variable type is: byte count, summary form, unit, numeric reading and
// label lines, and how unknown types are reported.
#include "GestionnaireContexteJDDFullCan.h"

#include <debugout/DebugStream.h>
#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using G = GestionnaireContexteJDDFullCan;
constexpr float kIndisponible = 4294967296.0f;
const char* const kNonNumerique =
    "GestionnaireContexteJDDFullCan::getFloatValeur, type non numerique";

struct Type {
    unsigned char type;
    unsigned nbOctets;
    int formatQuantite;
    long unite; // 0: none
    std::string exemple;
    float valeur; // kIndisponible: not numeric
    std::vector<std::string> libelles;
};

const std::vector<Type>& types() {
    static const std::vector<Type> t = {
        {1, 4, 1, 37382, std::string("\x00\x00\x48\x41", 4), 12.5f, {"@P3126-DIAGPH"}},
        {2, 1, 2, 0, "\x02", kIndisponible, {"@P19415-DIAGPH", "@P19416-DIAGPH", "@P19417-DIAGPH"}},
        {3, 4, 1, 408, std::string("\x00\x00\x20\xC2", 4), -40.0f, {"@P18875-DIAGPH"}},
        {4, 4, 1, 408, std::string("\x00\x00\xB5\x42", 4), 90.5f, {"@P24202-DIAGPH"}},
        {5, 4, 1, 408, std::string("\x00\x00\x00\x00", 4), 0.0f, {"@P19419-DIAGPH"}},
        {6, 1, 1, 1520, "\xC8", 200.0f, {"@P5423-DIAGPH"}},
        {7, 1, 2, 0, "\x03", kIndisponible, {"@P19418-DIAGPH"}},
        {8, 2, 1, 26668, "\x34\x12", 4660.0f, {"@P5424-DIAGPH"}},
        {9, 1, 1, 0, "\xFF", 255.0f, {"@P38292-DIAGPH"}},
        {10, 1, 1, 0, "\x07", 7.0f, {"@P38293-DIAGPH"}},
        {11,
         1,
         2,
         0,
         "\x01",
         kIndisponible,
         {"@P38294-DIAGPH", "@P38295-DIAGPH", "@P38296-DIAGPH"}},
        {12, 1, 2, 0, "\x01", kIndisponible, {}},
        {13,
         1,
         2,
         0,
         "\x01",
         kIndisponible,
         {"@P45240-DIAGPH", "@P45241-DIAGPH", "@P38299-DIAGPH", "@P38300-DIAGPH"}},
        {14,
         1,
         2,
         0,
         "\x01",
         kIndisponible,
         {"@P46447-DIAGPH", "@P38302-DIAGPH", "@P38303-DIAGPH", "@P38304-DIAGPH"}},
        {15, 1, 2, 0, "\x02", kIndisponible, {"@P38305-DIAGPH"}},
        {16, 1, 2, 0, "\x01", kIndisponible, {}},
    };
    return t;
}

TEST(TypesVA, EveryKnownType) {
    for (const Type& t : types()) {
        SCOPED_TRACE(testing::Message() << "type " << int(t.type));
        DebugCapture cap;
        EXPECT_EQ(G::getNbOctetValeur(t.type), t.nbOctets);
        EXPECT_EQ(G::getFormatQuantite(t.type), t.formatQuantite);
        if (t.unite) {
            const std::string unite = CThesauRes(t.unite, "DIAGPH").GetText();
            ASSERT_NE(unite, marqueurPhraseAbsente(t.unite, "DIAGPH"));
            EXPECT_EQ(G::getUnite(t.type), unite);
        } else {
            EXPECT_EQ(G::getUnite(t.type), "");
        }
        EXPECT_EQ(t.exemple.size(), t.nbOctets);
        EXPECT_EQ(G::getFloatValeur(t.type, t.exemple.data(), t.nbOctets), t.valeur);
        const bool numerique = t.valeur != kIndisponible;
        EXPECT_EQ(cap->texts("src\\GstCxtFC"),
                  numerique ? std::vector<std::string>{} : std::vector<std::string>{kNonNumerique});

        StringVector libelles, valeurs;
        G::formaterVA(t.type, t.exemple.data(), t.nbOctets, libelles, valeurs);
        EXPECT_EQ(std::vector<std::string>(libelles.begin(), libelles.end()), t.libelles);
        EXPECT_EQ(valeurs.size(), libelles.size());
        EXPECT_TRUE(cap->texts("").empty());
    }
}

TEST(TypesVA, UnknownTypesAreReportedAndGiveNeutralValues) {
    for (unsigned char type : {0, 17, 18, 128, 255}) {
        SCOPED_TRACE(testing::Message() << "type " << int(type));
        const std::string octet(1, static_cast<char>(type));
        const std::string prefixe = "GestionnaireContexteJDDFullCan::";
        DebugCapture cap;
        EXPECT_EQ(G::getNbOctetValeur(type), 0u);
        EXPECT_EQ(G::getFormatQuantite(type), 0);
        EXPECT_EQ(G::getFloatValeur(type, "\x01\x02\x03\x04", 4), kIndisponible);
        EXPECT_EQ(G::getUnite(type), "");
        StringVector libelles, valeurs;
        EXPECT_FALSE(G::formaterVA(type, "\x01", 1, libelles, valeurs));
        EXPECT_FALSE(G::formaterVA(type, nullptr, 0, libelles, valeurs));
        EXPECT_TRUE(libelles.empty());
        EXPECT_TRUE(valeurs.empty());
        const std::vector<std::string> attendus = {
            prefixe + "getNbOctetValeur : Type de VA inconnu : " + octet,
            prefixe + "getFormatQuantite : Type de VA inconnu : " + octet,
            prefixe + "getFloatValeur : Type de VA inconnu : " + octet,
            prefixe + "getUnite : Type de VA inconnu : " + octet,
            prefixe + "getNbOctetValeur : Type de VA inconnu : " + octet,
            prefixe + "getNbOctetValeur : Type de VA inconnu : " + octet,
        };
        EXPECT_EQ(cap->texts(""), attendus);
    }
}

TEST(TypesVA, NumericReadingsOfRawBytes) {
    struct Cas {
        unsigned char type;
        std::string octets;
        float valeur;
    };
    const std::vector<Cas> cas = {
        {1, std::string("\x00\x00\x80\x4F", 4), kIndisponible}, // the marker reads as itself
        {3, std::string("\xFF\xFF\x7F\x7F", 4), 3.40282347e38f},
        {6, "\xFF", 255.0f}, // no availability check on readings
        {6, std::string("\x00", 1), 0.0f},
        {8, "\xFF\xFF", 65535.0f},
        {8, std::string("\xFF\x00", 2), 255.0f},
        {8, std::string("\x00\x01", 2), 256.0f},
        {10, "\x80", 128.0f},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        EXPECT_EQ(
            G::getFloatValeur(c.type, c.octets.data(), static_cast<unsigned>(c.octets.size())),
            c.valeur);
    }
}

TEST(TypesVA, AReadingWithWrongCountOrNoBytesIsNotAvailableAndSilent) {
    struct Cas {
        unsigned char type;
        const char* octets;
        unsigned nbOctets;
    };
    const std::vector<Cas> cas = {
        {1, "\x00\x00\x48\x41", 2}, {1, "\x00\x00\x48\x41", 5}, {1, nullptr, 4},
        {8, "\x01\x02", 1},         {6, "\x01\x02", 2},         {6, nullptr, 1},
        {2, "\x01\x02", 2}, // a non-numeric type with the wrong count is not reported either
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " count " << c.nbOctets);
        DebugCapture cap;
        EXPECT_EQ(G::getFloatValeur(c.type, c.octets, c.nbOctets), kIndisponible);
        EXPECT_TRUE(cap->lines().empty());
    }
}

} // namespace
