/*
 * Checks the event filters on mileage and on appearance context, the on/off switch and kept result
 * they have in common, and the intersection of two event arrays. Journal creates the events and
 * owns them, while the arrays carry plain pointers, so a Journal has to outlive the arrays and
 * results that refer to its events. The arrays go through a filter or through intersecter, and the
 * outcome is compared as a list of pointers, where both identity and order count. Traces are read
 * from a DebugCapture opened before the call that writes them.
 */
#include "Filtrage.h"
#include "FiltreContexte.h"
#include "FiltreKm.h"

#include <debugout/DebugStream.h>
#include <phrasebook/CThesauRes.h>
#include <screenbase/DisplayText.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Values of an appearance context; what is not given stays at its not-captured marker.
struct Ctx {
    // Designated initialisers have to follow the order of these fields: Ctx{.tension = 12.2f,
    // .vitesse = 255.0f} compiles, the reverse order does not.
    unsigned long km = 0xFFFFFFFFul;
    float tension = 255.0f;
    unsigned char sev = 255;
    float vitesse = 255.0f;
    float eau = 255.0f;
    float exterieur = 255.0f;
    float regime = 255.0f;

    ValeursContexte valeurs() const {
        ValeursContexte v;
        v.km(km);
        v.tensionBatterie(tension);
        v.donneesSEV(sev);
        v.vitesseVehicule(vitesse);
        v.tempEau(eau);
        v.tempExterieur(exterieur);
        v.regime(regime);
        return v;
    }
};

// Owns the events that the arrays under test refer to.
class Journal {
public:
    // Without a Ctx the event has no appearance at all. That differs from Ctx{}, which gives it an
    // appearance whose values are all not captured; the filters are tested on both.
    Evenement* classique(std::optional<Ctx> apparition, const std::string& libelle = "@Tdefaut") {
        auto e = std::make_unique<Evenement>();
        e->libelleDefaut(libelle);
        if (apparition) {
            const ValeursContexte v = apparition->valeurs();
            e->apparition(&v);
        }
        m_evenements.push_back(std::move(e));
        return m_evenements.back().get();
    }
    Evenement* fullCan(unsigned long kmDefaut, std::optional<Ctx> apparition) {
        Evenement* e = classique(apparition);
        // The code is what makes the event a FullCAN one for the filters; a mileage set with
        // kmDefaut alone leaves it classic.
        e->codeFullCan(0x0A12, 0x07, Evenement::CALCULATEUR_CODE_HEXA);
        e->kmDefaut(kmDefaut);
        return e;
    }

private:
    // Each event has its own heap allocation, so the pointers already handed out stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<Evenement>> m_evenements;
};

TableauEvenements tableau(std::initializer_list<Evenement*> evenements) {
    TableauEvenements t;
    for (Evenement* e : evenements)
        t.Add(e);
    return t;
}

// A plain vector of the pointers, in array order, that gtest can compare and print.
std::vector<Evenement*> contenu(const TableauEvenements& t) {
    return std::vector<Evenement*>(t.begin(), t.end());
}

// Expected texts are looked up by number in the thesaurus, so the tests do not depend on their
// wording.
std::string phrase(long numero) {
    return CThesauRes(numero, "DIAGPH").GetText();
}

// The source name under which the traces of the filters are read back from the capture.
const char* const kSource = "src\\Filtrage";

} // namespace

TEST(FiltreJdd, EachFilterHasItsKindNameAndStateTexts) {
    FiltreKm km;
    FiltreContexte ctx;
    EXPECT_EQ(km.getLibelle(), phrase(15436));
    EXPECT_EQ(km.GetThesauLibelle(), "@P15436-DIAGPH");
    EXPECT_EQ(ctx.getLibelle(), phrase(15435));
    EXPECT_EQ(ctx.GetThesauLibelle(), "@P15435-DIAGPH");
    EXPECT_EQ(km.getEtat(), phrase(3872));
    km.setActif(true);
    EXPECT_EQ(km.getEtat(), phrase(3873));
    // The filter on the left is on and the new one is off, yet they are equal: the on/off value
    // plays no part in the comparison.
    EXPECT_TRUE(km == FiltreKm());
    EXPECT_FALSE(km == ctx);
}

TEST(FiltreJdd, OnlyANewOnOffValueMakesTheResultStale) {
    FiltreKm filtre;
    EXPECT_FALSE(filtre.actif());
    // A new filter has no result yet and counts as stale; filtrer clears that state, even on an
    // empty array.
    EXPECT_TRUE(filtre.modifie());
    filtre.filtrer(TableauEvenements());
    EXPECT_FALSE(filtre.modifie());
    filtre.setActif(false);
    EXPECT_FALSE(filtre.modifie());
    filtre.setActif(true);
    EXPECT_TRUE(filtre.modifie());
    filtre.filtrer(TableauEvenements());
    // Setting the value it already has leaves the result fresh; only the change from off to on, or
    // back, makes it stale.
    filtre.setActif(true);
    EXPECT_FALSE(filtre.modifie());
    // After such an edit filtrer would still hand back the result of the former criteria, until
    // the on/off value changes.
    filtre.criteres(10, 20);
    EXPECT_FALSE(filtre.modifie()) << "editing the criteria does not invalidate";
    filtre.setActif(false);
    EXPECT_TRUE(filtre.modifie());
}

TEST(FiltreJdd, AFreshFilterHandsBackItsPreviousResultWhateverArrayIsPassed) {
    Journal j;
    Evenement* e1 = j.classique(Ctx{.km = 100});
    Evenement* e2 = j.classique(Ctx{.km = 2000});
    Evenement* e3 = j.classique(Ctx{.km = 3000});
    FiltreKm filtre;
    filtre.criteres(1000, 5000);
    filtre.setActif(true);
    DebugCapture cap;
    // The array passed is a temporary, gone at the end of the statement; the reference returned is
    // to the filter's own result. With the range 1000 to 5000, e1 at 100 km is left out.
    const TableauEvenements& premier = filtre.filtrer(tableau({e1, e2, e3}));
    EXPECT_EQ(contenu(premier), (std::vector<Evenement*>{e2, e3}));
    const std::size_t lignes = cap->texts(kSource).size();
    const TableauEvenements& second = filtre.filtrer(tableau({e1}));
    // The same address shows that no new array was made. As both names refer to one object, its
    // content is checked again as well, in case the second call had refilled it.
    EXPECT_EQ(&second, &premier);
    EXPECT_EQ(contenu(second), (std::vector<Evenement*>{e2, e3}));
    EXPECT_EQ(cap->texts(kSource).size(), lignes) << "a cached result is not traced again";
}

TEST(FiltreJdd, TracesEachExcludedEventThenTheCount) {
    Journal j;
    Evenement* garde = j.classique(Ctx{.km = 2000}, "@Tgardé");
    Evenement* exclu = j.classique(Ctx{.km = 10}, "@P15436-DIAGPH");
    FiltreKm filtre;
    filtre.criteres(1000, 5000);
    filtre.setActif(true);
    DebugCapture cap;
    filtre.filtrer(tableau({garde, exclu}));
    // The kept event leaves no trace of its own. The excluded one is named by its display text,
    // not by the raw "@P" reference it was given, and the count comes last.
    EXPECT_EQ(
        cap->texts(kSource),
        (std::vector<std::string>{
            "FiltreJdd * const::filtrer, évènement exclus : " + GetDisplayText("@P15436-DIAGPH"),
            "FiltreJdd * const::filtrer, nombre d'évènements après filtrage : 1"}));
}

TEST(FiltreJdd, AFilterThatIsOffRetainsEveryEvent) {
    Journal j;
    Evenement* sansContexte = j.classique(std::nullopt);
    Evenement* loin = j.classique(Ctx{.km = 1});
    FiltreKm km;
    km.criteres(1000, 5000);
    FiltreContexte ctx;
    ctx.criteres().regime(3);
    // The casts give the list a single element type; from two different pointer types the loop
    // could not deduce one.
    for (FiltreJdd* filtre : {static_cast<FiltreJdd*>(&km), static_cast<FiltreJdd*>(&ctx)}) {
        // exclureEvenement applies the criteria even while the filter is off. evenementAExclure
        // takes the on/off value into account, and filtrer gives the same answer here: both events
        // stay.
        EXPECT_TRUE(filtre->exclureEvenement(sansContexte));
        EXPECT_FALSE(filtre->evenementAExclure(sansContexte));
        EXPECT_FALSE(filtre->evenementAExclure(loin));
        EXPECT_EQ(contenu(filtre->filtrer(tableau({sansContexte, loin}))),
                  (std::vector<Evenement*>{sansContexte, loin}));
    }
}

TEST(FiltreKm, KeepsTheEventsOfTheClosedRange) {
    Journal j;
    struct Cas {
        Evenement* evenement;
        bool exclu;
        const char* quoi;
    };
    const std::vector<Cas> cas{
        {j.classique(Ctx{.km = 999}), true, "just below"},
        {j.classique(Ctx{.km = 1000}), false, "lower bound"},
        {j.classique(Ctx{.km = 5000}), false, "upper bound"},
        {j.classique(Ctx{.km = 5001}), true, "just above"},
        {j.classique(std::nullopt), true, "classic event without appearance"},
        {j.classique(Ctx{}), true, "mileage not captured"},
        // A classic event is judged on its appearance, never on its own mileage.
        {[&] {
             Evenement* e = j.classique(Ctx{.km = 3000});
             e->kmDefaut(1);
             return e;
         }(),
         false, "classic, kmDefaut out of range"},
        // FullCAN events are judged on their own mileage.
        {j.fullCan(3000, Ctx{.km = 1}), false, "FullCAN in range"},
        {j.fullCan(6000, Ctx{.km = 3000}), true, "FullCAN out of range"},
        {j.fullCan(3000, std::nullopt), false, "FullCAN without appearance"},
    };
    // The filter is never turned on, which does not matter to exclureEvenement, so one instance
    // serves for all the cases.
    FiltreKm filtre;
    EXPECT_TRUE(filtre.criteresVides());
    filtre.criteres(1000, 5000);
    EXPECT_FALSE(filtre.criteresVides());
    EXPECT_EQ(filtre.criteres(), CriteresFiltreKm(1000, 5000));
    for (const Cas& c : cas)
        EXPECT_EQ(filtre.exclureEvenement(c.evenement), c.exclu) << c.quoi;
}

TEST(FiltreContexte, ExcludesOnTheAppearanceContextKindByKind) {
    Journal j;
    struct Cas {
        const char* quoi;
        CriteresFiltreCtx criteres;
        std::optional<Ctx> apparition;
        bool exclu;
    };
    // Builds criteria inside an expression, for use in constants and table rows; the kinds that
    // the lambda does not set stay without criterion.
    auto avec = [](auto regler) {
        CriteresFiltreCtx c;
        regler(c);
        return c;
    };
    // The argument is the number of a range, not a voltage: range 1 holds 12.5 but not 12.9.
    const auto batterie1 = avec([](CriteresFiltreCtx& c) { c.tensionBatterie(1); });
    const auto sev2 = avec([](CriteresFiltreCtx& c) { c.donneesSEV(2); });
    const auto eauRegime = avec([](CriteresFiltreCtx& c) {
        c.tempEau(1);
        c.regime(2);
    });
    // A kind with a criterion excludes a value that is not captured, and a kind without one lets
    // it pass. All the criteria must match: with coolant at 80 in its range, an engine speed of
    // 800 is enough to exclude. An event without appearance is excluded even when no criterion is
    // set.
    const std::vector<Cas> cas{
        {"no criterion", CriteresFiltreCtx(), Ctx{}, false},
        {"no criterion, no appearance", CriteresFiltreCtx(), std::nullopt, true},
        {"battery 12.5 in range 1", batterie1, Ctx{.tension = 12.5f}, false},
        {"battery 12.9 above range 1", batterie1, Ctx{.tension = 12.9f}, true},
        {"battery not captured", batterie1, Ctx{.tension = 255.0f}, true},
        {"speed not captured, no speed criterion", batterie1,
         Ctx{.tension = 12.2f, .vitesse = 255.0f}, false},
        {"SEV 2", sev2, Ctx{.sev = 2}, false},
        {"SEV 1", sev2, Ctx{.sev = 1}, true},
        {"SEV not captured", sev2, Ctx{.sev = 255}, true},
        {"coolant and engine speed both match", eauRegime, Ctx{.eau = 80.0f, .regime = 3000.0f},
         false},
        {"engine speed out", eauRegime, Ctx{.eau = 80.0f, .regime = 800.0f}, true},
        {"coolant out", eauRegime, Ctx{.eau = 120.0f, .regime = 3000.0f}, true},
        {"speed below every range", avec([](CriteresFiltreCtx& c) { c.vitesseVehicule(0); }),
         Ctx{.vitesse = -3.0f}, true},
    };
    for (const Cas& c : cas) {
        // A new filter for each case, so that no criterion is carried over from the one before.
        FiltreContexte filtre;
        filtre.criteres() = c.criteres;
        EXPECT_EQ(filtre.exclureEvenement(j.classique(c.apparition)), c.exclu) << c.quoi;
    }
}

TEST(FiltreContexte, NeverLooksAtTheDisappearance) {
    Journal j;
    Evenement* e = j.classique(Ctx{.regime = 3000.0f});
    // 500 lies outside range 2 and 3000 inside it, so the event would be excluded if its
    // disappearance counted.
    const ValeursContexte disparition = Ctx{.regime = 500.0f}.valeurs();
    e->disparition(&disparition);
    FiltreContexte filtre;
    filtre.criteres().regime(2);
    EXPECT_FALSE(filtre.exclureEvenement(e));
}

TEST(FiltreContexte, AnUnknownKindDoesNotExclude) {
    const ValeursContexte valeurs = Ctx{}.valeurs();
    const ValeursContexte* apparition = &valeurs;
    FiltreContexte filtre;
    DebugCapture cap;
    // The value 6 matches no kind that verifierContexte handles: it writes the trace and answers
    // false, which means "do not exclude".
    EXPECT_FALSE(filtre.verifierContexte(static_cast<ContexteEnum>(6), apparition));
    EXPECT_TRUE(cap->contains("FiltreContexte::verifierContexte, enum de contexte inconnu"));
}

TEST(FiltreContexte, ClassifiesEveryKindEvenWithoutCriterion) {
    Journal j;
    FiltreContexte filtre;
    DebugCapture cap;
    // No criterion is set, yet the trace of an unhandled value appears, so the values are
    // classified whether or not a criterion needs them. With every value at its marker it is
    // written exactly once.
    filtre.exclureEvenement(j.classique(Ctx{}));
    EXPECT_EQ(cap->count("DefinitionContexte::sousContexte : valeur non gérée"), 1u);
}

TEST(CriteresFiltreCtx, DefaultsToNoCriterionAndComparesEveryField) {
    CriteresFiltreCtx c;
    // The "no criterion" value is 255 for the SEV data and -1 for the others; 0 is a real range
    // number, as the change of tempExterieur from -1 to 0 shows below.
    EXPECT_EQ(c.donneesSEV(), 255);
    EXPECT_EQ(c.vitesseVehicule(), -1);
    EXPECT_EQ(c.regime(), -1);
    EXPECT_EQ(c.tempEau(), -1);
    EXPECT_EQ(c.tempExterieur(), -1);
    EXPECT_EQ(c.tensionBatterie(), -1);
    CriteresFiltreCtx d(c);
    EXPECT_EQ(d, c);
    d.tempExterieur(0);
    EXPECT_NE(d, c);
    c = d;
    EXPECT_EQ(c, d);
}

TEST(Intersecter, WalksTheShorterArrayAndTheSecondOnATie) {
    Journal j;
    Evenement* e1 = j.classique(Ctx{});
    Evenement* e2 = j.classique(Ctx{});
    Evenement* e3 = j.classique(Ctx{});
    struct Cas {
        TableauEvenements a;
        TableauEvenements b;
        std::vector<Evenement*> attendu;
    };
    // The result keeps the order of the array that is walked. In the first case b is shorter, so
    // its e1, e3 is the order that comes out; an empty array on either side gives an empty result.
    const std::vector<Cas> cas{
        {tableau({e1, e2, e3}), tableau({e1, e3}), {e1, e3}},
        // Same size: b is walked, so its order wins.
        {tableau({e1, e2}), tableau({e2, e1}), {e2, e1}},
        // a shorter: a is walked.
        {tableau({e3, e1}), tableau({e1, e2, e3}), {e3, e1}},
        {tableau({e1, e2}), tableau({}), {}},
        {tableau({}), tableau({e1}), {}},
        {tableau({e1}), tableau({e2, e3}), {}},
    };
    for (std::size_t i = 0; i < cas.size(); ++i)
        EXPECT_EQ(contenu(intersecter(cas[i].a, cas[i].b)), cas[i].attendu) << "case " << i;
}

TEST(Intersecter, TestsMembershipByIdentityNotByValue) {
    Journal j;
    Evenement* e1 = j.classique(std::nullopt);
    Evenement* jumeau = j.classique(std::nullopt);
    // The two events have to be equal by value, otherwise the empty intersection would not prove
    // that pointers are compared.
    ASSERT_TRUE(*e1 == *jumeau);
    EXPECT_TRUE(intersecter(tableau({e1}), tableau({jumeau})).empty());
}
