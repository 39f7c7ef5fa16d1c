/*
 * Runs the automaton over scripted state numbers and checks its result, its trace lines and the
 * lifetime of its state objects. AutomateEssai overrides creerEtat, so activer() works on
 * EtatEssai objects; an activation takes its successor's number from the front of a Deroulement
 * and records itself there. The states reach that record through g_deroulement, which must be set
 * before a state is built and stay set until the last one is deleted. The closing tests call a
 * plain AutomateJdd directly: quitterAutomate, allouerNouvelEtat and the constructor.
 */
#include <helvo/AutomateJdd.h>

#include "EtatAutomateJdd.h"

#include <debugout/DebugStream.h>
#include <utilkit/Assertion.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the states of one run did.
struct Deroulement {
    // A script needs one number per activation, the last being the exit: front() is called without
    // a check for an empty deque.
    std::deque<int> suites;                       // the number each activation returns, in order
    std::vector<std::pair<int, int>> activations; // state number, previous number
    // Raised by the constructor and lowered by the destructor of EtatEssai; zero after a run means
    // that no state was left undeleted.
    int vivants = 0;
    // A peak of 1 shows that the automaton deletes the current state before it creates the next
    // one.
    int maxVivants = 0;
};

// Not owned. EtatEssai dereferences it unchecked, even in its destructor.
Deroulement* g_deroulement = nullptr;

} // namespace

// A state that returns the next number of the script.
class EtatEssai : public EtatAutomateJdd {
public:
    explicit EtatEssai(int numero) : EtatAutomateJdd(numero) {
        ++g_deroulement->vivants;
        // Taken after the increment: a state built while its predecessor still lives gives 2.
        g_deroulement->maxVivants = std::max(g_deroulement->maxVivants, g_deroulement->vivants);
    }
    ~EtatEssai() override { --g_deroulement->vivants; }

    // The number goes back unchecked, so a script can also hold values without a state, such as -1
    // or 42, and leave the reaction to the automaton.
    EtatAutomate activer(DonneesAutomateJdd&, EtatAutomate etatPrecedent) override {
        g_deroulement->activations.emplace_back(m_numero, etatPrecedent);
        const int suite = g_deroulement->suites.front();
        g_deroulement->suites.pop_front();
        return static_cast<EtatAutomate>(suite);
    }
};

// State 0 gets a class of its own, so that the activation lines show which class ran.
class EtatDepartEssai : public EtatEssai {
public:
    EtatDepartEssai() : EtatEssai(0) {}
};

namespace {

// An automaton whose states are the scripted ones; the numbers in sansClasse have none.
class AutomateEssai : public AutomateJdd {
public:
    AutomateEssai()
        : AutomateJdd(nullptr, "TABLE_DEFAUTS", "zone 1", "zone 2", "zone 3", "zone 4", false, "",
                      "") {}
    // Consulted at each creation, so a test fills it before lancer().
    std::set<int> sansClasse;

protected:
    // Returns a new object that the automaton has to delete, or null. State 11 still gets an
    // object; 12 and 13, the two exits, do not.
    EtatAutomateJdd* creerEtat(EtatAutomateJdd::EtatAutomate etat) const override {
        if (etat < 0 || etat > 11 || sansClasse.count(etat) != 0)
            return nullptr;
        if (etat == 0)
            return new EtatDepartEssai;
        return new EtatEssai(etat);
    }
};

const char* const kSource = "src\\aJrnlDft";
const std::string kLigneF9 = "AutomateJdd::quitterAutomate : Sortie de l'automate du JDD par F9";
const std::string kLigneF7 = "AutomateJdd::quitterAutomate : Sortie de l'automate du JDD par F7";
const std::string kAllocation =
    "AutomateJdd::allouerNouvelEtat : impossible d'allouer un nouvel état pour l'automate";
const std::string kSortieInconnue =
    "AutomateJdd::quitterAutomate : état de sortie de l'automate inconnu";

// Finds the text anywhere within a captured line, so what surrounds the message does not matter.
bool uneLigneContient(const DebugCapture& cap, const std::string& texte) {
    for (const std::string& ligne : cap->texts())
        if (ligne.find(texte) != std::string::npos)
            return true;
    return false;
}

class AutomateJddRun : public ::testing::Test {
protected:
    void SetUp() override { g_deroulement = &deroulement; }
    // Runs before the members are destroyed, so the pointer never outlasts the record it points
    // to.
    void TearDown() override { g_deroulement = nullptr; }

    // Replaces the script but keeps the recorded activations and counts, so a test calls it once.
    int lancer(std::vector<int> suites) {
        deroulement.suites.assign(suites.begin(), suites.end());
        return automate.activer();
    }

    Deroulement deroulement;
    AutomateEssai automate;
    DebugCapture cap;
};

} // namespace

// One run: the numbers returned in turn, the expected result of activer() and the expected exit
// line, which points to one of the strings above.
struct CasSortie {
    std::vector<int> suites;
    int resultat;
    const std::string* ligneSortie;
};

class AutomateJddSortie : public AutomateJddRun, public ::testing::WithParamInterface<CasSortie> {};

// State 0 runs first without being in the script. With {1, 7, 2, 13} the states 0, 1, 7 and 2 run:
// four activations for four numbers, and 13 ends the run.
TEST_P(AutomateJddSortie, EndsWithTheValueOfItsExitAndDeletesEveryState) {
    const CasSortie& cas = GetParam();
    EXPECT_EQ(lancer(cas.suites), cas.resultat);
    EXPECT_EQ(deroulement.activations.size(), cas.suites.size());
    EXPECT_TRUE(cap->contains(*cas.ligneSortie));
    EXPECT_EQ(deroulement.vivants, 0) << "the last state object outlives activer()";
    EXPECT_EQ(deroulement.maxVivants, 1) << "two state objects existed at once";
}

// Whatever path leads there, 13 ends with 1 and the F7 line, 12 with 0 and the F9 line. The longer
// scripts come back to states already visited, such as 2, 3 and 7.
INSTANTIATE_TEST_SUITE_P(
    ParF7OuF9, AutomateJddSortie,
    ::testing::Values(CasSortie{{13}, 1, &kLigneF7}, CasSortie{{1, 13}, 1, &kLigneF7},
                      CasSortie{{1, 7, 2, 13}, 1, &kLigneF7},
                      CasSortie{{1, 7, 2, 8, 10, 2, 6, 7, 3, 9, 10, 3, 1, 7, 4, 13}, 1, &kLigneF7},
                      CasSortie{{12}, 0, &kLigneF9}, CasSortie{{1, 12}, 0, &kLigneF9},
                      CasSortie{{11, 12}, 0, &kLigneF9},
                      CasSortie{{1, 7, 2, 1, 7, 5, 1, 12}, 0, &kLigneF9}));

// The script activates the states 0, 1, 7, 2, 11 and 2: one EtatDepartEssai and five EtatEssai.
TEST_F(AutomateJddRun, WritesTheBannerThenOneActivationLinePerActivation) {
    lancer({1, 7, 2, 11, 2, 12});
    const std::vector<std::string> lignes = cap->texts(kSource);
    ASSERT_GE(lignes.size(), 3u);
    EXPECT_EQ(lignes[0], "=========================================");
    EXPECT_EQ(lignes[1], "=  FONCTIONNALITE JOURNAL DES DEFAUTS =");
    EXPECT_EQ(lignes[2], "=========================================");
    EXPECT_EQ(lignes[0].size(), 41u);
    EXPECT_EQ(lignes[1].size(), 39u);
    EXPECT_EQ(lignes[3], "=== Automate JDD : activation de EtatDepartEssai ===");
    EXPECT_EQ(cap->count("=== Automate JDD : activation de EtatDepartEssai ==="), 1u);
    // State 2 runs twice, and is announced twice.
    EXPECT_EQ(cap->count("=== Automate JDD : activation de EtatEssai ==="), 5u);
    EXPECT_EQ(lignes.back(), kLigneF9);
}

// State 0 has no predecessor and receives 0. The second activation of state 2 receives 11, the
// state just left, not the 7 of its first one.
TEST_F(AutomateJddRun, EachStateReceivesTheNumberOfTheStateBeforeIt) {
    lancer({1, 7, 2, 11, 2, 12});
    const std::vector<std::pair<int, int>> attendu{{0, 0}, {1, 0},  {7, 1},
                                                   {2, 7}, {11, 2}, {2, 11}};
    EXPECT_EQ(deroulement.activations, attendu);
}

// State 7 returns 5, for which creerEtat gives null. The states 0, 1 and 7 have run by then; the
// failed allocation asserts once and the run ends like an F9.
TEST_F(AutomateJddRun, AStateNumberWithoutClassEndsTheRunAsF9AfterTheAssertion) {
    automate.sansClasse = {5};
    const unsigned long avant = nombreAssertions();
    EXPECT_EQ(lancer({1, 7, 5}), 0);
    EXPECT_EQ(nombreAssertions(), avant + 1);
    EXPECT_TRUE(uneLigneContient(cap, kAllocation));
    EXPECT_TRUE(cap->contains(kLigneF9));
    EXPECT_EQ(deroulement.activations.size(), 3u);
    EXPECT_EQ(deroulement.vivants, 0);
}

// A negative number goes through the allocation and fails there, unlike 42 in the next test, which
// is taken as an exit.
TEST_F(AutomateJddRun, ANegativeNumberIsNotAStateAndEndsTheRunAsF9) {
    const unsigned long avant = nombreAssertions();
    EXPECT_EQ(lancer({1, -1}), 0);
    EXPECT_EQ(nombreAssertions(), avant + 1);
    EXPECT_TRUE(uneLigneContient(cap, kAllocation));
    EXPECT_TRUE(cap->contains(kLigneF9));
    EXPECT_EQ(deroulement.vivants, 0);
}

// 42 reaches quitterAutomate as an exit number it does not know: one assertion and the result 0,
// without the F9 line that goes with a regular 0.
TEST_F(AutomateJddRun, AnUnknownExitNumberIsReportedAndGivesZero) {
    const unsigned long avant = nombreAssertions();
    EXPECT_EQ(lancer({1, 42}), 0);
    EXPECT_EQ(nombreAssertions(), avant + 1);
    EXPECT_TRUE(uneLigneContient(cap, kSortieInconnue));
    EXPECT_FALSE(cap->contains(kLigneF9));
    EXPECT_EQ(deroulement.vivants, 0);
}

// The numbers 0 and 11 belong to states but are no exits, so they assert and give 0 just like 14.
TEST(AutomateJdd, QuitterAutomateGivesTheHostsValue) {
    AutomateJdd automate(nullptr, "", "", "", "", "", false, "", "");
    struct Cas {
        int etat;
        int resultat;
        bool assertion;
    };
    for (const Cas& cas : {Cas{12, 0, false}, Cas{13, 1, false}, Cas{11, 0, true}, Cas{0, 0, true},
                           Cas{14, 0, true}}) {
        DebugCapture cap;
        const unsigned long avant = nombreAssertions();
        EXPECT_EQ(automate.quitterAutomate(static_cast<EtatAutomateJdd::EtatAutomate>(cas.etat)),
                  cas.resultat)
            << cas.etat;
        // nombreAssertions() is a running total, so only the difference counts.
        EXPECT_EQ(nombreAssertions() - avant, cas.assertion ? 1u : 0u) << cas.etat;
    }
}

TEST(AutomateJdd, AllouerNouvelEtatDeletesTheCurrentObjectEvenWhenNoneReplacesIt) {
    Deroulement deroulement;
    // This test has no fixture, so the record is connected by hand before the first EtatEssai is
    // built.
    g_deroulement = &deroulement;
    AutomateJdd automate(nullptr, "", "", "", "", "", false, "", "");
    for (int numero : {14, -1, 99}) {
        DebugCapture cap;
        EtatAutomateJdd* objet = new EtatEssai(3);
        auto etat = static_cast<EtatAutomateJdd::EtatAutomate>(numero);
        // Both arguments are changed in place: the object is deleted and its pointer nulled, and
        // the number becomes RETOUR_MENU, which lets a run end after a failed allocation.
        automate.allouerNouvelEtat(etat, objet);
        EXPECT_EQ(objet, nullptr);
        EXPECT_EQ(etat, EtatAutomateJdd::RETOUR_MENU);
        EXPECT_EQ(deroulement.vivants, 0);
        EXPECT_TRUE(uneLigneContient(cap, kAllocation));
        EXPECT_TRUE(uneLigneContient(cap, "203"));
    }
    g_deroulement = nullptr;
}

TEST(AutomateJdd, TheConstructorHandsTheEightValuesToTheDataAndKeepsTheWindow) {
    // A made-up address: it is compared and never dereferenced here.
    auto* fenetre = reinterpret_cast<TWindow*>(0x1000);
    AutomateJdd automate(fenetre, "T_DEFAUTS", "z1", "z2", "z3", "z4", true, "VEHICULE", "ASSOC");
    EXPECT_EQ(automate.fenetreMere(), fenetre);
    EXPECT_EQ(automate.journalDftCom()->nomTable(), "T_DEFAUTS");
    EXPECT_EQ(automate.zoneCtx1(), "z1");
    EXPECT_EQ(automate.zoneCtx2(), "z2");
    EXPECT_EQ(automate.zoneCtx3(), "z3");
    EXPECT_EQ(automate.zoneCtx4(), "z4");
    EXPECT_TRUE(automate.isFullCAN());
    EXPECT_EQ(automate.nomVehicule(), "VEHICULE");
    EXPECT_EQ(automate.assoc(), "ASSOC");
    // The values from here on are not constructor arguments; they start empty, zero or null.
    EXPECT_EQ(automate.mode(), DonneesAutomateJdd::MODE_AUCUN);
    EXPECT_EQ(automate.phraseNotification(), "");
    EXPECT_EQ(automate.getIndexItemChoixFiltre(), 0);
    EXPECT_EQ(automate.numLID(), 0);
    EXPECT_EQ(automate.numAbsolu(), 0);
    EXPECT_EQ(automate.codeDefaut(), "");
    EXPECT_EQ(automate.codeUCE(), "");
    EXPECT_EQ(automate.contexte(), nullptr);
}
