// The run of the filter-choice automaton: activation lines, previous numbers, exits, failures,
// and the life of the state objects. The states are stand-ins that return scripted numbers.
#include "AutomateChoixFiltres.h"
#include "BancJdd.h"
#include "EtatAutomateChoixFlt.h"

#include <debugout/DebugStream.h>
#include <utilkit/Assertion.h>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace choix_filtres_test {

struct Suivi {
    std::vector<std::pair<int, int>> activations; // (state, previous number)
    int vivants = 0;
    int maxVivants = 0;
};

class EtatScripte : public EtatAutomateChoixFlt {
public:
    EtatScripte(int numero, int suivant, Suivi& suivi)
        : EtatAutomateChoixFlt(numero), m_suivant(suivant), m_suivi(suivi) {
        m_suivi.maxVivants = std::max(m_suivi.maxVivants, ++m_suivi.vivants);
    }
    ~EtatScripte() override { --m_suivi.vivants; }
    EtatAutomate activer(DonneesAutomateJdd&, EtatAutomate precedent) override {
        m_suivi.activations.push_back({m_numero, precedent});
        return static_cast<EtatAutomate>(m_suivant);
    }

private:
    int m_suivant;
    Suivi& m_suivi;
};

// Each activation of state n returns the next number of its queue.
class AutomateScripte : public AutomateChoixFiltres {
public:
    AutomateScripte(std::map<int, std::deque<int>> suites, Suivi& suivi)
        : m_suites(std::move(suites)), m_suivi(suivi) {}

protected:
    EtatAutomateChoixFlt* creerEtat(EtatAutomateChoixFlt::EtatAutomate etat) const override {
        auto it = m_suites.find(etat);
        if (etat < 0 || etat > 3 || it == m_suites.end() || it->second.empty())
            return nullptr;
        const int suivant = it->second.front();
        it->second.pop_front();
        return new EtatScripte(etat, suivant, m_suivi);
    }

private:
    mutable std::map<int, std::deque<int>> m_suites;
    Suivi& m_suivi;
};

} // namespace choix_filtres_test

using choix_filtres_test::AutomateScripte;
using choix_filtres_test::Suivi;

namespace {

const char* const kSource = "src\\aFltChoi";

class AutomateChoixFiltresTest : public ::testing::Test {
protected:
    std::unique_ptr<DonneesAutomateJdd> donnees{nouvellesDonnees()};
};

} // namespace

TEST_F(AutomateChoixFiltresTest, RunsFromTheListPassingThePreviousNumberToEachState) {
    Suivi suivi;
    // List, mileage screen, invalid range notified, back to the mileage screen, list, F1.
    AutomateScripte automate({{0, {2, 4}}, {2, {3, 0}}, {3, {2}}}, suivi);
    DebugCapture cap;

    EXPECT_EQ(automate.activer(*donnees), 0);

    EXPECT_EQ(suivi.activations,
              (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 2}, {2, 3}, {0, 2}}));
    EXPECT_EQ(suivi.maxVivants, 1);
    EXPECT_EQ(suivi.vivants, 0);
    const std::vector<std::string> lignes = cap->texts(kSource);
    ASSERT_EQ(lignes.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lignes[i],
                  "=== Automate choix filtres : activation de choix_filtres_test::EtatScripte ===");
    EXPECT_EQ(lignes[5], "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F1");
}

TEST_F(AutomateChoixFiltresTest, TheF7ExitGivesOne) {
    Suivi suivi;
    AutomateScripte automate({{0, {2}}, {2, {3}}, {3, {5}}}, suivi);
    DebugCapture cap;

    EXPECT_EQ(automate.activer(*donnees), 1);
    EXPECT_TRUE(
        cap->contains("AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F7"));
    EXPECT_EQ(suivi.vivants, 0);
}

TEST_F(AutomateChoixFiltresTest, ANumberWithoutStateOrExitEndsTheRunAsByF1) {
    const struct {
        int numero;
        const char* message;
    } cas[] = {
        // Below the exits but without a class: the allocation fails.
        {-1, "ASSERTION src\\aFltChoi:132 [] AutomateChoixFiltres::allouerNouvelEtat : "
             "impossible d'allouer un nouvel état pour l'automate"},
        // Beyond the exits: the loop ends on a number that is no exit.
        {9, "ASSERTION src\\aFltChoi:167 [] AutomateChoixFiltres::quitterAutomate : état de "
            "sortie de l'automate inconnu"},
    };
    for (const auto& c : cas) {
        Suivi suivi;
        AutomateScripte automate({{0, {c.numero}}}, suivi);
        DebugCapture cap;
        EXPECT_EQ(automate.activer(*donnees), 0) << c.numero;
        EXPECT_TRUE(cap->contains(c.message)) << c.numero;
        EXPECT_EQ(suivi.vivants, 0) << c.numero;
    }
}

TEST_F(AutomateChoixFiltresTest, TheRealStatesAreAnnouncedByTheirClassName) {
    // Without a started session every wait ends at once: the list leaves by F1.
    DebugCapture cap;
    AutomateChoixFiltres automate;
    EXPECT_EQ(automate.activer(*donnees), 0);
    EXPECT_EQ(cap->texts(kSource),
              (std::vector<std::string>{
                  "=== Automate choix filtres : activation de EtatSelectionFiltres ===",
                  "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F1"}));
}
