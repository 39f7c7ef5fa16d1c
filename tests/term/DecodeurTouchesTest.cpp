/*
 * Feeds byte strings to a DecodeurTouches and compares the keys that come out with the expected
 * ones. Bytes go in through recevoir() and keys are drawn from suivante() until it returns
 * nothing; an unfinished sequence stays in the decoder between reads. No real clock is involved:
 * tempsEcoule() reports passing time, which settles a held Esc once the delay is used up, and
 * terminer() marks the end of the input. One table of spellings serves both the whole-read test
 * and the byte-by-byte test.
 */
#include <term/DecodeurTouches.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using T = ToucheTerminal;

// Passes the bytes as one read and drains the finished keys. It does not call terminer(), so an
// unfinished sequence stays in d for the next call.
std::vector<T> decoder(const std::string& octets, DecodeurTouches& d) {
    d.recevoir(octets);
    std::vector<T> touches;
    while (auto t = d.suivante())
        touches.push_back(*t);
    return touches;
}

// Decodes a complete input with a fresh decoder. The second loop picks up keys that terminer()
// releases, which the first drain could not see yet.
std::vector<T> decoder(const std::string& octets) {
    DecodeurTouches d;
    auto touches = decoder(octets, d);
    d.terminer();
    while (auto t = d.suivante())
        touches.push_back(*t);
    return touches;
}

// The terminal name only labels failures. In the table a digit after Esc stands in its own
// literal, because a hex escape takes in the hex digits that follow it: "\x1b1" would be read as
// the single value 0x1b1.
struct Cas {
    const char* terminal;
    std::string octets;
    T attendue;
};

// Every spelling a terminal may send for the keys the screens use.
const Cas kCas[] = {
    {"xterm", "\x1bOP", T::fonction(1)},
    {"xterm", "\x1bOR", T::fonction(3)},
    {"xterm", "\x1bOS", T::fonction(4)},
    {"xterm", "\x1b[17~", T::fonction(6)},
    {"xterm", "\x1b[18~", T::fonction(7)},
    {"xterm", "\x1b[20~", T::fonction(9)},
    {"xterm", "\x1b[21~", T::fonction(10)},
    {"xterm shift", "\x1b[1;2P", T::fonction(1)},
    {"xterm ctrl", "\x1b[18;5~", T::fonction(7)},
    {"xterm", "\x1b[A", {T::HAUT}},
    {"xterm", "\x1b[B", {T::BAS}},
    {"xterm", "\x1b[C", {T::DROITE}},
    {"xterm", "\x1b[D", {T::GAUCHE}},
    {"xterm app", "\x1bOA", {T::HAUT}},
    {"xterm app", "\x1bOB", {T::BAS}},
    {"xterm", "\x1b[H", {T::DEBUT}},
    {"xterm", "\x1b[F", {T::FIN}},
    {"xterm app", "\x1bOH", {T::DEBUT}},
    {"xterm app", "\x1bOF", {T::FIN}},
    {"xterm", "\x1b[5~", {T::PAGE_HAUT}},
    {"xterm", "\x1b[6~", {T::PAGE_BAS}},
    {"xterm", "\x1b[3~", {T::SUPPRIMER}},
    {"xterm keypad", "\x1bOM", {T::ENTREE}},
    {"xterm keypad", "\x1bOw", T::car('7')},
    {"rxvt", "\x1b[11~", T::fonction(1)},
    {"rxvt", "\x1b[13~", T::fonction(3)},
    {"rxvt", "\x1b[14~", T::fonction(4)},
    {"rxvt", "\x1b[7~", {T::DEBUT}},
    {"rxvt", "\x1b[8~", {T::FIN}},
    {"rxvt shift", "\x1b[17$", T::fonction(6)},
    {"rxvt ctrl", "\x1b[20^", T::fonction(9)},
    {"linux", "\x1b[[A", T::fonction(1)},
    {"linux", "\x1b[[C", T::fonction(3)},
    {"linux", "\x1b[[D", T::fonction(4)},
    {"linux", "\x1b[[E", T::fonction(5)},
    {"linux", "\x1b[1~", {T::DEBUT}},
    {"linux", "\x1b[4~", {T::FIN}},
    {"any", "\r", {T::ENTREE}},
    {"any", "\n", {T::ENTREE}},
    {"any", "\x7f", {T::RETOUR_ARRIERE}},
    {"any", "\x08", {T::RETOUR_ARRIERE}},
    {"any", "5", T::car('5')},
    {"any", "\xc3\xa9", T::car(0xE9)},
    {"Esc+digit",
     "\x1b"
     "1",
     T::fonction(1)},
    {"Esc+digit",
     "\x1b"
     "6",
     T::fonction(6)},
    {"Esc+digit",
     "\x1b"
     "0",
     T::fonction(10)},
};

TEST(DecodeurTouches, ChaqueGraphieDonneSaTouche) {
    for (const Cas& c : kCas) {
        SCOPED_TRACE(std::string(c.terminal) + " " + c.attendue.nom());
        std::vector<T> touches = decoder(c.octets);
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0], c.attendue) << touches[0].nom();
    }
}

TEST(DecodeurTouches, UneSequenceCoupeeEntreDeuxLecturesDonneUneTouche) {
    for (const Cas& c : kCas) {
        SCOPED_TRACE(std::string(c.terminal) + " " + c.attendue.nom());
        DecodeurTouches d;
        std::vector<T> touches;
        for (char octet : c.octets) {
            // Each byte is its own read into the same decoder, with no time passing between them.
            // For Esc [ 1 7 ~ the first four reads must give nothing and the fifth F6.
            auto lues = decoder(std::string(1, octet), d);
            touches.insert(touches.end(), lues.begin(), lues.end());
        }
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0], c.attendue);
    }
}

TEST(DecodeurTouches, EchapSeulAttendLeDelaiAvantDEtreRendu) {
    DecodeurTouches d(1000);
    EXPECT_TRUE(decoder("\x1b", d).empty());
    EXPECT_TRUE(d.enAttente());
    EXPECT_EQ(d.delaiRestant(), 1000);
    // Out of a delay of 1000, 999 leaves 1 and Esc stays held; one more uses up the delay and
    // frees it.
    d.tempsEcoule(999);
    EXPECT_FALSE(d.suivante().has_value());
    EXPECT_EQ(d.delaiRestant(), 1);
    d.tempsEcoule(1);
    auto t = d.suivante();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->code, T::ECHAP);
    EXPECT_FALSE(d.enAttente());
}

TEST(DecodeurTouches, UnChiffreApresLeDelaiNEstPlusUneToucheDeFonction) {
    DecodeurTouches d(1000);
    decoder("\x1b", d);
    d.tempsEcoule(1000);
    std::vector<T> touches;
    while (auto t = d.suivante())
        touches.push_back(*t);
    auto suite = decoder("7", d);
    touches.insert(touches.end(), suite.begin(), suite.end());
    // The Esc came out at the delay, the digit stays a digit.
    EXPECT_EQ(touches, (std::vector<T>{{T::ECHAP}, T::car('7')}));
}

TEST(DecodeurTouches, UnChiffreAvantLaFinDuDelaiFaitLaToucheDeFonction) {
    DecodeurTouches d(1000);
    decoder("\x1b", d);
    d.tempsEcoule(900);
    EXPECT_EQ(decoder("7", d), std::vector<T>{T::fonction(7)});
}

TEST(DecodeurTouches, EchapSuiviDUneAutreToucheRendLesDeux) {
    // The second Esc cannot continue the first, so the first comes out as a key and the second
    // opens the sequence for Down.
    EXPECT_EQ(decoder("\x1b\x1b[B"), (std::vector<T>{{T::ECHAP}, {T::BAS}}));
    EXPECT_EQ(decoder("\x1b\r"), (std::vector<T>{{T::ECHAP}, {T::ENTREE}}));
    EXPECT_EQ(decoder("\x1bx"), (std::vector<T>{{T::ECHAP}, T::car('x')}));
}

TEST(DecodeurTouches, PlusieursTouchesDansUneLecture) {
    EXPECT_EQ(decoder("\x1bOP\x1b[B12\r"),
              (std::vector<T>{T::fonction(1), {T::BAS}, T::car('1'), T::car('2'), {T::ENTREE}}));
}

TEST(DecodeurTouches, LesSequencesInconnuesSontAvaleesEntieres) {
    // If only part of the unknown sequence were dropped, its 9s or its ~ would come out as
    // characters before the 5.
    EXPECT_EQ(decoder("\x1b[99~5"), std::vector<T>{T::car('5')});
    EXPECT_EQ(decoder("\x1b[200~"), std::vector<T>{});
    EXPECT_EQ(decoder("\x1b[I\x1b[O"), std::vector<T>{});
    EXPECT_EQ(decoder("\x01\x02"), std::vector<T>{});
    // A sequence never ended is dropped once the delay passes.
    DecodeurTouches d(50);
    // Unlike a bare Esc, this unfinished sequence gives no key when its delay ends.
    EXPECT_TRUE(decoder("\x1b[1;", d).empty());
    d.tempsEcoule(50);
    EXPECT_FALSE(d.suivante().has_value());
    EXPECT_FALSE(d.enAttente());
}

TEST(DecodeurTouches, DesOctetsQuelconquesNeDonnentQueDesTouches) {
    std::mt19937 alea(12345);
    for (int essai = 0; essai < 2000; ++essai) {
        DecodeurTouches d(10);
        std::string octets;
        int n = static_cast<int>(alea() % 40);
        for (int i = 0; i < n; ++i) {
            // About one byte in six is forced to Esc, since uniform bytes would start few
            // sequences. The fixed seed makes a failure repeatable.
            unsigned v = alea() % 6 == 0 ? 0x1b : alea() % 256;
            octets += static_cast<char>(v);
        }
        d.recevoir(octets);
        d.tempsEcoule(10);
        d.terminer();
        int compte = 0;
        while (auto t = d.suivante()) {
            EXPECT_GE(t->code, T::CARACTERE);
            EXPECT_LE(t->code, T::F12);
            ++compte;
        }
        // A key uses up at least one byte, so n bytes give at most n keys, and an empty input
        // gives none.
        EXPECT_LE(compte, n);
        EXPECT_FALSE(d.enAttente());
    }
}

} // namespace
