/*
 * Checks ValeursContexte, a set of scalar readings with an array of VaJDD variables, for its
 * defaults, the growth of its array and the independence of its copies. contexteRempli() builds a
 * context with all of these set, and attendreContexteRempli() checks the same values after a copy
 * or a self-assignment. The capacity tests fix exact numbers, so changing how the array grows
 * means changing them too.
 */
#include <helvo/ValeursContexte.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes travel in a std::string, which can hold zeros, but a literal with a zero byte needs
// its length given: without the 4, "\x00\x00\x48\x41" would become an empty string.
VaJDD va(unsigned char type, const std::string& octets) {
    VaJDD v;
    v.setTypeVA(type);
    v.setNbOctetValeur(static_cast<unsigned>(octets.size()));
    v.setValeurVA(octets.data(), static_cast<unsigned>(octets.size()));
    return v;
}

std::string octetsDe(const VaJDD& v) {
    std::string octets(v.getNbOctetValeur(), '\0');
    v.getValeurVA(octets.data());
    return octets;
}

// The decimals used, such as 12.5 and 90.5, are exact in a float, so the checks can compare with
// plain equality. Any change here must be repeated in attendreContexteRempli().
ValeursContexte contexteRempli() {
    ValeursContexte c;
    c.km(123456UL);
    c.tensionBatterie(12.5f);
    c.donneesSEV(2);
    c.vitesseVehicule(88.0f);
    c.tempEau(90.5f);
    c.tempExterieur(-7.0f);
    c.regime(2500.0f);
    c.addLesVA(va(1, std::string("\x00\x00\x48\x41", 4)));
    c.addLesVA(va(7, "\x03"));
    c.addLesVA(va(8, std::string("\x00\x01", 2)));
    return c;
}

void attendreContexteRempli(const ValeursContexte& c) {
    EXPECT_EQ(c.km(), 123456UL);
    EXPECT_EQ(c.tensionBatterie(), 12.5f);
    EXPECT_EQ(c.donneesSEV(), 2);
    EXPECT_EQ(c.vitesseVehicule(), 88.0f);
    EXPECT_EQ(c.tempEau(), 90.5f);
    EXPECT_EQ(c.tempExterieur(), -7.0f);
    EXPECT_EQ(c.regime(), 2500.0f);
    // Stops this helper before it indexes a shorter array. The test that called it still goes on.
    ASSERT_EQ(c.lesVA().size(), 3u);
    EXPECT_EQ(c.lesVA()[0], va(1, std::string("\x00\x00\x48\x41", 4)));
    EXPECT_EQ(c.lesVA()[1], va(7, "\x03"));
    EXPECT_EQ(octetsDe(c.lesVA()[2]), std::string("\x00\x01", 2));
}

TEST(ValeursContexte, DefaultsAreTheMarkersOfValuesNotCaptured) {
    ValeursContexte c;
    EXPECT_EQ(c.km(), 4294967295UL);
    EXPECT_EQ(c.donneesSEV(), 255);
    for (float valeur :
         {c.tensionBatterie(), c.vitesseVehicule(), c.tempEau(), c.tempExterieur(), c.regime()})
        EXPECT_EQ(valeur, 255.0f);
    EXPECT_TRUE(c.getLesVA().IsEmpty());
}

// Nine variables fill the first room, and the tenth makes it grow to 9 + 4 = 13.
TEST(ValeursContexte, VariablesStartWithRoomForNineAndGrowByFour) {
    ValeursContexte c;
    EXPECT_EQ(c.lesVA().capacity(), 9u);
    for (int i = 0; i < 10; ++i)
        c.addLesVA(va(6, "\x01"));
    EXPECT_EQ(c.lesVA().capacity(), 13u);
}

// The events keep copies of the contexts read: a copy takes the room its variables need, no more.
TEST(ValeursContexte, ACopyHasRoomForItsVariablesOnly) {
    ValeursContexte c;
    for (int i = 0; i < 4; ++i)
        c.addLesVA(va(6, "\x01"));
    // The source has room for nine but holds four, so the copy gets four places. It is then full,
    // and one more variable takes it to 4 + 4 = 8.
    ValeursContexte copie(c);
    EXPECT_EQ(copie.lesVA().capacity(), 4u);
    copie.addLesVA(va(6, "\x02"));
    EXPECT_EQ(copie.lesVA().capacity(), 8u);
    EXPECT_EQ(copie.lesVA().size(), 5u);
    const ValeursContexte vide;
    EXPECT_EQ(ValeursContexte(vide).lesVA().capacity(), 0u);
}

TEST(ValeursContexte, CopiesAreDeepAndSurviveTheirSource) {
    using Copie = ValeursContexte (*)(const ValeursContexte&);
    const std::vector<std::pair<const char*, Copie>> copies = {
        {"construction", [](const ValeursContexte& s) { return ValeursContexte(s); }},
        {"assignment",
         [](const ValeursContexte& s) {
             ValeursContexte c;
             // The target already holds a variable, so a copy that appended instead of replacing
             // would end with four variables, not three.
             c.addLesVA(va(9, "\x01"));
             c = s;
             return c;
         }},
        {"cloner",
         [](const ValeursContexte& s) {
             ValeursContexte c;
             c.addLesVA(va(9, "\x01"));
             c.cloner(s);
             return c;
         }},
    };
    for (const auto& [nom, copier] : copies) {
        SCOPED_TRACE(nom);
        auto source = std::make_unique<ValeursContexte>(contexteRempli());
        ValeursContexte copie = copier(*source);
        EXPECT_NE(copie.lesVA()[0].valeurVA(), source->lesVA()[0].valeurVA());
        source.reset();
        attendreContexteRempli(copie);
    }
}

TEST(ValeursContexte, SelfAssignmentAndOwnArrayGivenBackChangeNothing) {
    ValeursContexte c = contexteRempli();
    ValeursContexte& meme = c;
    c = meme;
    c.cloner(meme);
    // A setter that emptied its array before reading the argument would lose the three variables.
    c.setLesVA(c.lesVA());
    attendreContexteRempli(c);
}

TEST(ValeursContexte, ArraysAreCopiedInAndOut) {
    ValeursContexte c;
    ValeursContexte::TableauVA tableau;
    tableau.Add(va(6, "\x20"));
    tableau.Add(va(7, "\x03"));
    c.setLesVA(tableau);
    // Emptying the array given in, then changing the one handed out, must leave types 6 and 7
    // inside the context.
    tableau.Flush();
    ValeursContexte::TableauVA lu = c.getLesVA();
    lu[0].setTypeVA(9);
    ASSERT_EQ(c.lesVA().size(), 2u);
    EXPECT_EQ(c.lesVA()[0].getTypeVA(), 6);
    EXPECT_EQ(c.lesVA()[1].getTypeVA(), 7);
}

TEST(ValeursContexte, AppendingOneOfItsOwnVariablesWhenFull) {
    ValeursContexte c;
    for (int i = 0; i < 9; ++i)
        c.addLesVA(va(static_cast<unsigned char>(i + 1), std::string(1, static_cast<char>(i))));
    // The nine places are taken, so this append must enlarge the array while its argument is an
    // element of it. Releasing the old storage before copying that element would read freed
    // memory.
    c.addLesVA(c.lesVA()[0]);
    ASSERT_EQ(c.lesVA().size(), 10u);
    EXPECT_EQ(c.lesVA()[9], c.lesVA()[0]);
}

} // namespace
