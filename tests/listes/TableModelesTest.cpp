// The hashed table of models and the fault identity that the lists by quantity and the
// comparison look their rows up by.
#include "TableModeles.h"
#include "Fabrique.h"
#include "IdentiteDefaut.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Modele {
    std::size_t hachage;
    int cle;
};

std::size_t trouver(const TableModeles<Modele>& table, std::size_t hachage, int cle) {
    return table.trouver(hachage, [cle](const Modele& m) { return m.cle == cle; });
}

TEST(TableModeles, AnEmptyTableFindsNothing) {
    TableModeles<Modele> table;
    EXPECT_EQ(trouver(table, 0, 0), TableModeles<Modele>::AUCUN);
    EXPECT_EQ(table.size(), 0u);
}

// Thousands of models (the table grows several times), under hashes that collide on purpose:
// each is found again at the index it was given, in the order of making, and what its hash
// shares with others never makes one stand for another.
TEST(TableModeles, FindsEveryModelAtItsIndexThroughGrowthAndCollisions) {
    TableModeles<Modele> table;
    constexpr int kNombre = 5000;
    auto hachageDe = [](int cle) -> std::size_t {
        // Groups of eight keys share a hash; groups share their low bits in runs.
        return static_cast<std::size_t>(cle / 8) * 1024;
    };
    std::vector<const Modele*> adresses;
    for (int cle = 0; cle < kNombre; ++cle) {
        ASSERT_EQ(trouver(table, hachageDe(cle), cle), TableModeles<Modele>::AUCUN) << cle;
        ASSERT_EQ(table.ajouter({hachageDe(cle), cle}), static_cast<std::size_t>(cle));
        adresses.push_back(&table[static_cast<std::size_t>(cle)]);
    }
    EXPECT_EQ(table.size(), static_cast<std::size_t>(kNombre));
    for (int cle = 0; cle < kNombre; ++cle) {
        const std::size_t i = trouver(table, hachageDe(cle), cle);
        ASSERT_EQ(i, static_cast<std::size_t>(cle));
        EXPECT_EQ(&table[i], adresses[i]) << "a model never moves while the table grows";
    }
    // A key under another group's hash, a hash no one has.
    EXPECT_EQ(trouver(table, hachageDe(9), 100), TableModeles<Modele>::AUCUN);
    EXPECT_EQ(trouver(table, 12345, 1), TableModeles<Modele>::AUCUN);
    int ordre = 0;
    for (const Modele& m : table.modeles())
        EXPECT_EQ(m.cle, ordre++);
}

// Events of one fault share the hash of their identity and are accepted by it; an event that
// differs in any of the four fields is not.
TEST(IdentiteDefaut, OneFaultIsItsLidAbsoluteNumberFaultCodeAndUnit) {
    const Defaut reference{0x83, 12, "P0100", "UCE1", "libelle"};
    Fabrique fabrique;
    const Evenement& e = *fabrique.ajouter(reference, APPARU);
    const IdentiteDefaut identite = IdentiteDefaut::de(e);

    Defaut memeDefaut = reference;
    memeDefaut.libelle = "autre libelle";
    const Evenement& meme = *fabrique.ajouter(memeDefaut, DISPARU, 5, 6);
    EXPECT_TRUE(identite.convient(meme)) << "the label and contexts are no part of it";
    EXPECT_EQ(IdentiteDefaut::hachage(meme), IdentiteDefaut::hachage(e));

    struct Cas {
        const char* champ;
        Defaut defaut;
    };
    const std::vector<Cas> autres = {
        {"LID", {0x85, 12, "P0100", "UCE1", "libelle"}},
        {"absolute number", {0x83, 13, "P0100", "UCE1", "libelle"}},
        {"fault code", {0x83, 12, "P0101", "UCE1", "libelle"}},
        {"unit", {0x83, 12, "P0100", "UCE2", "libelle"}},
        // The LID and the absolute number are not one number in another order.
        {"LID and number swapped", {12, 0x83, "P0100", "UCE1", "libelle"}},
    };
    for (const Cas& c : autres) {
        SCOPED_TRACE(c.champ);
        const Evenement& autre = *fabrique.ajouter(c.defaut, APPARU);
        EXPECT_FALSE(identite.convient(autre));
        EXPECT_NE(IdentiteDefaut::hachage(autre), IdentiteDefaut::hachage(e));
    }
}

} // namespace
