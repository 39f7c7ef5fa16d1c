// The bounded texts that the trace keeps by display code.
#include <tracerec/CacheTextes.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(CacheTextesTest, KeepsEveryTextUpToItsBoundThenForgetsThemAll) {
    CacheTextes cache(20000);
    std::vector<std::string> cles;
    for (int i = 0; i < 20000; ++i)
        cles.push_back(i % 7 == 0 ? std::string() + char('a' + i % 26) + std::to_string(i)
                                  : "@P" + std::to_string(i) + "-DIAGPH");
    cles[0] = ""; // an empty key is a key like any other
    // The texts given out stay where they are while the table grows under them.
    std::vector<std::string_view> donnes;
    for (std::size_t i = 0; i < cles.size(); ++i) {
        donnes.push_back(cache.garder(cles[i], "\"" + std::to_string(i) + "\""));
        EXPECT_EQ(donnes.back(), "\"" + std::to_string(i) + "\"");
    }
    std::string_view texte;
    for (std::size_t i = 0; i < cles.size(); ++i) {
        ASSERT_TRUE(cache.chercher(cles[i], texte)) << cles[i];
        EXPECT_EQ(texte, "\"" + std::to_string(i) + "\"");
        EXPECT_EQ(texte.data(), donnes[i].data());
    }
    EXPECT_EQ(cache.taille(), cles.size());
    EXPECT_FALSE(cache.chercher("@P20000-DIAGPH", texte));
    EXPECT_FALSE(cache.chercher("@P1-DIAGP", texte)) << "a prefix of a key is not the key";
    // One more than the bound: everything before is forgotten, the new text is kept.
    EXPECT_EQ(cache.garder("@Tnouveau", ""), "");
    EXPECT_EQ(cache.taille(), 1u);
    EXPECT_FALSE(cache.chercher(cles[5], texte));
    ASSERT_TRUE(cache.chercher("@Tnouveau", texte));
    EXPECT_TRUE(texte.empty());
}

TEST(CacheTextesTest, EmptiedItFindsNothingAndKeepsTextsAgain) {
    CacheTextes cache(10);
    std::string_view texte;
    EXPECT_FALSE(cache.chercher("", texte));
    cache.garder("@P1-DIAGPH", "\"un\"");
    cache.vider();
    EXPECT_EQ(cache.taille(), 0u);
    EXPECT_FALSE(cache.chercher("@P1-DIAGPH", texte));
    EXPECT_EQ(cache.garder("@P1-DIAGPH", "\"encore\""), "\"encore\"");
    ASSERT_TRUE(cache.chercher("@P1-DIAGPH", texte));
    EXPECT_EQ(texte, "\"encore\"");
}

} // namespace
