// The pieces of JSON that the exports write without a document tree, against what
// nlohmann::json's dump() writes for the same values: the exports must print the documents the
// tree gave.
#include <export/TexteJson.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// What the dump wrote before: the shortest decimal of the float, read back as a double.
std::string reelParLArbre(float valeur) {
    if (std::isnan(valeur))
        return "\"nan\"";
    if (std::isinf(valeur))
        return valeur > 0 ? "\"inf\"" : "\"-inf\"";
    char texte[32];
    *std::to_chars(texte, texte + sizeof texte, valeur).ptr = '\0';
    return Json(std::strtod(texte, nullptr)).dump();
}

std::string reel(float valeur) {
    std::string s;
    ajouterReelJson(s, valeur);
    return s;
}

TEST(TexteJson, FloatsAreWrittenAsTheTreeWroteThem) {
    for (float f : {0.0f,
                    -0.0f,
                    1.0f,
                    -1.0f,
                    255.0f,
                    12.6f,
                    0.1f,
                    1e-4f,
                    1.5e-5f,
                    0.0001234f,
                    123456.75f,
                    16777215.0f,
                    16777216.0f,
                    16777217.0f,
                    1e15f,
                    1e16f,
                    1e26f,
                    4294967296.0f,
                    -4294967296.0f,
                    std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(reel(f), reelParLArbre(f)) << f;
    // Whole numbers, written without the general conversion.
    for (int i = -70000; i <= 70000; ++i)
        ASSERT_EQ(reel(static_cast<float>(i)), reelParLArbre(static_cast<float>(i))) << i;
    for (int i = 70000; i < 16777216; i += 997)
        ASSERT_EQ(reel(static_cast<float>(i)), reelParLArbre(static_cast<float>(i))) << i;
    // Every kind of bit pattern: random ones, and random values of the ranges of a log.
    std::mt19937 alea(42);
    for (int i = 0; i < 300000; ++i) {
        const float f = i % 2 ? std::bit_cast<float>(static_cast<std::uint32_t>(alea()))
                              : std::uniform_real_distribution<float>(-200.0f, 8000.0f)(alea);
        ASSERT_EQ(reel(f), reelParLArbre(f)) << std::bit_cast<std::uint32_t>(f);
    }
}

TEST(TexteJson, StringsAreEscapedAsTheTreeEscapedThem) {
    std::string controles;
    for (int c = 0; c < 0x20; ++c)
        controles += static_cast<char>(c);
    for (const std::string& texte : {std::string(), std::string("Feu stop : circuit ouvert"),
                                     std::string("quote \" backslash \\ slash / del \x7f"),
                                     std::string("slash / del \x7f tilde ~ space"), controles,
                                     std::string("Boîtier — 12 V ✓ 𝄞")}) {
        // Appended after what the output already holds.
        std::string s = "[";
        ajouterChaineJson(s, texte);
        EXPECT_EQ(s, '[' + Json(texte).dump()) << texte;
        std::string brut = "[";
        ajouterUtf8(brut, texte);
        EXPECT_EQ(brut, '[' + texte) << texte;
    }
}

// Text that is not UTF-8 (a Latin-1 label, a cut sequence, an overlong form, a surrogate): one
// U+FFFD for each maximal invalid part, as dump() writes with its replacing handler.
TEST(TexteJson, InvalidUtf8BecomesReplacementCharacters) {
    for (const std::string& texte :
         {std::string("Caf\xE9"), std::string("Caf\xE9 cr\xE8me"), std::string("\xC3"),
          std::string("a\xC3(b"), std::string("\xE2\x82"), std::string("\xE2\x82x"),
          std::string("\xC0\xAF"), std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"),
          std::string("\xF0\x9F\x98"), std::string("\xFF\xFE"), std::string("\x80\x80ok")}) {
        std::string s;
        ajouterChaineJson(s, texte);
        EXPECT_EQ(s, Json(texte).dump(-1, ' ', false, Json::error_handler_t::replace))
            << Json(texte).dump(-1, ' ', true, Json::error_handler_t::replace);
        std::string brut;
        ajouterUtf8(brut, texte);
        EXPECT_EQ('"' + brut + '"', s);
    }
}

} // namespace
