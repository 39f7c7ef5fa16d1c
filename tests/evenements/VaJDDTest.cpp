/*
 * Checks a VaJDD, which holds a type, a byte count and a value, through the contract its callers
 * rely on. The count and the bytes are set by separate calls, so a test can make them disagree and
 * see what is read back. The helper va() sets both consistently, and octetsDe() reads the value
 * through a buffer sized by the count. Where a call has to complain, a DebugCapture opened just
 * before it collects the messages. The copy tests destroy or change the source first, then read
 * the copy.
 */
#include <helvo/VaJDD.h>

#include <debugout/DebugStream.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kMessageTailleNulle = "VaJDD::setValeurVA, p_tailleValeur = 0";
const char* const kMessageVide = "VaJDD::getValeurVA, m_valeurVA vide";

// Sets the count as well as the bytes, because setValeurVA() leaves the count alone: va(6,
// {'\x10'}) gives type 6, count 1 and one byte.
VaJDD va(unsigned char type, const std::vector<char>& octets) {
    VaJDD v;
    v.setTypeVA(type);
    v.setNbOctetValeur(static_cast<unsigned>(octets.size()));
    v.setValeurVA(octets.data(), static_cast<unsigned>(octets.size()));
    return v;
}

// The buffer starts full of 0x5A, so a position that getValeurVA() did not write still shows 0x5A
// in the result.
std::vector<char> octetsDe(const VaJDD& v) {
    std::vector<char> octets(v.getNbOctetValeur(), '\x5A');
    v.getValeurVA(octets.data());
    return octets;
}

TEST(VaJDD, DefaultHoldsNoValue) {
    VaJDD v;
    EXPECT_EQ(v.getTypeVA(), 0xFF);
    EXPECT_EQ(v.getNbOctetValeur(), 0u);
    EXPECT_EQ(v.valeurVA(), nullptr);
}

TEST(VaJDD, StoresItsOwnCopyOfTheBytesAndLeavesTheCountToTheCaller) {
    std::vector<char> source = {'\x00', '\x00', '\x48', '\x41'};
    VaJDD v;
    v.setValeurVA(source.data(), 4);
    EXPECT_EQ(v.getNbOctetValeur(), 0u);
    v.setNbOctetValeur(4);
    // Changed after the value was stored: a variable that kept the pointer would now read 0x7F
    // first instead of 0x00.
    source[0] = '\x7F';
    EXPECT_EQ(octetsDe(v), (std::vector<char>{'\x00', '\x00', '\x48', '\x41'}));
}

// The source pointer is valid here, so the size alone empties the value. The count stays at 1,
// which makes the later read meet a count without bytes: it must report that and write nothing.
TEST(VaJDD, SizeZeroEmptiesTheValueAndTheBufferIsLeftUntouched) {
    VaJDD v = va(6, {'\x10'});
    DebugCapture cap;
    v.setValeurVA("\x20", 0);
    EXPECT_EQ(v.valeurVA(), nullptr);
    EXPECT_EQ(v.getNbOctetValeur(), 1u);
    char tampon = '\x33';
    v.getValeurVA(&tampon);
    EXPECT_EQ(tampon, '\x33');
    EXPECT_EQ(cap->texts(""), (std::vector<std::string>{kMessageTailleNulle, kMessageVide}));
}

// A null source is reported with the message of size zero, although the size passed is 4.
TEST(VaJDD, ANullSourceIsAnEmptyValue) {
    VaJDD v = va(6, {'\x10'});
    DebugCapture cap;
    v.setValeurVA(nullptr, 4);
    EXPECT_EQ(v.valeurVA(), nullptr);
    EXPECT_EQ(cap->count(kMessageTailleNulle), 1u);
}

// The source points into the variable's own storage: a setter that released or cleared its bytes
// before copying would lose 34 12.
TEST(VaJDD, GivenItsOwnBytesBackKeepsThem) {
    VaJDD v = va(8, {'\x34', '\x12'});
    v.setValeurVA(v.valeurVA(), 2);
    EXPECT_EQ(octetsDe(v), (std::vector<char>{'\x34', '\x12'}));
}

// With a count of 4 and two bytes stored, the read stops after 01 02 and the last two places keep
// their 0x5A.
TEST(VaJDD, ACountAboveTheStoredBytesCopiesOnlyThoseBytes) {
    VaJDD v = va(1, {'\x01', '\x02'});
    v.setNbOctetValeur(4);
    EXPECT_EQ(octetsDe(v), (std::vector<char>{'\x01', '\x02', '\x5A', '\x5A'}));
}

TEST(VaJDD, CopiesOwnTheirBytes) {
    using Copie = VaJDD (*)(const VaJDD&);
    const std::vector<std::pair<const char*, Copie>> copies = {
        {"construction", [](const VaJDD& s) { return VaJDD(s); }},
        {"assignment",
         [](const VaJDD& s) {
             // The target already holds a byte of another type, so the copy has to replace a
             // value, not just fill an empty variable.
             VaJDD c = va(2, {'\x01'});
             c = s;
             return c;
         }},
        {"cloner",
         [](const VaJDD& s) {
             VaJDD c = va(2, {'\x01'});
             c.cloner(s);
             return c;
         }},
    };
    for (const auto& [nom, copier] : copies) {
        SCOPED_TRACE(nom);
        auto source = std::make_unique<VaJDD>(va(3, {'\x00', '\x00', '\x20', '\xC2'}));
        VaJDD copie = copier(*source);
        EXPECT_NE(copie.valeurVA(), source->valeurVA());
        // The source is destroyed before the copy is read, so the copy cannot lean on its storage.
        // The addresses are compared earlier, while both exist.
        source.reset();
        EXPECT_EQ(copie.getTypeVA(), 3);
        EXPECT_EQ(copie.getNbOctetValeur(), 4u);
        EXPECT_EQ(octetsDe(copie), (std::vector<char>{'\x00', '\x00', '\x20', '\xC2'}));
    }
}

TEST(VaJDD, SelfAssignmentKeepsTheBytes) {
    VaJDD v = va(8, {'\x00', '\x01'});
    VaJDD& meme = v;
    v = meme;
    v.cloner(meme);
    EXPECT_EQ(octetsDe(v), (std::vector<char>{'\x00', '\x01'}));
}

// Copying goes through the empty size too: one message for the copy, which still takes the type.
TEST(VaJDD, CopyingAnEmptyVariableReportsTheEmptySize) {
    VaJDD vide;
    vide.setTypeVA(12);
    DebugCapture cap;
    VaJDD copie(vide);
    EXPECT_EQ(copie.getTypeVA(), 12);
    EXPECT_EQ(copie.valeurVA(), nullptr);
    EXPECT_EQ(cap->count(kMessageTailleNulle), 1u);
}

TEST(VaJDD, Equality) {
    VaJDD vide12;
    vide12.setTypeVA(12);
    // Shares type 1 and count 4 with the reference but has no bytes, so the comparison must notice
    // the missing value before reading it.
    VaJDD compte4SansOctets;
    compte4SansOctets.setTypeVA(1);
    compte4SansOctets.setNbOctetValeur(4);
    const VaJDD reference = va(1, {'\x00', '\x00', '\x48', '\x41'});
    struct Cas {
        const char* nom;
        VaJDD a;
        VaJDD b;
        bool egaux;
    };
    const std::vector<Cas> cas = {
        {"same type, count and bytes", reference, va(1, {'\x00', '\x00', '\x48', '\x41'}), true},
        {"one byte differs", reference, va(1, {'\x00', '\x00', '\x48', '\x42'}), false},
        {"first byte differs", reference, va(1, {'\x01', '\x00', '\x48', '\x41'}), false},
        {"type differs", reference, va(3, {'\x00', '\x00', '\x48', '\x41'}), false},
        {"count differs", reference, va(1, {'\x00', '\x00', '\x48'}), false},
        {"two empty of the same type", vide12, vide12, true},
        {"two empty of different types", vide12, VaJDD(), false},
        {"bytes against none", reference, compte4SansOctets, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Compared both ways round, since a variable without bytes may stand on either side.
        EXPECT_EQ(c.a == c.b, c.egaux);
        EXPECT_EQ(c.b == c.a, c.egaux);
        EXPECT_EQ(c.a != c.b, !c.egaux);
    }
}

} // namespace

// Short values are held in the variable itself and long ones apart: every size, and every change
// from one kind to the other, keeps exactly the bytes given.
TEST(VaJDD, ValuesOfEverySizeSurviveCopiesAndReplacement) {
    // Gives n consecutive values from the first one: octets(3, 'a') is a, b, c. Series from 'a'
    // and from 'A' differ at every position, so a byte left from the old value shows.
    auto octets = [](std::size_t n, char premier) {
        std::vector<char> o(n);
        for (std::size_t i = 0; i < n; ++i)
            o[i] = static_cast<char>(premier + static_cast<char>(i));
        return o;
    };
    const std::size_t tailles[] = {1, 7, 8, 9, 40};
    for (std::size_t avant : tailles) {
        for (std::size_t apres : tailles) {
            SCOPED_TRACE(std::to_string(avant) + " then " + std::to_string(apres));
            VaJDD v = va(7, octets(avant, 'a'));
            VaJDD copie(v);
            // Starts with the other size, so for 1 then 40 this assignment shrinks a value from 40
            // bytes to 1 while v below grows from 1 to 40.
            VaJDD affectee = va(1, octets(apres, 'A'));
            affectee = v;
            v.setNbOctetValeur(static_cast<unsigned>(apres));
            // The vector is a temporary that dies at the end of this statement, so the read below
            // works only if the bytes were copied.
            v.setValeurVA(octets(apres, 'A').data(), static_cast<unsigned>(apres));
            EXPECT_EQ(octetsDe(v), octets(apres, 'A'));
            EXPECT_EQ(octetsDe(copie), octets(avant, 'a'));
            EXPECT_EQ(octetsDe(affectee), octets(avant, 'a'));
            EXPECT_EQ(copie, affectee);
            // Its own bytes back, whatever their size.
            v.setValeurVA(v.valeurVA(), static_cast<unsigned>(apres));
            EXPECT_EQ(octetsDe(v), octets(apres, 'A'));
        }
    }
}
