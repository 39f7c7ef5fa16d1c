// The timeline model: bars, ticks, the order of the faults and the selected fault first.
#include "Evenements.h"

#include <rapport/Chronogramme.h>
#include <rapport/EchelleKm.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr unsigned long kInconnu = Chronogramme::kKmIndisponible;

// A classic event of fault (lid, 1): its appearance and disappearance mileages, -1 for a context
// it does not hold.
void classique(Evenements& ev, int lid, long kmA, long kmZ, unsigned long kmInconnuA = 0) {
    Evenement& e = ev.ajouter(lid, 1, 'A');
    if (kmA >= 0 || kmInconnuA) {
        Classique c;
        c.km = kmInconnuA ? kmInconnuA : static_cast<unsigned long>(kmA);
        ValeursContexte v = c.contexte();
        e.apparition(&v);
    }
    if (kmZ >= 0) {
        Classique c;
        c.km = static_cast<unsigned long>(kmZ);
        ValeursContexte v = c.contexte();
        e.disparition(&v);
    }
}

void fullCAN(Evenements& ev, const std::string& code, Evenement::TypeEvenement type,
             unsigned long km) {
    Evenement& e = ev.ajouter(0, 0, 0);
    e.codeDefaut(code);
    e.codeUCE("52");
    e.kmDefaut(km);
    // As the reader stores them: the context on the side of the event's type, which sets it.
    ValeursContexte v = contexteVA({}, km);
    if (type == Evenement::APPARITION)
        e.apparition(&v);
    else
        e.disparition(&v);
}

struct Marque {
    SegmentChronogramme::Sorte sorte;
    unsigned long debut;
    unsigned long fin;
    bool operator==(const Marque&) const = default;
};

std::vector<Marque> marques(const DefautChronogramme& d) {
    std::vector<Marque> m;
    for (const SegmentChronogramme& s : d.segments)
        m.push_back({s.sorte, s.kmDebut, s.kmFin});
    return m;
}

std::ostream& operator<<(std::ostream& os, const Marque& m) {
    return os << "{" << m.sorte << " " << m.debut << "-" << m.fin << "}";
}

using S = SegmentChronogramme;

TEST(Chronogramme, ClassicEventsBecomeBarsAndTicks) {
    Evenements ev;
    classique(ev, 0x10, 100, 300);          // pair
    classique(ev, 0x10, 500, -1);           // still active: to the end of the axis
    classique(ev, 0x10, -1, 700);           // lone disappearance
    classique(ev, 0x10, -1, 800, kInconnu); // appearance mileage not captured
    const Chronogramme c(ev.tableau, false, 1000);

    ASSERT_EQ(c.defauts().size(), 1u);
    const DefautChronogramme& d = c.defauts()[0];
    EXPECT_EQ(marques(d), (std::vector<Marque>{{S::FERME, 100, 300},
                                               {S::ACTIF, 500, 1000},
                                               {S::DISPARITION_SEULE, 700, 700},
                                               {S::DISPARITION_SEULE, 800, 800}}));
    EXPECT_EQ(d.compte, 3u); // appearances, as the list by quantity counts
    EXPECT_EQ(d.evenements, 4u);
    EXPECT_TRUE(d.actif);
    EXPECT_EQ(d.kmPremier, 100u);
    EXPECT_EQ(d.kmDernier, 800u);
    EXPECT_EQ(c.nbActifs(), 1u);
    EXPECT_EQ(c.nbEvenements(), 4u);
}

TEST(Chronogramme, AxisReachesTheLargestMileageAboveTheTotal) {
    Evenements ev;
    classique(ev, 0x10, 900, -1);
    classique(ev, 0x11, 100, 1500);
    const Chronogramme c(ev.tableau, false, 1000);
    EXPECT_EQ(c.kmFin(), 1500u);
    // The open appearance runs to the end of the axis, not short of it.
    EXPECT_EQ(marques(c.defauts()[0]), (std::vector<Marque>{{S::ACTIF, 900, 1500}}));
}

TEST(Chronogramme, FullCanDisappearanceClosesTheMostRecentOpenAppearance) {
    Evenements ev;
    fullCAN(ev, "C105", Evenement::DISPARITION, 50); // nothing open: a tick
    fullCAN(ev, "C105", Evenement::APPARITION, 100);
    fullCAN(ev, "C105", Evenement::APPARITION, 200);
    fullCAN(ev, "C105", Evenement::DISPARITION, 250); // closes 200
    fullCAN(ev, "D200", Evenement::APPARITION, 300);
    fullCAN(ev, "D200", Evenement::DISPARITION, 400);
    const Chronogramme c(ev.tableau, true, 1000);

    ASSERT_EQ(c.defauts().size(), 2u);
    EXPECT_EQ(marques(c.defauts()[0]),
              (std::vector<Marque>{
                  {S::DISPARITION_SEULE, 50, 50}, {S::FERME, 200, 250}, {S::ACTIF, 100, 1000}}));
    EXPECT_TRUE(c.defauts()[0].actif);
    EXPECT_EQ(c.defauts()[0].compte, 4u); // every event, as the FullCAN list counts
    EXPECT_FALSE(c.defauts()[1].actif);
    EXPECT_EQ(c.nbActifs(), 1u);
}

TEST(Chronogramme, OrderOfTheListByQuantityAndTheSelectedFaultFirst) {
    Evenements ev;
    classique(ev, 0x01, 10, 20);
    classique(ev, 0x02, 30, 40);
    classique(ev, 0x02, 50, 60);
    classique(ev, 0x03, 70, 80);
    classique(ev, 0x04, -1, 90); // never appeared: count 0, last
    ev.ajouterNul();
    Chronogramme c(ev.tableau, false, 100);
    auto ordre = [&c] {
        std::vector<int> lids;
        for (const DefautChronogramme& d : c.defauts())
            lids.push_back(d.premier->numLID());
        return lids;
    };
    // Most first, equal counts in the order of their first event.
    EXPECT_EQ(ordre(), (std::vector<int>{2, 1, 3, 4}));
    c.mettreEnTete(3, 1, "", "");
    EXPECT_EQ(ordre(), (std::vector<int>{3, 2, 1, 4}));
    c.mettreEnTete(9, 9, "", ""); // no such fault: nothing moves
    EXPECT_EQ(ordre(), (std::vector<int>{3, 2, 1, 4}));
}

TEST(EchelleKm, RoundStepsWithinTheNumberOfIntervals) {
    const struct {
        unsigned long fin;
        unsigned int intervalles;
        unsigned long pas;
        std::size_t graduations;
    } cas[] = {
        {140255, 10, 20000, 8}, {140255, 5, 50000, 3}, {1298601, 10, 200000, 7},
        {9, 10, 1, 10},         {0, 10, 1, 1},         {4294967294ul, 10, 500000000, 9},
    };
    for (const auto& c : cas) {
        const EchelleKm e(c.fin, c.intervalles);
        EXPECT_EQ(e.pas(), c.pas) << c.fin;
        EXPECT_EQ(e.graduations().size(), c.graduations) << c.fin;
        EXPECT_LE(e.graduations().back(), c.fin);
    }
}

} // namespace
