/*
 * Checks the group lookup against a full table of expected labels and units, then with keys
 * outside that table, and last the equality of the value type. The lookups are const and take a
 * group letter and a position, so one GroupeJdd serves all the cases of a test. A key that is
 * found writes nothing to the debug output; one that is not gives empty texts and one message for
 * each call. A DebugCapture has to exist before the calls whose lines it is to hold.
 */
#include "GroupeJdd.h"
#include "LibellesGroupe.h"

#include <debugout/DebugStream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kSource = "src\\LibGrp";
const char* const kNonTrouve = "GroupeJdd::GetLibelleParam, groupe non trouvé";

struct Ligne {
    char groupe;
    int numero;
    const char* libelle;
    const char* unite;
};

const char* const kTension = "@P3126-DIAGPH";
const char* const kVolt = "@P2953-DIAGPH";
const char* const kSev = "@P8437-DIAGPH";
const char* const kExt = "@P5743-DIAGPH";
const char* const kEau = "@P6066-DIAGPH";
const char* const kDegre = "@P408-DIAGPH";
const char* const kVitesse = "@P5423-DIAGPH";
const char* const kRegime = "@P5424-DIAGPH";
const char* const kKmh = "@P1521-DIAGPH";
const char* const kTrMin = "@P1530-DIAGPH";

// clang-format off
const std::vector<Ligne> kTable = {
    {'A', 0, kTension, kVolt}, {'A', 1, kSev, ""}, {'A', 2, kExt, kDegre}, {'A', 3, kEau, kDegre},
    {'B', 0, kTension, kVolt}, {'B', 1, kSev, ""}, {'B', 2, kVitesse, kKmh}, {'B', 3, kRegime, kTrMin},
    {'C', 0, kTension, kVolt}, {'C', 1, kSev, ""}, {'C', 2, kExt, kDegre}, {'C', 3, kVitesse, kKmh},
    {'D', 0, kTension, kVolt}, {'D', 1, kSev, ""}, {'D', 2, kExt, kDegre}, {'D', 3, kRegime, kTrMin},
    {'E', 0, kTension, kVolt}, {'E', 1, kSev, ""}, {'E', 2, kEau, kDegre}, {'E', 3, kVitesse, kKmh},
    {'F', 0, kTension, kVolt}, {'F', 1, kSev, ""}, {'F', 2, kEau, kDegre}, {'F', 3, kRegime, kTrMin},
};
// clang-format on

TEST(GroupeJdd, EveryGroupAndPositionInEitherCase) {
    const GroupeJdd groupes;
    DebugCapture cap;
    for (const Ligne& l : kTable) {
        // Goes through the letter and its lowercase form: 'C' is 2 places after 'A', which gives
        // 'c'. The cast brings the int result back to char, since both items of the list must have
        // one type.
        for (char groupe : {l.groupe, static_cast<char>(l.groupe - 'A' + 'a')}) {
            SCOPED_TRACE(testing::Message() << groupe << l.numero);
            EXPECT_EQ(groupes.GetLibelleParam(groupe, l.numero), l.libelle);
            EXPECT_EQ(groupes.GetUniteParam(groupe, l.numero), l.unite);
        }
    }
    EXPECT_TRUE(cap->lines().empty());
}

TEST(GroupeJdd, UnknownGroupOrPositionGivesEmptyTextsAndAMessage) {
    struct Cas {
        char groupe;
        int numero;
    };
    const GroupeJdd groupes;
    // Several cases sit just outside the valid ranges: position 4 follows the last one, 3; 'G'
    // follows 'F', and '@' comes just before 'A' in ASCII.
    for (const Cas& c : std::vector<Cas>{
             {'A', 4}, {'F', 5}, {'B', -1}, {'5', 0}, {'G', 0}, {'g', 1}, {'@', 0}, {'\0', 0}}) {
        SCOPED_TRACE(testing::Message() << "group " << int(c.groupe) << " position " << c.numero);
        DebugCapture cap;
        EXPECT_EQ(groupes.GetLibelleParam(c.groupe, c.numero), "");
        EXPECT_EQ(groupes.GetUniteParam(c.groupe, c.numero), "");
        EXPECT_EQ(cap->texts(kSource), (std::vector<std::string>{kNonTrouve, kNonTrouve}));
    }
}

TEST(LibellesGroupe, DefaultAndEqualityByGroupAndPosition) {
    const LibellesGroupe vide;
    EXPECT_EQ(vide.groupe(), 0);
    EXPECT_EQ(vide.numero(), 0);
    EXPECT_EQ(vide.libelle(), "");
    EXPECT_EQ(vide.unite(), "");
    // Only group and position count: these two differ in both texts and are still equal.
    EXPECT_EQ(LibellesGroupe('A', 2, "x", "y"), LibellesGroupe('A', 2, "z", ""));
    EXPECT_NE(LibellesGroupe('A', 2, "x", "y"), LibellesGroupe('A', 3, "x", "y"));
    EXPECT_NE(LibellesGroupe('A', 2, "x", "y"), LibellesGroupe('B', 2, "x", "y"));
}

} // namespace
