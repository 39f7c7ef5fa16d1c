// The large-log generator: the same seed gives the same log, and its database labels every event
// of it, through the satellite search where the body computer does not know the fault.
#include "EnvironnementJdd.h"

#include <generator/GenerateurJdd.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

// The second log with seed 4 is generated after the first, so state carried from one call to the
// next would show as a difference. Seed 5 then proves that the seed has an effect.
TEST(Generateur, TheSameSeedGivesTheSameLog) {
    ParametresGenerateur p;
    p.nbEnregistrements = 2000;
    p.nbDefauts = 300;
    for (bool fullCAN : {false, true}) {
        p.fullCAN = fullCAN;
        p.graine = 4;
        const std::vector<std::uint8_t> a = ecrireJdd(genererJdd(p));
        EXPECT_EQ(a, ecrireJdd(genererJdd(p)));
        p.graine = 5;
        EXPECT_NE(a, ecrireJdd(genererJdd(p)));
    }
}

TEST(Generateur, ItsDatabaseLabelsEveryEventOfBothLayouts) {
    EnvironnementJdd env;
    ParametresGenerateur p;
    p.nbEnregistrements = 3000;
    p.nbDefauts = 400;
    p.partSatellites = 0.3;
    std::string erreur;
    const std::string base = env.dossier() + "/generee.db";
    ASSERT_TRUE(genererBase(p, base, erreur)) << erreur;
    ReglagesHote& r = ReglagesHote::instance();
    // The three database settings name the same generated file, so the labels come from it
    // whichever of them a lookup uses. They must be set before the log is loaded.
    r.baseDefauts = r.baseFullCan = r.baseThesau = base;

    for (bool fullCAN : {false, true}) {
        SCOPED_TRACE(fullCAN ? "FullCAN" : "classic");
        p.fullCAN = fullCAN;
        // The database was written once from the same parameters. Only the layout changes between
        // the two runs, so the faults of both logs have to be found in it.
        const DescriptionJdd d = genererJdd(p);
        ASSERT_EQ(d.enregistrements.size(), 3000u);
        env.ecrire(d);
        // Opened before the log is loaded, so that the satellite search message checked below is
        // caught.
        DebugCapture capture;
        JddObj jdd(p.nomTable);
        ASSERT_TRUE(jdd.initialiserJdd(fullCAN, p.vehicule, assocGeneree()));
        std::set<std::string> defauts;
        for (const Evenement* e : jdd.listeEvenement()) {
            // rfind() from position 0 can match at the start only, so this tests a prefix.
            ASSERT_EQ(e->libelleDefaut().rfind("@TGenerated", 0), 0u)
                << e->codeDefaut() << " " << e->codeUCE() << " " << e->libelleDefaut();
            if (fullCAN) {
                ASSERT_EQ(e->libelleUCE().rfind("@TUnit ", 0), 0u);
            }
            // The set drops repeats of a code and unit pair, so 3000 events must come down to
            // exactly the 400 faults asked for.
            defauts.insert(e->codeDefaut() + "/" + e->codeUCE());
        }
        EXPECT_EQ(defauts.size(), 400u) << "every fault of the database is in the log";
        if (fullCAN) {
            EXPECT_TRUE(
                capture->contains("Recherche de libellé sur les calculateurs satellites..."));
        } else {
            // 0x3F has its six low bits set, so all six of those groups must be present.
            EXPECT_EQ(jdd.getGroupesPresents(), 0x3Fu);
        }
    }
}

// A unit captures the same snapshot variables for every occurrence of one fault, and no event
// lies beyond the mileage the log was read at.
TEST(Generateur, ItsLogsAreOnesAVehicleCouldWrite) {
    ParametresGenerateur p;
    p.nbEnregistrements = 4000;
    p.nbDefauts = 300;
    for (bool fullCAN : {false, true}) {
        SCOPED_TRACE(fullCAN ? "FullCAN" : "classic");
        p.fullCAN = fullCAN;
        const DescriptionJdd d = genererJdd(p);
        std::map<std::pair<std::uint16_t, std::uint8_t>, std::vector<std::uint8_t>> types;
        std::size_t valeursDifferentes = 0;
        std::map<std::pair<std::uint16_t, std::uint8_t>, std::vector<ValeurEcrite>> premieres;
        for (const EnregistrementEcrit& e : d.enregistrements) {
            ASSERT_LE(e.km, d.kmTotal);
            // The checks on variables below concern the FullCAN layout alone; classic records are
            // checked for their mileage and then left.
            if (!fullCAN)
                continue;
            std::vector<std::uint8_t> t;
            for (const ValeurEcrite& v : e.valeurs)
                t.push_back(v.type);
            const auto cle = std::make_pair(e.codeDefaut, e.octetUCE);
            // emplace() inserts for the first occurrence of a fault on a unit and otherwise
            // returns the entry already there, so each later list of types is compared with the
            // first, order included.
            const auto [it, nouveau] = types.emplace(cle, t);
            ASSERT_EQ(it->second, t) << "fault " << e.codeDefaut << " on unit " << int(e.octetUCE);
            if (nouveau) {
                premieres[cle] = e.valeurs;
            } else {
                const std::vector<ValeurEcrite>& a = premieres[cle];
                // The type lists were just found equal, so both records have the same number of
                // values and one index serves for both.
                for (std::size_t i = 0; i < a.size(); ++i)
                    valeursDifferentes += a[i].octets != e.valeurs[i].octets;
            }
        }
        if (fullCAN) {
            // Guards against a generator that repeats the first snapshot: the types must stay the
            // same, yet at least one value has to differ.
            EXPECT_GT(valeursDifferentes, 0u) << "the values vary from one occurrence to the next";
        }
    }
}
