// The two groupings of the lists by quantity: the lines, their counts and their order.

#include "EtatAfficherQtt.h"
#include "Fabrique.h"
#include "TriQuantite.h"

#include <debugout/DebugStream.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

namespace {

// The tests name faults by letter. A and a stay two lines in these groupings although the
// chronological list counts such a pair together: here the fault code and the unit are part of
// what tells two faults apart.
const std::map<char, Defaut> DEFAUTS = {
    {'A', {0x21, 1, "1201", "", "@P100-DIAGPH"}},
    {'B', {0x22, 7, "1202", "", "@P101-DIAGPH"}},
    // Same LID and absolute number as A, another fault code.
    {'a', {0x21, 1, "1299", "", "@P102-DIAGPH"}},
    {'C', {0, 0, "C001", "52", "@P103-DIAGPH"}},
    // Same fault code as C on another unit.
    {'D', {0, 0, "C001", "53", "@P104-DIAGPH"}},
    {'E', {0, 0, "0012", "12", "@P105-DIAGPH"}},
};

struct Evt {
    char defaut;
    int contextes;
};

// One expected line of a grouping. The defaulted comparison is what lets whole vectors of lines be
// compared in one check.
struct Ligne {
    char defaut;
    unsigned int compte;
    bool operator==(const Ligne&) const = default;
};

// Being in the same namespace as Ligne, this is found by GoogleTest, which then prints a failed
// line as A(3) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Ligne& l) {
    return os << l.defaut << '(' << l.compte << ')';
}

struct Cas {
    const char* nom;
    std::vector<Evt> evenements;
    std::vector<Ligne> parQuantite;
    std::vector<Ligne> parOccurence;
};

// An unknown event gives '?', which matches no expected letter, so a wrong event shows up as a
// readable difference.
char lettreDe(const Evenement* e, const std::map<const Evenement*, char>& lettres) {
    auto it = lettres.find(e);
    return it == lettres.end() ? '?' : it->second;
}

class Regroupement : public ::testing::TestWithParam<Cas> {};

TEST_P(Regroupement, LinesCountsAndOrder) {
    const Cas& cas = GetParam();
    Fabrique f;
    std::map<const Evenement*, char> lettres;
    // Events are recognised by address. Several events of one fault carry the same letter, so this
    // test tells which fault a line is for, not which of its events was kept; another test below
    // checks that.
    for (const Evt& e : cas.evenements)
        lettres[f.ajouter(DEFAUTS.at(e.defaut), e.contextes)] = e.defaut;

    TableauTriQuantite q;
    EtatAfficherQtt::triParQuantite(q, f.tableau());
    std::vector<Ligne> obtenu;
    for (const TriQuantite& t : q) {
        obtenu.push_back({lettreDe(t.evenement(), lettres), t.apparitions()});
        // Each grouping fills its own counter: appearances for the one by quantity, occurrences
        // for the other. The checks on the remaining counters make sure they stay at zero.
        EXPECT_EQ(t.disparitions(), 0);
    }
    EXPECT_EQ(obtenu, cas.parQuantite) << "triParQuantite";

    TableauTriQuantite o;
    EtatAfficherQtt::triParOccurence(o, f.tableau());
    obtenu.clear();
    for (const TriQuantite& t : o) {
        obtenu.push_back({lettreDe(t.evenement(), lettres), t.occurences()});
        EXPECT_EQ(t.apparitions(), 0u);
    }
    EXPECT_EQ(obtenu, cas.parOccurence) << "triParOccurence";
}

// The line's event is the fault's first event that counts.
const Cas CAS[] = {
    {"Vide", {}, {}, {}},
    {"PlusFrequentDabord",
     {{'A', APPARU}, {'B', APPARU}, {'B', APPARU}, {'A', APPARU}, {'A', APPARU}},
     {{'A', 3}, {'B', 2}},
     {{'A', 3}, {'B', 2}}},
    {"EgalitesDansLordreDeLaPremiereApparition",
     {{'B', DISPARU}, {'A', APPARU}, {'B', APPARU}, {'B', APPARU_DISPARU}, {'A', APPARU}},
     {{'A', 2}, {'B', 2}},
     {{'B', 3}, {'A', 2}}},
    {"DisparitionSeuleSansLigneParQuantite",
     {{'A', APPARU}, {'B', DISPARU}, {'A', APPARU}, {'A', APPARU_DISPARU}},
     {{'A', 3}},
     {{'A', 3}, {'B', 1}}},
    {"MemeCleAutreCode",
     {{'A', APPARU}, {'a', APPARU}, {'a', APPARU}},
     {{'a', 2}, {'A', 1}},
     {{'a', 2}, {'A', 1}}},
    {"CodeSurDeuxUnites",
     {{'C', APPARU}, {'D', APPARU}, {'C', DISPARU}, {'C', APPARU}},
     {{'C', 2}, {'D', 1}},
     {{'C', 3}, {'D', 1}}},
    {"EvenementSansContexteCompteEnOccurence",
     {{'E', AUCUN}, {'C', APPARU}, {'E', AUCUN}},
     {{'C', 1}},
     {{'E', 2}, {'C', 1}}},
    {"UnPlusRareDevantUnPlusFrequentRemonte",
     {{'E', APPARU}, {'A', APPARU}, {'B', APPARU}, {'B', APPARU}, {'A', APPARU}, {'B', APPARU}},
     {{'B', 3}, {'A', 2}, {'E', 1}},
     {{'B', 3}, {'A', 2}, {'E', 1}}},
};

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and wants no duplicates. A new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Listes, Regroupement, ::testing::ValuesIn(CAS),
                         [](const auto& info) { return std::string(info.param.nom); });

// The first event is a disappearance. The grouping by quantity passes over it and keeps the second
// event, while the grouping by occurrence counts it and keeps it.
TEST(Regroupement, FirstEventOfTheFaultIsTheLinesEvent) {
    Fabrique f;
    f.ajouter(DEFAUTS.at('A'), DISPARU);
    Evenement* premiereApparition = f.ajouter(DEFAUTS.at('A'), APPARU);
    f.ajouter(DEFAUTS.at('A'), APPARU);
    TableauTriQuantite q, o;
    EtatAfficherQtt::triParQuantite(q, f.tableau());
    EtatAfficherQtt::triParOccurence(o, f.tableau());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].evenement(), premiereApparition);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].evenement(), f.tableau()[0]);
}

TEST(Regroupement, EachGroupingWritesItsLine) {
    Fabrique f;
    f.ajouter(DEFAUTS.at('A'), APPARU);
    DebugCapture cap;
    // Lines written before any sink was set reach the first capture.
    cap.sink().clear();
    TableauTriQuantite q, o;
    EtatAfficherQtt::triParQuantite(q, f.tableau());
    EtatAfficherQtt::triParOccurence(o, f.tableau());
    // One line per call, in the order of the calls, whatever the number of events grouped.
    EXPECT_EQ(cap->texts("src\\eAffich"),
              (std::vector<std::string>{"EtatAfficherQtt::triParQuantite",
                                        "EtatAfficherQtt::triParOccurence"}));
}

// The null sits between two events of the same fault, so the count of 2 shows that the walk goes
// on after it. The reference versions below dereference each entry, so the logs given to them must
// hold no null.
TEST(Regroupement, NullEntriesAreSkipped) {
    Fabrique f;
    f.ajouter(DEFAUTS.at('A'), APPARU);
    f.tableau().Add(nullptr);
    f.ajouter(DEFAUTS.at('A'), APPARU);
    TableauTriQuantite q, o;
    EtatAfficherQtt::triParQuantite(q, f.tableau());
    EtatAfficherQtt::triParOccurence(o, f.tableau());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].apparitions(), 2u);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].occurences(), 2u);
}

// ---------------------------------------------------------------------------------------------
// The grouping as first written: a walk of the lines for every event, then an insertion sort.
// Ours must give the very same arrays.

template <class Cle> void trierParInsertion(TableauTriQuantite& t, Cle cle) {
    // Sorts by decreasing count. Before each step the entries 0 to i are in order; a larger
    // neighbour is swapped in and carried forward. Counts 1, 2, 3 become 2, 1, 3, then 2, 3, 1,
    // then 3, 2, 1. The strict comparison never swaps equal counts, so ties keep the order in
    // which the lines were created. Writing i + 1 < size() also keeps an empty array out of the
    // loop, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (cle(t[i]) < cle(t[i + 1])) {
            std::swap(t[i], t[i + 1]);
            for (std::size_t j = i; j > 0 && cle(t[j - 1]) < cle(t[j]); --j)
                std::swap(t[j - 1], t[j]);
        }
    }
}

// Returns the index of the first equal line, or -1. The callers search with counts of zero and
// must find lines already counted, so this relies on an equality of TriQuantite that leaves the
// counts aside.
int chercher(const TableauTriQuantite& t, const TriQuantite& cherche) {
    for (std::size_t j = 0; j < t.size(); ++j)
        if (t[j] == cherche)
            return static_cast<int>(j);
    return -1;
}

void triParQuantiteLitteral(TableauTriQuantite& t, const TableauEvenements& evenements) {
    for (Evenement* e : evenements) {
        // This test comes before the search, so a fault that only disappears gets no line, and a
        // line's event is the fault's first event with an appearance.
        if (!e->apparition())
            continue;
        int j = chercher(t, TriQuantite(0u, e, 0));
        if (j < 0)
            t.Add(TriQuantite(1u, e, 0));
        else
            t[j].apparitions(t[j].apparitions() + 1);
    }
    // The sort waits until the counts are final. Until then the array is in order of first
    // appearance, which is what settles ties.
    trierParInsertion(t, [](const TriQuantite& x) { return x.apparitions(); });
}

// The same walk without the filter: an event counts here whatever its contexts, even with none.
void triParOccurenceLitteral(TableauTriQuantite& t, const TableauEvenements& evenements) {
    for (Evenement* e : evenements) {
        int j = chercher(t, TriQuantite(0u, e, 0));
        if (j < 0)
            t.Add(TriQuantite(e, 1u));
        else
            t[j].occurences(t[j].occurences() + 1);
    }
    trierParInsertion(t, [](const TriQuantite& x) { return x.occurences(); });
}

// Fills f with a log that depends only on the seed and the limits, so a failing seed can be run
// again with the same standard library. Another library may draw other values, as the standard
// does not fix the algorithm of the distribution.
void remplirAuHasard(Fabrique& f, unsigned graine, int maxDefauts = 40, int maxEvenements = 600,
                     int nbAbsolus = 4) {
    std::mt19937 gen(graine);
    // Gives a value from 0 to n - 1, so n must be at least 1.
    auto tirer = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    // There is at least one fault, because the last loop draws an index among them. The number of
    // events may be 0, which covers the empty log.
    const int nbDefauts = 1 + tirer(maxDefauts);
    const int nbEvenements = tirer(maxEvenements);
    const char* codes[] = {"", "0012", "C001", "8123"};
    const char* unites[] = {"", "12", "52"};
    std::vector<Defaut> defauts;
    // With the default limits there are 10 x 4 x 4 x 3 = 480 possible faults, so the same one can
    // be drawn twice and must then end up in a single line.
    for (int i = 0; i < nbDefauts; ++i)
        defauts.push_back(
            {0x80 + tirer(10), tirer(nbAbsolus), codes[tirer(4)], unites[tirer(3)], ""});
    for (int i = 0; i < nbEvenements; ++i)
        f.ajouter(defauts[static_cast<std::size_t>(tirer(nbDefauts))], tirer(4));
}

void comparer(const TableauTriQuantite& attendu, const TableauTriQuantite& obtenu) {
    // A difference in size returns from this function, which keeps the loop from reading past the
    // end of obtenu.
    ASSERT_EQ(attendu.size(), obtenu.size());
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        SCOPED_TRACE(i);
        // Addresses are compared: both versions must keep the very same event, not just one of the
        // same fault.
        EXPECT_EQ(attendu[i].evenement(), obtenu[i].evenement());
        EXPECT_EQ(attendu[i].apparitions(), obtenu[i].apparitions());
        EXPECT_EQ(attendu[i].disparitions(), obtenu[i].disparitions());
        EXPECT_EQ(attendu[i].occurences(), obtenu[i].occurences());
    }
}

// Both groupings of the state against their insertion-sort versions.
void comparerLesDeuxTris(Fabrique& f) {
    // The reference functions add to the array they are given and count on from its lines, so each
    // grouping starts from a new one.
    TableauTriQuantite attendu, obtenu;
    triParQuantiteLitteral(attendu, f.tableau());
    EtatAfficherQtt::triParQuantite(obtenu, f.tableau());
    comparer(attendu, obtenu);

    TableauTriQuantite attenduOcc, obtenuOcc;
    triParOccurenceLitteral(attenduOcc, f.tableau());
    EtatAfficherQtt::triParOccurence(obtenuOcc, f.tableau());
    comparer(attenduOcc, obtenuOcc);
}

TEST(Regroupement, SameArraysAsTheInsertionSortOnRandomLogs) {
    DebugCapture cap;
    for (unsigned graine = 1; graine <= 200; ++graine) {
        SCOPED_TRACE(graine);
        // A new Fabrique for each seed; events of the previous log would otherwise be grouped with
        // the new ones.
        Fabrique f;
        remplirAuHasard(f, graine);
        comparerLesDeuxTris(f);
    }
}

// Enough faults for the grouping's table to grow several times.
TEST(Regroupement, SameArraysAsTheInsertionSortWithThousandsOfFaults) {
    DebugCapture cap;
    for (unsigned graine = 1; graine <= 4; ++graine) {
        SCOPED_TRACE(graine);
        Fabrique f;
        // Up to 3000 faults and 5999 events. With 300 absolute numbers there are 36000 possible
        // faults, so few of those drawn coincide. The reference search walks the lines for every
        // event, which makes larger limits or more seeds costly in time.
        remplirAuHasard(f, graine, 3000, 6000, 300);
        comparerLesDeuxTris(f);
    }
}

} // namespace
