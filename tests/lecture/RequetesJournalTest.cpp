// The filter result and the three counts over it.
#include "EnvironnementJdd.h"

namespace {

// Tests the counts that JddObj makes over its filter result rather than over the full event list.
// A test writes a JSON log through m_env, has a JddObj load it, hands over a selection of the
// loaded events and then asks for counts. The selection holds pointers into the list of that same
// JddObj, so it only makes sense while those events are there. The expected figures follow from
// how records become events: in a classic log a disappearance closes an open appearance and shares
// its event, while one with nothing to close gets its own.
class RequetesJournal : public ::testing::Test {
protected:
    // The two pairs are the LID and number that the records of kClassique use; the code C0307
    // asked for below belongs to (3, 7).
    RequetesJournal() : m_env({{3, 7, 'A'}, {4, 1, 'B'}}) {}

    // Loads the log and puts every event of it in the filter result.
    void charger(JddObj& jdd, bool fullCAN, const std::string& json) {
        // Must come before initialiserJdd, which reads the log written here. charger returns void
        // because ASSERT_TRUE can only be used in a function that returns nothing.
        m_env.ecrire(json);
        ASSERT_TRUE(jdd.initialiserJdd(fullCAN, "VEHICULE_ESSAI", ""));
        TableauEvenements tous;
        for (Evenement* e : jdd.listeEvenement())
            tous.Add(e);
        // The local array dies when charger returns, so the counts rely on JddObj keeping its own
        // copy of the pointers.
        jdd.setResultatFiltre(tous);
    }

    EnvironnementJdd m_env;
};

// (3, 7) appears, disappears, appears again, and disappears once alone before the rest; (4, 1)
// appears once.
const char* const kClassique = R"({"format": "classique", "enregistrements": [
    {"numLID": 3, "numAbsolu": 7, "genre": "disparition"},
    {"numLID": 3, "numAbsolu": 7},
    {"numLID": 3, "numAbsolu": 7, "genre": "disparition"},
    {"numLID": 3, "numAbsolu": 7},
    {"numLID": 4, "numAbsolu": 1}]})";

} // namespace

TEST_F(RequetesJournal, AnEmptyFilterResultCountsNothing) {
    JddObj jdd(EnvironnementJdd::kTable);
    m_env.ecrire(kClassique);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    // Loading fills the event list but not the filter result, so every count stays at zero until
    // setResultatFiltre is called.
    EXPECT_TRUE(jdd.resultatFiltre().empty());
    EXPECT_EQ(jdd.nbApparition(3, 7), 0u);
    EXPECT_EQ(jdd.nbApparition("C0307", ""), 0u);
    EXPECT_EQ(jdd.nbOccurence("C0307", ""), 0u);
}

TEST_F(RequetesJournal, ClassicCountsAndTheLoneDisappearance) {
    JddObj jdd(EnvironnementJdd::kTable);
    charger(jdd, false, kClassique);
    // Five records give four events: [0] the lone disappearance, [1] the closed pair, [2] the
    // second appearance, still open, [3] the appearance of (4, 1).
    ASSERT_EQ(jdd.listeEvenement().size(), 4u);
    EXPECT_EQ(jdd.nbApparition(3, 7), 2u) << "an appearance that closed counts once";
    EXPECT_EQ(jdd.nbApparition(4, 1), 1u);
    // The LID comes first and the number second; swapped, they match no event.
    EXPECT_EQ(jdd.nbApparition(7, 3), 0u);
    // Classic events have a code from the table and no unit code.
    EXPECT_EQ(jdd.nbApparition("C0307", ""), 2u);
    EXPECT_EQ(jdd.nbOccurence("C0307", ""), 3u) << "the lone disappearance is an occurrence";
    EXPECT_EQ(jdd.nbOccurence("c0307", ""), 0u) << "codes compare with their case";
}

TEST_F(RequetesJournal, FullCanCountsByCodeAndUnit) {
    JddObj jdd(EnvironnementJdd::kTable);
    charger(jdd, true, R"({"format": "fullcan", "enregistrements": [
        {"codeDefaut": "0101", "octetUCE": "12"},
        {"codeDefaut": "0101", "octetUCE": "12", "genre": "disparition"},
        {"codeDefaut": "0101", "octetUCE": "07"},
        {"codeDefaut": "0101", "octetUCE": "52"}]})");
    // The 2 is the first record plus the one with unit byte 52, which is counted under unit 12.
    // The disappearance does not close an appearance here as it would in a classic log: it remains
    // an event of its own and brings the occurrences to 3.
    EXPECT_EQ(jdd.nbApparition("0101", "12"), 2u);
    EXPECT_EQ(jdd.nbOccurence("0101", "12"), 3u);
    EXPECT_EQ(jdd.nbOccurence("0101", "07"), 1u);
    EXPECT_EQ(jdd.nbApparition(0, 0), 3u) << "FullCAN events all carry LID 0 and number 0";
}

TEST_F(RequetesJournal, OnlyTheFilterResultCounts) {
    JddObj jdd(EnvironnementJdd::kTable);
    m_env.ecrire(kClassique);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    TableauEvenements filtre;
    filtre.Add(jdd.listeEvenement()[1]); // the pair, not the second appearance
    // Added in the reverse of list order, so the check on element [0] below also shows that the
    // result keeps the order given.
    filtre.Add(jdd.listeEvenement()[0]);
    jdd.setResultatFiltre(filtre);
    EXPECT_EQ(jdd.nbApparition(3, 7), 1u);
    // Both selected events carry C0307: the pair counts as an appearance and an occurrence, the
    // lone disappearance only as an occurrence. The open appearance at [2] is left out of both
    // counts.
    EXPECT_EQ(jdd.nbOccurence("C0307", ""), 2u);

    // The result is a copy: what happens to the array given does not change it.
    filtre.Flush();
    filtre.Add(jdd.listeEvenement()[3]);
    EXPECT_EQ(jdd.resultatFiltre().size(), 2u);
    EXPECT_EQ(jdd.resultatFiltre()[0], jdd.listeEvenement()[1]);

    // Emptying the result deletes nothing.
    jdd.viderResultatFiltre();
    EXPECT_TRUE(jdd.resultatFiltre().empty());
    // Reads the event through the list after the result was emptied, which needs the event to be
    // still alive.
    EXPECT_EQ(jdd.listeEvenement()[1]->numLID(), 3);
}

TEST_F(RequetesJournal, ANullEntryIsReportedAndSkippedByEachCount) {
    JddObj jdd(EnvironnementJdd::kTable);
    m_env.ecrire(kClassique);
    ASSERT_TRUE(jdd.initialiserJdd(false, "", ""));
    TableauEvenements filtre;
    filtre.Add(nullptr);
    filtre.Add(jdd.listeEvenement()[1]);
    jdd.setResultatFiltre(filtre);
    // Created after the load, so the messages counted below come from the three count calls.
    DebugCapture capture;
    EXPECT_EQ(jdd.nbApparition(3, 7), 1u);
    EXPECT_EQ(jdd.nbApparition("C0307", ""), 1u);
    EXPECT_EQ(jdd.nbOccurence("C0307", ""), 1u);
    // One null entry met by three calls gives three messages. nbOccurence reports it with the same
    // text, which names nbApparition.
    EXPECT_EQ(capture->count("JddObj::nbApparition : élément non allouée"), 3u);
}

TEST_F(RequetesJournal, EmptyingTheListAfterALoadLeavesNothingOpen) {
    JddObj jdd(EnvironnementJdd::kTable);
    m_env.ecrire(R"({"format": "classique", "enregistrements": [{"numLID": 3, "numAbsolu": 7}]})");
    ASSERT_TRUE(jdd.remplir());
    jdd.viderListeEvenement();
    EXPECT_TRUE(jdd.listeEvenement().empty());
    // -1 is the answer when no open appearance matches; the one just loaded for (3, 7) must have
    // been forgotten along with the list.
    EXPECT_EQ(jdd.rechercherApparition(3, 7), -1);
    // A disappearance read afterwards has no appearance left to close.
    m_env.ecrire(R"({"format": "classique", "enregistrements": [
        {"numLID": 3, "numAbsolu": 7, "genre": "disparition"}]})");
    ASSERT_TRUE(jdd.remplir());
    ASSERT_EQ(jdd.listeEvenement().size(), 1u);
    // A null apparition() marks an event that holds a disappearance alone. Had the open appearance
    // outlived viderListeEvenement, this record would have been paired with an event no longer in
    // the list.
    EXPECT_EQ(jdd.listeEvenement()[0]->apparition(), nullptr);
}
