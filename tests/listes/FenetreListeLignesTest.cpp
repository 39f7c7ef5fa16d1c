// The rows and the selected row's identification that both list windows keep the same way.

#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Ties a window type to its row type; it holds no data and serves as a tag by which the overload
// of creer is chosen.
template <class F, class L> struct Liste {
    using Fenetre = F;
    using Ligne = L;
};

std::unique_ptr<TFenetreJDD> creer(Liste<TFenetreJDD, AffichageJDD>) {
    return std::make_unique<TFenetreJDD>(nullptr);
}

// The overloads hide from the tests that this window needs a display mode as well as a parent.
std::unique_ptr<TFenetreJDDFullCan> creer(Liste<TFenetreJDDFullCan, AffichageJDDFullCan>) {
    return std::make_unique<TFenetreJDDFullCan>(nullptr, AffichageJDDFullCan::AFFICHAGE_QUANTITE);
}

template <class T> class FenetreListeLignesTest : public ::testing::Test {
protected:
    using Ligne = typename T::Ligne;

    // Derives every field from n, so a row read back tells which one it is: ligne(2) has LID 0x82,
    // absolute number 2, "C2" and "U2".
    static Ligne ligne(int n) {
        Ligne l;
        l.numLID(0x80 + n);
        l.numAbsolu(n);
        l.codeDefaut("C" + std::to_string(n));
        l.codeUCE("U" + std::to_string(n));
        return l;
    }

    std::unique_ptr<typename T::Fenetre> fenetre = creer(T{});
};

using Listes = ::testing::Types<Liste<TFenetreJDD, AffichageJDD>,
                                Liste<TFenetreJDDFullCan, AffichageJDDFullCan>>;
TYPED_TEST_SUITE(FenetreListeLignesTest, Listes);

TYPED_TEST(FenetreListeLignesTest, WithoutRowsTheSelectionIdentifiesNothing) {
    auto& f = *this->fenetre;
    for (int choisie : {-1, 0, 3}) {
        SCOPED_TRACE(choisie);
        // Each of these values may be set while there are no rows; the selection reads back as -1
        // and the identification falls back to 0 and empty codes.
        f.selection(choisie);
        EXPECT_EQ(f.nombreLignes(), 0);
        EXPECT_EQ(f.selection(), -1);
        EXPECT_EQ(f.ligne(-1), nullptr);
        EXPECT_EQ(f.ligne(0), nullptr);
        EXPECT_EQ(f.numLID(), 0);
        EXPECT_EQ(f.numAbsolu(), 0);
        EXPECT_EQ(f.codeDefaut(), "");
        EXPECT_EQ(f.codeUCE(), "");
    }
}

TYPED_TEST(FenetreListeLignesTest, TheSelectionIdentifiesItsRowHoweverTheRowsWereAdded) {
    auto& f = *this->fenetre;
    f.reserverLignes(3);
    const auto premiere = this->ligne(1);
    f.ajouteDefaut(premiere);       // a copy
    f.ajouteDefaut(this->ligne(2)); // moved in
    auto troisieme = this->ligne(3);
    f.ajouteDefaut(std::move(troisieme));
    ASSERT_EQ(f.nombreLignes(), 3);
    EXPECT_EQ(f.ligne(3), nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        f.selection(i);
        // Stops here on null, because the next line dereferences the row.
        ASSERT_NE(f.ligne(i), nullptr);
        EXPECT_EQ(f.ligne(i)->numAbsolu(), i + 1);
        // Row i was made from n = i + 1, so its LID is 0x80 + i + 1: 0x82 for row 1.
        EXPECT_EQ(f.numLID(), 0x81 + i);
        EXPECT_EQ(f.numAbsolu(), i + 1);
        EXPECT_EQ(f.codeDefaut(), "C" + std::to_string(i + 1));
        EXPECT_EQ(f.codeUCE(), "U" + std::to_string(i + 1));
    }
}

} // namespace
