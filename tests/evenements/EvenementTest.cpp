/*
 * Checks how an Evenement turns raw codes into text, keeps its appearance and disappearance
 * contexts, and compares and copies itself. The helper contexte builds small contexts on the
 * stack, and evenementComplet builds an event with distinctive values that the copy tests read
 * back. Contexts go in by pointer and are copied, so the tests let their locals die and then look
 * at what the event kept. Two comparisons are told apart throughout: the equality operator, which
 * notices each change tried here, and compare, which reacts only to the fault and unit code texts.
 */
#include <helvo/Evenement.h>

#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TC = Evenement::TypeCalculateur;

// Builds a context holding a single one-byte value, 0x2A. The km and the value type are what tests
// use to tell one context from another after copies.
ValeursContexte contexte(unsigned long km, unsigned char typeVA) {
    ValeursContexte c;
    c.km(km);
    VaJDD v;
    v.setTypeVA(typeVA);
    v.setNbOctetValeur(1);
    v.setValeurVA("\x2A", 1);
    c.addLesVA(v);
    return c;
}

TEST(Evenement, Defaults) {
    Evenement e;
    EXPECT_EQ(e.numLID(), 0);
    EXPECT_EQ(e.numAbsolu(), 0);
    EXPECT_EQ(e.groupe(), 0);
    EXPECT_EQ(e.libelleDefaut(), "");
    EXPECT_EQ(e.libelleUCE(), "");
    EXPECT_EQ(e.codeDefaut(), "");
    EXPECT_EQ(e.codeUCE(), "");
    EXPECT_EQ(e.codeDefautFormate(), "");
    EXPECT_EQ(e.typeEvenement(), Evenement::EVENEMENT_INDEFINI);
    EXPECT_EQ(e.typeCalculateur(), Evenement::CALCULATEUR_INDEFINI);
    // 3 is the undetermined kind, the one letter codes leave in place; 1 and 2 come only from
    // hexadecimal decoding in these tests.
    EXPECT_EQ(e.typeDefaut(), 3);
    EXPECT_EQ(e.kmDefaut(), 0UL);
    EXPECT_EQ(e.apparition(), nullptr);
    EXPECT_EQ(e.disparition(), nullptr);
}

TEST(Evenement, CodeFullCan) {
    struct Cas {
        unsigned short code;
        unsigned char octetUCE;
        TC type;
        const char* codeDefaut;
        const char* codeUCE;
        const char* codeFormate;
        int typeDefaut;
    };
    // For a letter code, 0x5123 has top bits 01, giving C, and the other 14 bits are 0x1123,
    // giving "C1123"; 0x0012 is padded to "P012". The unit byte loses bits 5 and 6 there, so 0xFF
    // reads "9F", but only bit 6 in hexadecimal form, where 0xFF reads "BF" and 0xD2 reads "92".
    // In hexadecimal form bit 15 set means kind 1 and clear means kind 2: 0xC001 gives "0001" and
    // 1.
    const std::vector<Cas> cas = {
        // Letter codes: two top bits give the letter, at least three digits follow, and the
        // fault kind stays undetermined.
        {0x0123, 0x12, Evenement::CALCULATEUR_CODE_LETTRE, "0123", "12", "P123", 3},
        {0x5123, 0x12, Evenement::CALCULATEUR_CODE_LETTRE, "5123", "12", "C1123", 3},
        {0x8123, 0x12, Evenement::CALCULATEUR_CODE_LETTRE, "8123", "12", "B123", 3},
        {0xC123, 0x12, Evenement::CALCULATEUR_CODE_LETTRE, "C123", "12", "U123", 3},
        {0xFFFF, 0xFF, Evenement::CALCULATEUR_CODE_LETTRE, "FFFF", "9F", "U3FFF", 3},
        {0x0012, 0x12, Evenement::CALCULATEUR_CODE_LETTRE, "0012", "12", "P012", 3},
        {0x0000, 0x00, Evenement::CALCULATEUR_CODE_LETTRE, "0000", "00", "P000", 3},
        // Hexadecimal codes: bit 15 gives the fault kind, 12 bits are shown on four digits.
        {0x8123, 0x12, Evenement::CALCULATEUR_CODE_HEXA, "8123", "12", "0123", 1},
        {0x0123, 0xD2, Evenement::CALCULATEUR_CODE_HEXA, "0123", "92", "0123", 2},
        {0xC001, 0x52, Evenement::CALCULATEUR_CODE_HEXA, "C001", "12", "0001", 1},
        {0xFFFF, 0xFF, Evenement::CALCULATEUR_CODE_HEXA, "FFFF", "BF", "0FFF", 1},
        {0x0ABC, 0x0A, Evenement::CALCULATEUR_CODE_HEXA, "0ABC", "0A", "0ABC", 2},
        // Undetermined and unlisted unit types are shown as hexadecimal codes.
        {0x8123, 0xD2, Evenement::CALCULATEUR_INDEFINI, "8123", "92", "0123", 1},
        {0x7123, 0xD2, static_cast<TC>(7), "7123", "92", "0123", 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << "code " << c.code << " unit "
                                        << int(c.octetUCE) << " type " << int(c.type));
        Evenement e;
        e.codeFullCan(c.code, c.octetUCE, c.type);
        EXPECT_EQ(e.codeDefaut(), c.codeDefaut);
        EXPECT_EQ(e.codeUCE(), c.codeUCE);
        EXPECT_EQ(e.codeDefautFormate(), c.codeFormate);
        EXPECT_EQ(e.typeDefaut(), c.typeDefaut);
        // The type is kept as it was given, even the unlisted 7 that is formatted as hexadecimal.
        EXPECT_EQ(e.typeCalculateur(), c.type);
    }
}

TEST(Evenement, ALetterCodeLeavesAKindAlreadyDerived) {
    Evenement e;
    // Bit 15 of 0x8000 sets kind 1. The letter code that follows replaces the formatted text with
    // "P001" but does not reset the kind to 3, so an event that is reused carries its earlier kind
    // along.
    e.codeFullCan(0x8000, 0x10, Evenement::CALCULATEUR_CODE_HEXA);
    e.codeFullCan(0x0001, 0x10, Evenement::CALCULATEUR_CODE_LETTRE);
    EXPECT_EQ(e.typeDefaut(), 1);
    EXPECT_EQ(e.codeDefautFormate(), "P001");
}

TEST(Evenement, KmDefautStr) {
    const std::string unite = CThesauRes(2957, "DIAGPH").GetText();
    // The comparisons below mean something only with the dictionary's own texts.
    ASSERT_NE(unite, marqueurPhraseAbsente(2957, "DIAGPH"));
    ASSERT_NE(CThesauRes(8874, "DIAGPH").GetText(), marqueurPhraseAbsente(8874, "DIAGPH"));
    struct Cas {
        unsigned long km;
        std::string texte;
    };
    // Only 0xFFFFFFFF stands for a distance that is not shown as a number. Zero is an ordinary
    // distance, and 0xFFFFFFFE, one below the special value, must still print in full as an
    // unsigned number.
    const std::vector<Cas> cas = {
        {0xFFFFFFFFUL, CThesauRes(8874, "DIAGPH").GetText()},
        {0UL, "0 " + unite},
        {123456UL, "123456 " + unite},
        {0xFFFFFFFEUL, "4294967294 " + unite},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.km);
        Evenement e;
        e.kmDefaut(c.km);
        EXPECT_EQ(e.kmDefautStr(), c.texte);
    }
}

TEST(Evenement, ContextsAreCopiedInAndSetTheEventType) {
    Evenement e;
    ValeursContexte a = contexte(100, 6);
    e.apparition(&a);
    ASSERT_NE(e.apparition(), nullptr);
    // A different address shows that the event holds its own copy, so the caller's context may go
    // out of scope.
    EXPECT_NE(e.apparition(), &a);
    EXPECT_EQ(e.typeEvenement(), Evenement::APPARITION);

    ValeursContexte d = contexte(200, 7);
    e.disparition(&d);
    EXPECT_EQ(e.typeEvenement(), Evenement::DISPARITION);
    ASSERT_NE(e.apparition(), nullptr);
    EXPECT_EQ(e.apparition()->km(), 100UL);
    EXPECT_EQ(e.disparition()->km(), 200UL);

    // Null removes the context but leaves the event type alone: the type follows the last context
    // given, not the ones still present.
    e.apparition(nullptr);
    EXPECT_EQ(e.apparition(), nullptr);
    EXPECT_EQ(e.typeEvenement(), Evenement::DISPARITION);
}

TEST(Evenement, ALoneDisappearance) {
    Evenement e;
    ValeursContexte d = contexte(5, 7);
    e.disparition(&d);
    EXPECT_EQ(e.apparition(), nullptr);
    EXPECT_EQ(e.typeEvenement(), Evenement::DISPARITION);
    // Even with no context left the type stays DISPARITION, so the type cannot be used to tell
    // whether a context exists.
    e.disparition(nullptr);
    EXPECT_EQ(e.disparition(), nullptr);
    EXPECT_EQ(e.typeEvenement(), Evenement::DISPARITION);
}

TEST(Evenement, ItsOwnContextGivenBackIsKept) {
    Evenement e;
    ValeursContexte a = contexte(100, 6);
    e.apparition(&a);
    e.disparition(&a);
    // The argument here points into the event's own storage. A setter that destroyed the old
    // context before copying the new one would read freed or overwritten data.
    e.apparition(e.apparition());
    e.disparition(e.disparition());
    ASSERT_NE(e.apparition(), nullptr);
    EXPECT_EQ(e.apparition()->km(), 100UL);
    EXPECT_EQ(e.disparition()->lesVA()[0].getTypeVA(), 6);
}

// Fills the event with values that differ from the defaults. The disappearance is given last,
// which makes the event type DISPARITION, and the code 0x8123 with unit 0xD2 yields the texts
// "8123", "92" and "0123" and the kind 1.
Evenement evenementComplet() {
    Evenement e;
    e.numLID(12);
    e.numAbsolu(34);
    e.groupe('C');
    e.libelleDefaut("@P100-DIAGPH");
    e.libelleUCE("@P200-DIAGPH");
    e.codeFullCan(0x8123, 0xD2, Evenement::CALCULATEUR_CODE_HEXA);
    e.kmDefaut(4242);
    ValeursContexte a = contexte(4242, 6);
    ValeursContexte d = contexte(4300, 7);
    e.apparition(&a);
    e.disparition(&d);
    return e;
}

TEST(Evenement, CopiesAreDeepAndSurviveTheirSource) {
    using Copie = std::function<Evenement(const Evenement&)>;
    // The last two ways copy onto an event that already holds a context, an appearance in one and
    // a disappearance in the other, so the old context must be replaced and not merely filled in
    // when absent.
    const std::vector<std::pair<const char*, Copie>> copies = {
        {"construction", [](const Evenement& s) { return Evenement(s); }},
        {"assignment",
         [](const Evenement& s) {
             Evenement c;
             ValeursContexte ancien = contexte(1, 9);
             c.apparition(&ancien);
             c = s;
             return c;
         }},
        {"cloner",
         [](const Evenement& s) {
             Evenement c;
             ValeursContexte ancien = contexte(1, 9);
             c.disparition(&ancien);
             c.cloner(s);
             return c;
         }},
    };
    for (const auto& [nom, copier] : copies) {
        SCOPED_TRACE(nom);
        auto source = std::make_unique<Evenement>(evenementComplet());
        Evenement copie = copier(*source);
        EXPECT_NE(copie.apparition(), source->apparition());
        EXPECT_NE(copie.disparition(), source->disparition());
        // Contexts compare by address: a copy with contexts is not its source.
        EXPECT_FALSE(copie == *source);
        EXPECT_TRUE(copie.compare(*source));
        // The source is destroyed before the copy is read: had the two shared a context, the
        // checks below would read freed memory.
        source.reset();

        EXPECT_EQ(copie.numLID(), 12);
        EXPECT_EQ(copie.numAbsolu(), 34);
        EXPECT_EQ(copie.groupe(), 'C');
        EXPECT_EQ(copie.libelleDefaut(), "@P100-DIAGPH");
        EXPECT_EQ(copie.libelleUCE(), "@P200-DIAGPH");
        EXPECT_EQ(copie.codeDefaut(), "8123");
        EXPECT_EQ(copie.codeUCE(), "92");
        EXPECT_EQ(copie.codeDefautFormate(), "0123");
        EXPECT_EQ(copie.typeDefaut(), 1);
        EXPECT_EQ(copie.typeCalculateur(), Evenement::CALCULATEUR_CODE_HEXA);
        EXPECT_EQ(copie.typeEvenement(), Evenement::DISPARITION);
        EXPECT_EQ(copie.kmDefaut(), 4242UL);
        ASSERT_NE(copie.apparition(), nullptr);
        ASSERT_NE(copie.disparition(), nullptr);
        EXPECT_EQ(copie.apparition()->km(), 4242UL);
        EXPECT_EQ(copie.disparition()->km(), 4300UL);
        EXPECT_EQ(copie.disparition()->lesVA()[0].getTypeVA(), 7);
        EXPECT_EQ(copie.disparition()->lesVA()[0].valeurVA()[0], '\x2A');
    }
}

// An event keeps one context inside itself and any other apart: whatever the order in which
// contexts are stored, replaced, removed and copied, each one stays the one last given.
TEST(Evenement, ContextsStoredInAnyOrderStayTheirOwn) {
    struct Pas {
        bool apparition;
        unsigned long km; // 0: none
    };
    // Expected pairs for the fourth sequence, as appearance and disappearance km: (1,0), (1,2),
    // (0,2), (0,3), (4,3). Removing one side and refilling it later must not disturb the other.
    const std::vector<std::vector<Pas>> suites = {
        {{true, 1}, {false, 2}},
        {{false, 1}, {true, 2}},
        {{false, 1}, {true, 2}, {false, 3}, {true, 4}},
        {{true, 1}, {false, 2}, {true, 0}, {false, 3}, {true, 4}},
        {{true, 1}, {true, 2}, {true, 3}, {false, 0}, {false, 5}},
        {{false, 1}, {true, 2}, {false, 0}, {true, 0}, {false, 6}, {true, 7}},
    };
    for (std::size_t n = 0; n < suites.size(); ++n) {
        SCOPED_TRACE("sequence " + std::to_string(n));
        Evenement e;
        unsigned long attenduA = 0, attenduD = 0;
        for (const Pas& pas : suites[n]) {
            ValeursContexte c = contexte(pas.km, static_cast<unsigned char>(pas.km));
            // The context c dies at the end of each step, so whatever the next step finds must be
            // the event's own copy.
            const ValeursContexte* donne = pas.km ? &c : nullptr;
            if (pas.apparition) {
                e.apparition(donne);
                attenduA = pas.km;
            } else {
                e.disparition(donne);
                attenduD = pas.km;
            }
            // The km of each context, 0 for none.
            auto kms = [](const Evenement& ev) {
                return std::pair<unsigned long, unsigned long>(
                    ev.apparition() ? ev.apparition()->km() : 0,
                    ev.disparition() ? ev.disparition()->km() : 0);
            };
            // Both sides are compared after each step, not only the one just changed, so damage to
            // the neighbouring context shows at the step that caused it.
            const std::pair<unsigned long, unsigned long> attendu(attenduA, attenduD);
            auto verifier = [&](const Evenement& ev) { EXPECT_EQ(kms(ev), attendu); };
            verifier(e);
            e.apparition(e.apparition());
            e.disparition(e.disparition());
            verifier(e);
            Evenement copie(e);
            verifier(copie);
            Evenement affecte;
            // The target starts with both sides at km 99. Where the source has no context, the
            // assignment must remove this one, otherwise 99 would appear in place of 0.
            ValeursContexte autre = contexte(99, 9);
            affecte.disparition(&autre);
            affecte.apparition(&autre);
            affecte = e;
            verifier(affecte);
        }
    }
}

TEST(Evenement, ACopyOfAnEventWithoutContextsIsEqualAndHasNone) {
    Evenement source;
    source.numLID(7);
    source.codeFullCan(0x0012, 0x12, Evenement::CALCULATEUR_CODE_LETTRE);
    ValeursContexte a = contexte(1, 1);
    Evenement copie;
    copie.apparition(&a);
    // The assignment must drop the appearance and also bring the event type back from APPARITION
    // to undefined, since equality looks at both. With no context on either side, there are no
    // addresses to differ and the copy equals its source.
    copie = source;
    EXPECT_EQ(copie.apparition(), nullptr);
    EXPECT_TRUE(copie == source);
    EXPECT_FALSE(copie != source);
}

TEST(Evenement, SelfAssignmentKeepsTheContexts) {
    Evenement e = evenementComplet();
    const ValeursContexte* apparition = e.apparition();
    Evenement& meme = e;
    e = meme;
    e.cloner(meme);
    // The address itself is unchanged: copying an event onto itself leaves the context where it
    // was, so pointers obtained earlier stay valid.
    EXPECT_EQ(e.apparition(), apparition);
    EXPECT_EQ(e.apparition()->km(), 4242UL);
}

TEST(Evenement, EqualityAndCompare) {
    using Changement = std::function<void(Evenement&)>;
    // Each call builds a fresh event without contexts, so two results are equal and the change
    // under test is the only difference.
    const auto base = [] {
        Evenement e;
        e.numLID(12);
        e.numAbsolu(34);
        e.groupe('C');
        e.libelleDefaut("L");
        e.libelleUCE("U");
        e.codeFullCan(0x0123, 0x12, Evenement::CALCULATEUR_CODE_LETTRE);
        e.kmDefaut(10);
        return e;
    };
    struct Cas {
        const char* nom;
        Changement changer;
        // What compare must answer after the change; equality must fail in every case.
        bool compareEncore;
    };
    // Only the two code texts make compare fail. It ignores the formatted code as well: in the
    // typeCalculateur case that text goes from "P123" to "0123" and the kind from 3 to 2, yet
    // compare still holds.
    const std::vector<Cas> cas = {
        {"numLID", [](Evenement& e) { e.numLID(13); }, true},
        {"numAbsolu", [](Evenement& e) { e.numAbsolu(35); }, true},
        {"groupe", [](Evenement& e) { e.groupe('D'); }, true},
        {"libelleDefaut", [](Evenement& e) { e.libelleDefaut("M"); }, true},
        {"libelleUCE", [](Evenement& e) { e.libelleUCE("V"); }, true},
        {"codeDefaut", [](Evenement& e) { e.codeDefaut("0124"); }, false},
        {"codeUCE", [](Evenement& e) { e.codeUCE("13"); }, false},
        {"kmDefaut", [](Evenement& e) { e.kmDefaut(11); }, true},
        {"typeEvenement", [](Evenement& e) { e.typeEvenement(Evenement::APPARITION); }, true},
        // Same code texts from another raw unit byte (bit 5 is masked out of the unit code).
        {"octetUCE",
         [](Evenement& e) { e.codeFullCan(0x0123, 0x32, Evenement::CALCULATEUR_CODE_LETTRE); },
         true},
        // Same texts, another unit type and fault kind.
        {"typeCalculateur",
         [](Evenement& e) { e.codeFullCan(0x0123, 0x12, Evenement::CALCULATEUR_CODE_HEXA); }, true},
        {"apparition",
         [](Evenement& e) {
             ValeursContexte c;
             e.apparition(&c);
             // Giving a context also set the type to APPARITION; it is put back so that the
             // context alone makes the events unequal.
             e.typeEvenement(Evenement::EVENEMENT_INDEFINI);
         },
         true},
    };
    EXPECT_TRUE(base() == base());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Evenement e = base();
        c.changer(e);
        EXPECT_FALSE(e == base());
        EXPECT_TRUE(e != base());
        EXPECT_EQ(e.compare(base()), c.compareEncore);
    }
}

} // namespace

namespace {
// Events of one fault share their label texts; each still behaves as if it had its own.
TEST(Evenement, SharedLabelsStayEachEventsOwn) {
    Evenement a;
    a.libelleDefaut("@P100-DIAGPH");
    a.libelleUCE("@P200-DIAGPH");
    Evenement b;
    // Here b takes the very text held by a, while c gets it through the copy constructor; the
    // equal handles below show that no second text was made.
    b.libelleDefautPartage(a.libelleDefautPartage());
    b.libelleUCEPartage(a.libelleUCEPartage());
    Evenement c(a);
    EXPECT_EQ(b.libelleDefautPartage(), a.libelleDefautPartage());
    EXPECT_EQ(c.vueLibelleUCE(), "@P200-DIAGPH");
    // Setting a label gives a its own new text and does not rewrite the shared one, so b and c
    // still read the old label.
    a.libelleDefaut("@P101-DIAGPH");
    EXPECT_EQ(a.libelleDefaut(), "@P101-DIAGPH");
    EXPECT_EQ(b.libelleDefaut(), "@P100-DIAGPH");
    EXPECT_EQ(c.libelleDefaut(), "@P100-DIAGPH");
    EXPECT_EQ(b.libelleUCE(), "@P200-DIAGPH");
    EXPECT_TRUE(b == c);
    // A null shared label is allowed: it reads as an empty string and comes back as null.
    b.libelleDefautPartage(nullptr);
    b.libelleUCE("");
    EXPECT_EQ(b.libelleDefaut(), "");
    EXPECT_EQ(b.vueLibelleUCE(), "");
    EXPECT_EQ(b.libelleDefautPartage(), nullptr);
}
} // namespace
